#pragma once

#include "facades/INextDiveFacade.h"
#include "toolkit/IValueModel.h"
#include "toolkit/TSubscription.h"

#include <QWidget>

#include <optional>

class BandHeader;
class CellGrid;
class QAction;
class QMenu;
class QTableWidgetItem;

// The dive series page: a row per dive with its name and the surface interval before it in hours and
// minutes, and a blank last row that adds a dive when it is clicked or a value is typed into it (that
// value then is the new dive's hours or minutes). The focused row is the current dive; the popup menu inserts
// a dive at the focused row or deletes it. The first dive has no interval to edit, and an interval typed in
// is at least 5 minutes.
class TfraNextDive : public QWidget
{
    Q_OBJECT
public:
    using RowsEvent =
        const Halvex::ModelToolkit::IValueModel<Halvex::Diving::INextDiveFacade::DiveSeries>::Event&;
    using SelectedEvent = const Halvex::ModelToolkit::IValueModel<int>::Event&;

    enum Column
    {
        colDive = 0,
        IntervalHours = 1,
        IntervalMinutes = 2
    };

    TfraNextDive(QWidget* ownerP, Halvex::Diving::INextDiveFacade* facadeP);
    ~TfraNextDive() override;

    TfraNextDive(const TfraNextDive&) = delete;
    TfraNextDive& operator=(const TfraNextDive&) = delete;

    void refill(const Halvex::Diving::INextDiveFacade::DiveSeries& rowsP);
    void onDivesChanged(RowsEvent eventP);
    void onSelectedChanged(SelectedEvent eventP);

    void divePlansChangeNode(int rowP);
    // A mouse button went down on the cell.
    void divePlansPressed(int rowP);
    // Whether the cell may be edited.
    static bool plansEditing(int rowP, int columnP);
    void plansEdited(QTableWidgetItem* itemP);
    void Insert1Click();
    void Delete1Click();

    QWidget* panelContens;
    CellGrid* divePlans;
    BandHeader* header;
    QMenu* PopupMenu1;
    QAction* Insert1;
    QAction* Delete1;

private:
    void focusSelectedRow();
    bool isBlankRow(int rowP);
    // A new dive whose interval takes the number typed into that column of the blank row.
    void appendDiveWith(int columnP, int valueP);
    // The grid's item, made when the row has none yet.
    QTableWidgetItem* cell(int rowP, int columnP);
    // Paints the empty cells, those of the blank row, in their own colour.
    void customDrawCell(QTableWidgetItem& itemP);

    Halvex::Diving::INextDiveFacade* m_facade;
    bool m_updatingGrid = false;
    std::optional<Halvex::SwToolkit::TSubscription<TfraNextDive, RowsEvent>> m_rowsSubscription;
    std::optional<Halvex::SwToolkit::TSubscription<TfraNextDive, SelectedEvent>> m_selectedSubscription;
};
