#pragma once

#include "LeanSimulation.h"
#include "core/simulation/SimulationResult.h"
#include "core/simulation/SimulationSettings.h"
#include "testsupport/ReferencePlans.h"

#include <vector>

namespace Halvex::Bench {

using namespace Halvex::TestSupport::ReferencePlans;

// The lean reference over the same dive: its planned part and the ascent with all deco gases.
struct LeanDive
{
    Lean::Settings settings;
    std::vector<Lean::Level> levels;
    std::vector<Lean::Gas> deco;

    LeanDive(Series& seriesP, const Dive& diveP)
    {
        const SimulationSettings values = SimulationSettings::read(seriesP.settings);
        settings = {values.conservatism, values.descentRate, values.lastDecoStop, values.maxPPO2Deco,
                    values.gasSwitchStop};
        for (const PlanSample& sample : diveP.samples) {
            levels.push_back(
                {sample.time, sample.depth, {sample.mixture->getOxygen(), sample.mixture->getHelium()}});
        }
        std::vector<const PlannerMixture*> gases;
        diveP.plan->getDecoMixtures(&gases, nullptr);
        for (const PlannerMixture* gas : gases) {
            deco.push_back({gas->getOxygen(), gas->getHelium()});
        }
    }

    // The dive keeps its storage from run to run, as the planner's result does.
    const Lean::Dive& run()
    {
        Lean::simulate(settings, levels, deco, dive);
        return dive;
    }

    Lean::Dive dive;
};

inline bool sameTensions(const Lean::Model& leanP, const TrimixTissueSet& tissuesP)
{
    for (int i = 0; i < Lean::COMPARTMENTS; ++i) {
        const TrimixTissue& tissue = tissuesP.tissuesM[i];
        if (leanP.compartments[i].nitrogen != tissue.nitrogenM.pressureM ||
            leanP.compartments[i].helium != tissue.heliumM.pressureM ||
            leanP.compartments[i].noDeco != tissue.noDecoTimeM) {
            return false;
        }
    }
    return leanP.cns == tissuesP.oxygenM.cnsM && leanP.otu == tissuesP.oxygenM.otuM &&
           leanP.ceiling == tissuesP.ceilingM && leanP.depth == tissuesP.depthM;
}

// Whether the lean reference reaches the state the simulation reached: the same number of seconds in
// each part and the same model at the end of each.
inline bool leanMatches(const Lean::Dive& leanP, const SimulationResult& resultP)
{
    const TrimixDataList& planned = resultP.getTrimixData();
    const TrimixDataList& ascent = resultP.getAscentTrimixData(false);
    return leanP.planned.size() == planned.size() && leanP.ascent.size() == ascent.size() &&
           !ascent.empty() && sameTensions(leanP.planned.back(), planned.back().getTissues()) &&
           sameTensions(leanP.ascent.back(), ascent.back().getTissues());
}

} // namespace Halvex::Bench
