#pragma once

#include "facades/IDepthPlanFacade.h"
#include "toolkit/TSubscription.h"
#include "ui/depthplan/DepthPlanGrid.h"
#include "ui/widgets/TabThroughTable.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class TfraDepthPlanAdapter;

// The depth-plan page: the dive as a table of levels (depth, bottom time, gas). After every change of
// the table it keeps one open row for a new level, fills in the gas of new levels, writes the complete
// rows into the facade and applies them; when the facade's rows come back different (the simulated
// plan, Undo, a unit switch), it writes them over the table where the keyboard stays. Insert and Delete
// sit on the table's context menu.
class TfraDepthPlan : public QWidget
{
    Q_OBJECT
public:
    // Takes its facade from the composition root (dmAppManager must exist).
    explicit TfraDepthPlan(QWidget* ownerP = nullptr);
    ~TfraDepthPlan() override;

    enum Column
    {
        columnLevel = 0,
        columnMaxDepth = 1,
        columnBottomTime = 2,
        columnGasMix = 3
    };

    // The colour an empty depth or time cell is drawn in while the table can be edited, 0x00BBGGRR.
    static constexpr int EMPTY_CELL_COLOR = 0xA0A0FF;

    QWidget* panelContainer;
    TabThroughTable* dxPlan;
    QMenu* PopupMenu1;
    QAction* Insert;
    QAction* Delete1;

    // The end of an edit of the table, and of Insert, Delete and a rebuild.
    void dxPlanEdited(const void* senderP);
    void InsertClick();
    void Delete1Click();
    // The gas picked from the list goes into the cell at once.
    void columnGasMixCloseUp(const QString& valueP);
    // The background of a cell, or none to keep the table's own.
    std::optional<int> dxPlanCustomDrawCell(int columnP, const QString& textP) const;

    // Enter in a cell editor moves to the next depth, time or gas cell, row by row; the level numbers are
    // skipped. Tab goes the same way and leaves the table after its last cell.
    void moveToNextCell(bool forwardP);

    // What the cell editors offer: the gas labels and the depth limit.
    const QStringList& gasMixItems() const { return m_gasMixItems; }
    int maxDepth() const { return m_maxDepth; }
    static const int MAX_BOTTOM_TIME = 500;

private:
    using RowsEvent = const Halvex::ModelToolkit::IValueModel<Halvex::Diving::IDepthPlanFacade::Rows>::Event&;
    using NamesEvent =
        const Halvex::ModelToolkit::IValueModel<Halvex::Diving::IDepthPlanFacade::Names>::Event&;
    using IntEvent = const Halvex::ModelToolkit::IValueModel<int>::Event&;

    void buildLayout();
    void onRowsChanged(RowsEvent eventP);
    void onGasNamesChanged(NamesEvent eventP);
    void onMaxDepthLimitChanged(IntEvent eventP);
    // Another dive is shown: a level half entered in the one before is no level of it.
    void onDiveShownChanged(IntEvent eventP);
    void emptyIncompleteRows();
    void commitRows();
    void fillGasMixList();
    void showPopupMenu(const QPoint& positionP);

    std::vector<DepthPlanGrid::Cells> readCells() const;
    // Shows the cells; the table's rows beyond them go, new rows are added at its end.
    void writeCells(const std::vector<DepthPlanGrid::Cells>& cellsP);
    void renumber();

    std::unique_ptr<TfraDepthPlanAdapter> m_adapter;
    Halvex::Diving::IDepthPlanFacade& m_facade;
    QStringList m_gasMixItems;
    int m_maxDepth = 0;
    // Set while the page writes its own rows into the facade.
    bool m_committing = false;
    std::optional<Halvex::SwToolkit::TSubscription<TfraDepthPlan, RowsEvent>> m_rowsObserver;
    std::optional<Halvex::SwToolkit::TSubscription<TfraDepthPlan, NamesEvent>> m_namesObserver;
    std::optional<Halvex::SwToolkit::TSubscription<TfraDepthPlan, IntEvent>> m_limitObserver;
    std::optional<Halvex::SwToolkit::TSubscription<TfraDepthPlan, IntEvent>> m_diveObserver;
};
