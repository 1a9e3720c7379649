#pragma once

#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/plan/PlannerMixture.h"
#include "core/settings/DiveUnitManager.h"
#include "core/settings/FathomixSettings.h"
#include "core/simulation/DepthSampleContainer.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/TempDir.h"
#include "toolkit/TSharedVector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Halvex::Diving::Testing {

// Default settings (no file), a series without a default-gas file, the unit manager and the container,
// built in the root's order. The test stands in for the main thread: the completions the simulation
// worker posts wait until the test runs them.
class CoreFixture : public ::testing::Test
{
protected:
    std::shared_ptr<DivePlan> current() const { return serie.getCurrentPlan(); }

    // A primary gas of the current plan.
    void setGas(std::uint32_t indexP, int oxygenP, int heliumP, int stateP = PlannerMixture::PRIMARY)
    {
        current()->setMixture(indexP, PlannerMixture(stateP, oxygenP, heliumP, Cylinder()));
    }

    // An edit of the current plan as the depth-plan table or the chart makes it, one level on the first
    // gas, committed into the plan when its simulation completes.
    void edit(double depthP, std::uint32_t endP)
    {
        samples.getSamples().setValue(SwToolkit::makeSharedVector(
            std::vector<PlanSample>{{endP, depthP, &current()->getMixtures()[0]}}));
        settle();
    }

    // Runs the posted completions, as the main thread would, until the edited samples have come back
    // into the current plan and no run waits to start.
    void settle()
    {
        do {
            ASSERT_TRUE(mainThread.waitForPosted(1)) << "no simulation completed";
            mainThread.runPending();
        } while (samples.getMode() != DepthSampleContainer::NONE ||
                 *samples.getSamples().getValue() != current()->getSamples());
    }

    TestSupport::FakeMainThread mainThread;
    TestSupport::TempDir folder;
    FathomixSettings settings{folder.file("FathomixSettings.xml")};
    DivePlanSerie serie{""};
    DiveUnitManager units{settings};
    DepthSampleContainer samples{settings, serie};
};

} // namespace Halvex::Diving::Testing
