/*
 * Keeps a list of deco gases and the current dive in step, in both directions. Gas and series
 * changes rebuild the list through buildBackupPlans, and a changed list comes back through
 * backupPlansChanged, which stores its marks in the dive. While m_updatingModels is raised, the
 * list changes without that write.
 */
#include "facades/BackupPlanFacade.h"

#include "core/plan/DivePlan.h"
#include "core/plan/PlannerMixture.h"
#include "facades/MixtureText.h"

#include <algorithm>
#include <vector>

namespace Halvex::Diving {

BackupPlanFacade::BackupPlanFacade(DivePlanSerie& serieP, ModelToolkit::IValueModel<bool>& lostDecoShownP)
    : m_serie(serieP), m_lostDecoShown(lostDecoShownP),
      m_mixtureSubscription(DivePlan::getMixturePublisher(), *this, &BackupPlanFacade::mixtureChanged),
      m_serieSubscription(DivePlanSerie::getPublisher(), *this, &BackupPlanFacade::serieChanged),
      m_listSubscription(m_backupPlans, *this, &BackupPlanFacade::backupPlansChanged)
{
    // The list subscription is already attached, so this first fill relies on the flag too.
    followCurrentPlan();
}

BackupPlanFacade::~BackupPlanFacade() = default;

// Without a current dive the result is an empty list, not a null pointer, so callers may
// dereference it.
IBackupPlanFacade::BackupPlans BackupPlanFacade::buildBackupPlans() const
{
    std::vector<BackupPlanData> plans;
    const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
    if (!plan) {
        return SwToolkit::makeSharedVector(std::move(plans));
    }
    const std::vector<std::uint32_t>& lost = plan->getLostDecoMixtures();
    const std::vector<PlannerMixture>& mixtures = plan->getMixtures();
    for (std::uint32_t i = 0; i < mixtures.size(); ++i) {
        const PlannerMixture& mixture = mixtures[i];
        if (mixture.getState() == PlannerMixture::OFF ||
            mixture.getCylinder().defaultType != Cylinder::DECO) {
            continue;
        }
        const bool isLost = std::find(lost.begin(), lost.end(), i) != lost.end();
        // Skipped gases still count: if gas 0 is a bottom gas, gas 1 is off and gas 2 is deco, the
        // only row carries 2.
        plans.push_back(BackupPlanData{isLost, numberedMixtureText(i, mixture), i});
    }
    return SwToolkit::makeSharedVector(std::move(plans));
}

void BackupPlanFacade::followCurrentPlan()
{
    const BackupPlans plans = buildBackupPlans();
    m_updatingModels = true;
    m_backupPlans.setValue(plans);
    m_updatingModels = false;
    const bool anyLost =
        std::any_of(plans->begin(), plans->end(), [](const BackupPlanData& p) { return p.lost; });
    m_lostDecoShown.setValue(anyLost);
}

// A gas of any dive changed; only the current dive's list can differ from the one shown.
void BackupPlanFacade::mixtureChanged(const PlannerMixture&)
{
    // The flag stays down here, so backupPlansChanged runs and stores the marks that are left; a
    // gas switched off thus leaves the dive's lost list.
    m_backupPlans.setValue(buildBackupPlans());
}

// Only another current dive changes what is listed; removing a dive in the background leaves the
// current one as it was.
void BackupPlanFacade::serieChanged(DivePlanSerie::Changed eventP)
{
    if ((eventP.what & DivePlanSerie::CURRENT_CHANGED) != 0) {
        followCurrentPlan();
    }
}

void BackupPlanFacade::backupPlansChanged(ListEvent)
{
    if (m_updatingModels) {
        return;
    }
    std::vector<std::uint32_t> lost;
    for (const BackupPlanData& plan : *m_backupPlans.getValue()) {
        if (plan.lost) {
            lost.push_back(plan.mixture);
        }
    }
    // The profile views turn to the variant first; the dive's change then simulates it again.
    m_lostDecoShown.setValue(!lost.empty());
    const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
    // Order counts in this comparison: marks on 1 and 3 write nothing over a stored {1, 3}, but
    // replace {3, 1}.
    if (plan && plan->getLostDecoMixtures() != lost) {
        plan->setLostDecoMixtures(lost);
    }
}

} // namespace Halvex::Diving
