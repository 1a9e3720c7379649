#pragma once

#include "core/DepthSampler.h"
#include "core/DivePlan.h"
#include "core/FathomixSettings.h"
#include "core/SimulationResult.h"
#include "core/Tissues.h"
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

// One dive into the result the way the tissue simulator runs it: planned part, planned samples, the
// ascent with all decompression gases and, when gases are lost, the ascent without them.
inline void simulateDive(IFathomixSettings& settingsP, const std::shared_ptr<DivePlan>& planP,
                         const std::vector<PlanSample>& samplesP, const Tissues::RgbmData& startP,
                         SimulationResult& resultP)
{
    resultP.beginPlan(planP, samplesP);
    const Tissues tissues(SimulationSettings::read(settingsP), resultP.getLastPlanData().samples,
                          resultP.getTrimixData(), startP);
    resultP.getAlarms() = tissues.m_alarms;
    DepthSampler::applyGasChanges(resultP.getSamples(), tissues.m_depths, tissues.m_gasChanges, nullptr, 0);

    std::vector<const PlannerMixture*> deco;
    std::vector<const PlannerMixture*> decoWithoutLost;
    planP->getDecoMixtures(&deco, &decoWithoutLost);
    const auto ascend = [&](bool lostP, const std::vector<const PlannerMixture*>& mixturesP) {
        std::vector<double> depths;
        std::vector<GasChange> changes;
        tissues.simulateAscent(depths, resultP.getAscentAlarms(lostP), changes,
                               resultP.getAscentTrimixData(lostP), mixturesP);
        if (!tissues.m_gasChanges.empty()) {
            DepthSampler::applyGasChanges(resultP.getAscentSamples(lostP), depths, changes,
                                          tissues.m_gasChanges.back().mixture,
                                          static_cast<std::uint32_t>(tissues.m_depths.size() - 1));
        }
    };
    ascend(false, deco);
    resultP.setLostDecoVariant(deco != decoWithoutLost);
    if (resultP.hasLostDecoVariant()) {
        ascend(true, decoWithoutLost);
    }
}

} // namespace Halvex::Diving::Testing
