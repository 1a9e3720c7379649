#pragma once

#include "core/plan/DivePlan.h"
#include "core/settings/FathomixSettings.h"
#include "core/simulation/SimulationResult.h"
#include "core/simulation/TissueSimulator.h"
#include "testsupport/TempDir.h"

#include <memory>
#include <string>
#include <vector>

namespace Halvex::Diving::Testing {

// A gas of a test plan: percentages and the cylinder's role; every listed gas is primary.
struct TestGas
{
    int oxygen;
    int helium;
    int type = Cylinder::BOTTOM;
    double size = 0.024;
    int pressure = 232000;
};

// A plan whose first gases are the listed ones (the rest off), without surface interval.
inline std::shared_ptr<DivePlan> makePlan(const std::vector<TestGas>& gasesP)
{
    std::vector<PlannerMixture> mixtures(DivePlan::NUMBER_OF_MIXTURES, DivePlan::getDefaultMixture());
    for (std::size_t i = 0; i < gasesP.size(); ++i) {
        const TestGas& gas = gasesP[i];
        mixtures[i] = PlannerMixture(PlannerMixture::PRIMARY, gas.oxygen, gas.helium,
                                     Cylinder("", gas.type, gas.size, gas.pressure));
    }
    return std::make_shared<DivePlan>("Test", mixtures, 0);
}

inline const PlannerMixture* gas(const std::shared_ptr<DivePlan>& planP, std::size_t indexP)
{
    return &planP->getMixtures()[indexP];
}

// Settings with their starting values, in a folder of their own.
struct TestSettings
{
    TestSupport::TempDir dir;
    FathomixSettings settings{dir.file("FathomixSettings.xml")};
};

// One dive into the result the way the tissue simulator runs it, on the plan's own gases.
inline void simulateDive(IFathomixSettings& settingsP, const std::shared_ptr<DivePlan>& planP,
                         const std::vector<PlanSample>& samplesP, const Tissues::RgbmData& startP,
                         SimulationResult& resultP)
{
    TissueSimulator::DataForSimulation job;
    job.plan = planP;
    job.samples = samplesP;
    planP->getDecoMixtures(&job.decoMixtures, &job.decoMixturesWithoutLost);
    job.settings = SimulationSettings::read(settingsP);
    TissueSimulator::AscentLengths ascentSeconds{};
    TissueSimulator::simulatePlan(job, startP, resultP, ascentSeconds);
}

} // namespace Halvex::Diving::Testing
