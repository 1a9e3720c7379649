#pragma once

#include "import/IImportDiveFacade.h"
#include "toolkit/TSubscription.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TfraImportAdapter;

// The page for importing a logged dive: the logbook's users with their dives as a tree, "View dive" to
// import the focused dive into the current plan and "Clear dive" to take it out again. It reads the
// logbook when it is built and at every refresh; in between the tree stays as it is. A line under the
// tree says when there is no logbook, when it could not be read and when it has no such user.
//
// Takes its facade from the application-manager module, which must exist.
class TfraImport : public QWidget
{
    Q_OBJECT
public:
    explicit TfraImport(QWidget* ownerP = nullptr);
    ~TfraImport() override;

    // The tree's columns.
    enum Column
    {
        dxColumnName,
        dxColumnId
    };
    // The state images of the tree's rows.
    static constexpr int USER_IMAGE = 0;
    static constexpr int DIVE_IMAGE = 2;

    QWidget* panelContainer;
    QTreeWidget* dxDives;
    QLabel* labelLogbookState;
    QPushButton* buttonRemoveDive;
    QPushButton* buttonAddDive;

public slots:
    // Reads the logbook again and rebuilds the tree; the dive that had the focus keeps it when it is
    // still there.
    void refresh();

    void dxDivesChangeNode();
    void buttonClick(const QObject* senderP);

protected:
    void showEvent(QShowEvent* eventP) override;

private:
    using StringEvent = const Halvex::ModelToolkit::IValueModel<std::string>::Event&;
    using IntEvent = const Halvex::ModelToolkit::IValueModel<int>::Event&;

    void importNameChanged(StringEvent eventP);
    void logbookStateChanged(IntEvent eventP);
    void applyImages();
    static std::optional<std::uint32_t> diveId(const QTreeWidgetItem* itemP);

    Halvex::Diving::IImportDiveFacade& m_facade;
    std::unique_ptr<TfraImportAdapter> m_adapter;
    std::optional<Halvex::SwToolkit::TSubscription<TfraImport, StringEvent>> m_importNameObserver;
    std::optional<Halvex::SwToolkit::TSubscription<TfraImport, IntEvent>> m_logbookStateObserver;
};
