#pragma once

#include "core/plan/DivePlanSerie.h"
#include "facades/IBackupPlanFacade.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TValueModel.h"

namespace Halvex::Diving {

class PlannerMixture;

// Lists the switched-on gases in deco cylinders of the current dive, each marked when the dive keeps
// it among its lost deco gases. A mark the view changes is written into the dive at once and turns the
// profile views to the backup plan (or back, when no mark is left). Following the series (another
// dive, a document opened, dives inserted or removed) only reads the marks back from the dive: a saved
// backup plan is never wiped by looking at it. A gas edit that takes a marked gas off the list drops
// its mark from the dive too.
//
// Main thread only. The series and the switch outlive the facade.
class BackupPlanFacade : public IBackupPlanFacade
{
public:
    BackupPlanFacade(DivePlanSerie& serieP, ModelToolkit::IValueModel<bool>& lostDecoShownP);
    ~BackupPlanFacade() override;

    BackupPlanFacade(const BackupPlanFacade&) = delete;
    BackupPlanFacade& operator=(const BackupPlanFacade&) = delete;

    ModelToolkit::IValueModel<BackupPlans>& getBackupPlans() override { return m_backupPlans; }

private:
    using ListEvent = const ModelToolkit::IValueModel<BackupPlans>::Event&;

    BackupPlans buildBackupPlans() const;
    // Shows the current dive as it is stored, writing nothing into it.
    void followCurrentPlan();

    void mixtureChanged(const PlannerMixture& mixtureP);
    void serieChanged(DivePlanSerie::Changed eventP);
    void backupPlansChanged(ListEvent eventP);

    DivePlanSerie& m_serie;
    ModelToolkit::IValueModel<bool>& m_lostDecoShown;
    ModelToolkit::TValueModel<BackupPlans> m_backupPlans;
    bool m_updatingModels = false;

    template <class E>
    using Subscription = SwToolkit::TSubscription<BackupPlanFacade, E>;
    Subscription<const PlannerMixture&> m_mixtureSubscription;
    Subscription<DivePlanSerie::Changed> m_serieSubscription;
    Subscription<ListEvent> m_listSubscription;
};

} // namespace Halvex::Diving
