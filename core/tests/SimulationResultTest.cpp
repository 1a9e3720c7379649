/*
 * Checks what a simulation result holds after one or more dives are run into it, and how its
 * lookups by second behave. Each test drives the fixture's result through simulateDive, which adds
 * one plan entry per dive while the per-second and ascent lists describe the latest dive alone.
 * The bool passed to the getters selects the ascent with lost deco gases, which falls back to the
 * full ascent when there is no such variant. Gases and list entries are mostly compared by
 * address, so the tests also pin which object a getter hands out.
 */
#include "core/simulation/SimulationResult.h"
#include "SimulationTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Halvex::Diving;
using namespace Halvex::Diving::Testing;

namespace {

class SimulationResultTest : public ::testing::Test
{
protected:
    TestSettings s;
    SimulationResult result;
};

TEST_F(SimulationResultTest, ARunOverThreeDivesKeepsEveryPlansDataAndTheLastDivesSeconds)
{
    std::vector<std::shared_ptr<DivePlan>> plans{makePlan({{21, 0}, {50, 0, Cylinder::DECO}}),
                                                 makePlan({{32, 0}}), makePlan({{21, 35}})};
    const std::vector<double> depths{30, 20, 40};
    result.clearPlanData();
    Tissues::RgbmData start;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        simulateDive(s.settings, plans[i], {{1200, depths[i], gas(plans[i], 0)}}, start, result);
        // The next dive starts 3600 s after this one, with this depth as the previous maximum and
        // the tissues from the end of the full ascent. This must be read before the next pass,
        // which replaces the ascent list.
        start = {3600, depths[i], result.getAscentTrimixData(false).back().getTissues()};
    }

    ASSERT_EQ(result.getPlanData().size(), 3u);
    for (std::size_t i = 0; i < plans.size(); ++i) {
        EXPECT_EQ(result.getPlanData()[i].plan, plans[i]);
        ASSERT_EQ(result.getPlanData()[i].samples.size(), 1u);
        EXPECT_EQ(result.getPlanData()[i].samples[0].mixture, gas(plans[i], 0));
    }
    EXPECT_EQ(&result.getLastPlanData(), &result.getPlanData().back());
    EXPECT_EQ(result.getTrimixData().size(), 1200u);
    // Second 500 tells the dives apart: it would read 30.0 if the first dive's seconds were still
    // at the front of the list.
    EXPECT_EQ(result.getTrimixData()[500].getDepth(), 40.0);
    EXPECT_EQ(result.getSamples().front().mixture, gas(plans[2], 0));
    EXPECT_EQ(result.getAscentSamples(false).front().mixture, gas(plans[2], 0));
    EXPECT_NEAR(result.getAscentSamples(false).back().depth, 0.0, 1e-9);
    EXPECT_FALSE(result.getAscentTrimixData(false).empty());

    // A new dive empties the per-second lists but keeps the flag.
    result.setLostDecoVariant(true);
    result.beginPlan(plans[0], {});
    EXPECT_TRUE(result.getTrimixData().empty());
    EXPECT_TRUE(result.getAscentTrimixData(false).empty());
    EXPECT_TRUE(result.getAscentSamples(true).empty());
    EXPECT_TRUE(result.hasLostDecoVariant());
    // The plan entries survive the new dive, and plans[0] is entered a second time rather than
    // matched to its earlier entry.
    EXPECT_EQ(result.getPlanData().size(), 4u);
}

TEST_F(SimulationResultTest, TheLostGasVariantFallsBackToTheFullOneWhenThereIsNone)
{
    const auto plan = makePlan({{21, 35}, {50, 0, Cylinder::DECO}});
    simulateDive(s.settings, plan, {{1500, 40, gas(plan, 0)}}, {}, result);
    EXPECT_FALSE(result.hasLostDecoVariant());
    EXPECT_EQ(result.getVariant(true), 0);
    EXPECT_EQ(&result.getAscentAlarms(true), &result.getAscentAlarms(false));
    EXPECT_EQ(&result.getAscentTrimixData(true), &result.getAscentTrimixData(false));

    // Index 1 is the 50 % deco gas, so the lost variant has to surface on the bottom gas alone.
    plan->setLostDecoMixtures({1});
    simulateDive(s.settings, plan, {{1500, 40, gas(plan, 0)}}, {}, result);
    ASSERT_TRUE(result.hasLostDecoVariant());
    EXPECT_EQ(result.getVariant(true), 1);
    // Without the deco gas the ascent is longer and has no switch.
    EXPECT_GT(result.getAscentTrimixData(true).size(), result.getAscentTrimixData(false).size());
    EXPECT_EQ(result.getAscentSamples(false).back().mixture, gas(plan, 1));
    EXPECT_EQ(result.getAscentSamples(true).back().mixture, gas(plan, 0));
    EXPECT_GT(result.getDiveTime(true), result.getDiveTime(false));
}

TEST_F(SimulationResultTest, CopyingAResultCopiesEverySnapshotAndLeavesTheSourceAlone)
{
    const auto plan = makePlan({{21, 0}});
    simulateDive(s.settings, plan, {{40000, 5, gas(plan, 0)}}, {}, result);
    // The planned list stops at 36001 entries although the level lasts 40000 s, so an index into
    // it can't be assumed to reach the end of a very long dive.
    ASSERT_EQ(result.getTrimixData().size(), 36001u);

    SimulationResult copy;
    // Assigning to an existing object exercises the assignment operator; initialising from result
    // would call the copy constructor instead.
    copy = result;
    ASSERT_EQ(copy.getTrimixData().size(), 36001u);
    EXPECT_EQ(copy.getTrimixData()[30000].getOxygen().otuM, result.getTrimixData()[30000].getOxygen().otuM);
    EXPECT_EQ(copy.getAlarms(), result.getAlarms());
    EXPECT_EQ(copy.getPlanData().size(), 1u);

    copy.getTrimixData().clear();
    copy.getAlarms().clear();
    EXPECT_EQ(result.getTrimixData().size(), 36001u);
    // This also shows that the alarm comparison above was not between two empty lists.
    EXPECT_FALSE(result.getAlarms().empty());
}

TEST_F(SimulationResultTest, SecondsMapToThePlannedPartThenToTheShownAscent)
{
    // Before any dive there is no entry to point at, so the lookups give null and the times give
    // zero.
    EXPECT_EQ(result.findTrimixData(0, false), nullptr);
    EXPECT_EQ(result.findMixture(0, false), nullptr);
    EXPECT_EQ(result.getPlannedTime(), 0u);
    EXPECT_EQ(result.getDiveTime(false), 0u);

    const auto plan = makePlan({{21, 35}, {50, 0, Cylinder::DECO}});
    plan->setLostDecoMixtures({1});
    simulateDive(s.settings, plan, {{1500, 40, gas(plan, 0)}}, {}, result);
    const std::size_t planned = result.getTrimixData().size();
    ASSERT_EQ(planned, 1500u);
    EXPECT_EQ(result.getPlannedTime(), 1500u);
    EXPECT_EQ(result.getSamples().back().time, 1499u);

    for (const bool lost : {false, true}) {
        const auto& ascent = result.getAscentTrimixData(lost);
        EXPECT_EQ(result.findTrimixData(1499, lost), &result.getTrimixData()[1499]);
        // Ascent entries are indexed from the end of the planned part: second 1500 is ascent[0],
        // and second 1510 would be ascent[10].
        EXPECT_EQ(result.findTrimixData(1500, lost), &ascent[0]);
        EXPECT_EQ(result.findTrimixData(static_cast<std::uint32_t>(planned + ascent.size() - 1), lost),
                  &ascent.back());
        // Seconds past the end of the dive stay on the last ascent entry instead of giving null.
        EXPECT_EQ(result.findTrimixData(100000, lost), &ascent.back());
        EXPECT_EQ(result.getDiveTime(lost), result.getAscentSamples(lost).back().time);
    }

    // The gas from each sample's time on; the switch to EAN50 in the ascent with all gases.
    const auto& ascent = result.getAscentSamples(false);
    const auto change = std::find_if(ascent.begin(), ascent.end(),
                                     [&](const PlanSample& p) { return p.mixture == gas(plan, 1); });
    // The iterator is dereferenced below, so the test has to stop here if the ascent never
    // switches gas.
    ASSERT_NE(change, ascent.end());
    EXPECT_EQ(result.findMixture(0, false), gas(plan, 0));
    EXPECT_EQ(result.findMixture(change->time - 1, false), gas(plan, 0));
    EXPECT_EQ(result.findMixture(change->time, false), gas(plan, 1));
    EXPECT_EQ(result.findMixture(change->time, true), gas(plan, 0));
    EXPECT_EQ(result.findMixture(1000000, false), gas(plan, 1));
}

} // namespace
