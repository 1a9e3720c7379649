#pragma once

// The reference plans of the benchmarks, whose schedules the core's tests also pin:
//   A) 40 m for 25 minutes on trimix 21/35, 50 % oxygen as deco gas;
//   B) 100 m for 20 minutes on trimix 10/70, deco gases trimix 18/45, 50 % oxygen and oxygen;
//   C) four repetitive 30 m dives of 20 minutes on air with one-hour surface intervals.
// Bottom times include the descent at the default 12 m/min. The lost-gas variant of A loses its deco
// gas, that of B the 50 %.

#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/settings/FathomixSettings.h"
#include "core/simulation/SimulationSettings.h"
#include "core/simulation/TissueSimulator.h"
#include "testsupport/TempDir.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace Halvex::TestSupport::ReferencePlans {

using namespace Halvex::Diving;

struct Gas
{
    int oxygen;
    int helium;
    int type;
};

inline std::shared_ptr<DivePlan> makePlan(const std::vector<Gas>& gasesP, std::uint32_t surfaceIntervalP)
{
    std::vector<PlannerMixture> mixtures(DivePlan::NUMBER_OF_MIXTURES, DivePlan::getDefaultMixture());
    for (std::size_t i = 0; i < gasesP.size(); ++i) {
        mixtures[i] = PlannerMixture(
            PlannerMixture::PRIMARY, gasesP[i].oxygen, gasesP[i].helium,
            Cylinder("", gasesP[i].type, gasesP[i].type == Cylinder::DECO ? 0.011 : 0.024, 232000));
    }
    return std::make_shared<DivePlan>("Bench", mixtures, surfaceIntervalP);
}

struct Dive
{
    std::shared_ptr<DivePlan> plan;
    std::vector<PlanSample> samples;
};

struct Series
{
    TempDir dir;
    FathomixSettings settings{dir.file("FathomixSettings.xml")};
    std::vector<Dive> dives;
    DivePlanSerie serie{""};

    // The last dive is the current plan, whose cylinders the tank pressures follow.
    void makeCurrent()
    {
        std::vector<std::shared_ptr<DivePlan>> plans;
        for (const Dive& dive : dives) {
            plans.push_back(dive.plan);
        }
        serie.setPlans(plans);
        serie.setCurrentPlan(plans.back());
    }

    // The jobs of a run over the first countP dives (all by default), as the simulator makes them;
    // without both variants only the ascent with all deco gases is simulated.
    std::vector<TissueSimulator::DataForSimulation> jobs(bool bothVariantsP = true,
                                                         std::size_t countP = SIZE_MAX)
    {
        std::vector<TissueSimulator::DataForSimulation> result(std::min(countP, dives.size()));
        const SimulationSettings values = SimulationSettings::read(settings);
        for (std::size_t i = 0; i < result.size(); ++i) {
            result[i].set(dives[i].plan, i == 0 ? nullptr : dives[i - 1].plan, dives[i].samples);
            result[i].settings = values;
            if (!bothVariantsP) {
                result[i].decoMixturesWithoutLost = result[i].decoMixtures;
            }
        }
        return result;
    }
};

inline void planA(Series& seriesP)
{
    const auto plan = makePlan({{21, 35, Cylinder::BOTTOM}, {50, 0, Cylinder::DECO}}, 0);
    plan->setLostDecoMixtures({1});
    seriesP.dives.push_back({plan, {{1500, 40, &plan->getMixtures()[0]}}});
}

inline void planB(Series& seriesP)
{
    const auto plan = makePlan({{10, 70, Cylinder::BOTTOM},
                                {18, 45, Cylinder::DECO},
                                {50, 0, Cylinder::DECO},
                                {100, 0, Cylinder::DECO}},
                               0);
    plan->setLostDecoMixtures({2});
    seriesP.dives.push_back({plan, {{1200, 100, &plan->getMixtures()[0]}}});
}

inline void planC(Series& seriesP)
{
    for (int i = 0; i < 4; ++i) {
        const auto plan = makePlan({{21, 0, Cylinder::BOTTOM}}, i == 0 ? 0 : 3600);
        seriesP.dives.push_back({plan, {{1200, 30, &plan->getMixtures()[0]}}});
    }
}

} // namespace Halvex::TestSupport::ReferencePlans
