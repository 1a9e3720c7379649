/*
 * Turns a dive log into a job for TissueSimulator and returns the tissue set that the simulation
 * ends with. The log supplies the samples and the gas, the series' current plan the surface
 * interval, and earlierDive the plan whose depth and tissues the run starts from.
 */
#include "import/LoggedProfile.h"

#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/plan/PlannerMixture.h"
#include "core/simulation/SimulationResult.h"
#include "core/simulation/SimulationSettings.h"
#include "core/simulation/TissueSimulator.h"

#include <algorithm>
#include <memory>

namespace Halvex::Diving {

std::shared_ptr<DivePlan> earlierDive(const DivePlanSerie& serieP)
{
    const std::vector<std::shared_ptr<DivePlan>>& plans = serieP.getPlans();
    const auto at = std::find(plans.begin(), plans.end(), serieP.getCurrentPlan());
    // Both ends need their check: begin has no predecessor, and end means the current plan is not
    // in the list, where at - 1 would wrongly give the last dive. An empty list is covered too,
    // since begin equals end.
    return at != plans.begin() && at != plans.end() ? *(at - 1) : nullptr;
}

TrimixTissueSet simulateLoggedProfile(const IDiveImporter::Log& logP, const DivePlanSerie& serieP,
                                      IFathomixSettings& settingsP)
{
    const std::shared_ptr<DivePlan> plan = serieP.getCurrentPlan();
    const std::shared_ptr<DivePlan> previous = earlierDive(serieP);

    TissueSimulator::DataForSimulation job;
    job.plan = plan;
    const auto gases = std::make_shared<const std::vector<PlannerMixture>>(
        1, PlannerMixture(PlannerMixture::PRIMARY, static_cast<int>(logP.m_bottomO2),
                          static_cast<int>(logP.m_bottomHe), Cylinder()));
    job.mixtures = gases;
    for (const ProfileSample& sample : logP.m_samples) {
        // Every sample gets the address of the one mixture, which job.mixtures keeps alive as long
        // as the job; the vector is const, so its element never moves.
        job.samples.emplace_back(sample.time, sample.depth, &gases->front());
    }
    job.settings = SimulationSettings::read(settingsP);

    Tissues::RgbmData start;
    start.surfaceInterval = plan->getSurfaceInterval();
    // Without an earlier dive, the depth and tissues keep the defaults of RgbmData.
    if (previous) {
        start.previousMaxDepth = previous->getMaxDepth();
        start.tissues = previous->getTissueSet();
    }
    SimulationResult result;
    TissueSimulator::AscentLengths ascentSeconds{};
    return TissueSimulator::simulatePlan(job, start, result, ascentSeconds);
}

} // namespace Halvex::Diving
