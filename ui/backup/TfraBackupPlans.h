#pragma once

#include "facades/IBackupPlanFacade.h"
#include "toolkit/IValueModel.h"
#include "toolkit/TSubscription.h"

#include <QWidget>

class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;

// The backup plans page: one check box per switched-on deco gas of the current dive, ticked when the
// gas is lost. A tick or a cleared box goes straight to the backup plan facade, which writes the dive's
// lost gases and turns the profile views to the backup plan; the list always shows the facade's.
class TfraBackupPlans : public QWidget
{
    Q_OBJECT
public:
    using ListEvent =
        const Halvex::ModelToolkit::IValueModel<Halvex::Diving::IBackupPlanFacade::BackupPlans>::Event&;

    // Takes its facade from the application manager (dmAppManager must exist).
    explicit TfraBackupPlans(QWidget* ownerP = nullptr);

    TfraBackupPlans(const TfraBackupPlans&) = delete;
    TfraBackupPlans& operator=(const TfraBackupPlans&) = delete;

    void notify(ListEvent eventP);
    void clbBackupClickCheck(QListWidgetItem* itemP);

    QWidget* panelContens;
    QLabel* labelHeader;
    QFrame* panelStreck;
    QWidget* panelCheck;
    QListWidget* clbBackup;

private:
    Halvex::Diving::IBackupPlanFacade& m_facade;
    bool m_updatingGrid = false;
    Halvex::SwToolkit::TSubscription<TfraBackupPlans, ListEvent> m_listSubscription;
};
