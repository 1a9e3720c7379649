#pragma once

#include "SimulationTestSupport.h"
#include "core/plan/DivePlanSerie.h"
#include "core/simulation/DepthSampleContainer.h"
#include "testsupport/FakeMainThread.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Halvex::Diving::Testing {

// The gases of a plan that is already in a series; every listed gas is primary.
inline void setGases(DivePlan& planP, const std::vector<TestGas>& gasesP)
{
    for (std::size_t i = 0; i < gasesP.size(); ++i) {
        const TestGas& gas = gasesP[i];
        planP.setMixture(static_cast<std::uint32_t>(i),
                         PlannerMixture(PlannerMixture::PRIMARY, gas.oxygen, gas.helium,
                                        Cylinder("", gas.type, gas.size, gas.pressure)));
    }
}

// One level at a depth until a run time, on a gas of the plan.
inline std::vector<PlanSample> level(const std::shared_ptr<DivePlan>& planP, double depthP,
                                     std::uint32_t endP, std::size_t gasP = 0)
{
    return {PlanSample(endP, depthP, gas(planP, gasP))};
}

// A series, its settings and a container over them, with the test standing in for the main thread:
// the completions the workers post wait until the test runs them. Build the series first; the
// container runs its first simulation when it is built.
class ContainerFixture : public ::testing::Test
{
protected:
    TestSupport::FakeMainThread mainThread;
    TestSettings s;
    DivePlanSerie serie{""};
    std::unique_ptr<DepthSampleContainer> container;

    void build() { container = std::make_unique<DepthSampleContainer>(s.settings, serie); }

    std::shared_ptr<DivePlan> current() const { return serie.getCurrentPlan(); }

    void edit(const std::vector<PlanSample>& samplesP)
    {
        container->getSamples().setValue(SwToolkit::makeSharedVector(samplesP));
    }

    // Runs what the workers post, as the main thread would, until countP functors ran.
    void complete(std::size_t countP = 1)
    {
        std::size_t ran = 0;
        while (ran < countP) {
            ASSERT_TRUE(mainThread.waitForPosted(1)) << ran << " of " << countP << " completions";
            ran += mainThread.runPending();
        }
        EXPECT_EQ(ran, countP);
    }

    const SimulationResult& result() const { return *container->getResult(); }
};

} // namespace Halvex::Diving::Testing
