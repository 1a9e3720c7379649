#include "core/simulation/TankPressures.h"
#include "SimulationTestSupport.h"
#include "core/plan/DivePlanSerie.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Halvex::Diving;
using namespace Halvex::Diving::Testing;

namespace {

constexpr double SAC = 25.0 / 60000.0; // the default 25 l/min in m3/s

// The series' current plan with a bottom gas (24 l at 232 bar), a travel gas (11 l at 200 bar) and a
// deco gas (11 l at 200 bar), and a result made by hand from the samples.
class TankPressuresTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plan = serie.getCurrentPlan();
        plan->setMixture(
            0, PlannerMixture(PlannerMixture::PRIMARY, 21, 0, Cylinder("", Cylinder::BOTTOM, 0.024, 232000)));
        plan->setMixture(1, PlannerMixture(PlannerMixture::SECONDARY, 32, 0,
                                           Cylinder("", Cylinder::TRAVEL, 0.011, 200000)));
        plan->setMixture(
            2, PlannerMixture(PlannerMixture::SECONDARY, 50, 0, Cylinder("", Cylinder::DECO, 0.011, 200000)));
        s.settings.getDecoSAC().setValue(15.0 / 60000.0);
    }

    const PlannerMixture* mix(std::size_t indexP) const { return &plan->getMixtures()[indexP]; }

    TestSettings s;
    DivePlanSerie serie{""};
    std::shared_ptr<DivePlan> plan;
    TankPressures tanks{s.settings, serie};
    SimulationResult result;
};

TEST_F(TankPressuresTest, EachCylinderGivesGasOnlyWhileItsGasIsBreathed)
{
    // 30 m on the bottom gas until 600 s, then the travel gas, up to 21 m at 660 s, the deco gas from
    // the ascent's switch at 700 s to the surface at 900 s.
    result.getSamples() = {{0, 30, mix(0)}, {600, 30, mix(1)}, {660, 21, mix(1)}};
    result.getAscentSamples(false) = {{660, 21, mix(1)}, {700, 21, mix(2)}, {900, 0, mix(2)}};
    tanks.update(result);

    const double bottom = 232000 * 0.024 * 0.001;
    EXPECT_NEAR(bottom, 5.568, 1e-12);
    EXPECT_EQ(tanks.getPressure(mix(0), 0, false), bottom);
    EXPECT_NEAR(tanks.getPressure(mix(0), 1, false), bottom - 0.0016666667, 1e-9);
    EXPECT_NEAR(tanks.getPressure(mix(0), 600, false), bottom - 600 * SAC * 4, 1e-9);
    EXPECT_EQ(tanks.getPressure(mix(0), 5000, false), tanks.getPressure(mix(0), 600, false));

    // The travel gas from 600 s to the ascent's switch, across the end of the planned part.
    const double travel = 200000 * 0.011 * 0.001;
    EXPECT_EQ(tanks.getPressure(mix(1), 600, false), travel);
    double expected = travel;
    for (std::uint32_t t = 600; t < 700; ++t) {
        const double depth = t < 660 ? 30 - (t - 600) * 9.0 / 60 : 21;
        expected -= SAC * (depth + 10) * 0.1;
    }
    EXPECT_NEAR(tanks.getPressure(mix(1), 700, false), expected, 1e-9);
    EXPECT_EQ(tanks.getPressure(mix(1), 899, false), tanks.getPressure(mix(1), 700, false));

    // The deco cylinder takes the deco rate, whatever state its gas is in.
    EXPECT_NEAR(tanks.getPressure(mix(2), 701, false), travel - 15.0 / 60000 * 3.1, 1e-12);
    bool low = true;
    EXPECT_NEAR(tanks.getGasUsed(mix(2), false, &low), travel - tanks.getPressure(mix(2), 900, false), 1e-12);
    EXPECT_FALSE(low);

    // A gas never breathed keeps its single start point; a gas of no plan counts as the first.
    EXPECT_EQ(tanks.getPressure(mix(3), 500, false), plan->getMixtures()[3].getCylinder().pressure *
                                                         plan->getMixtures()[3].getCylinder().size * 0.001);
    EXPECT_EQ(tanks.getGasUsed(mix(3), false, &low), 0.0);
    const PlannerMixture stranger(PlannerMixture::PRIMARY, 21, 0, Cylinder());
    EXPECT_EQ(tanks.getPressure(&stranger, 300, false), tanks.getPressure(mix(0), 300, false));
    EXPECT_TRUE(tanks.getAlarms(false).empty());
}

TEST_F(TankPressuresTest, PressureLowOnceAtTheFirstSecondBelowTheReserve)
{
    // A 10 l cylinder at 100 bar (1 m3) breathed at 30 m: it falls below its 33 % reserve after
    // 'first' seconds of use.
    plan->setMixture(
        0, PlannerMixture(PlannerMixture::PRIMARY, 21, 0, Cylinder("", Cylinder::BOTTOM, 0.010, 100000)));
    std::uint32_t first = 0;
    for (double left = 1.0; left >= 0.33; left -= SAC * 4) {
        ++first;
    }
    struct Case
    {
        const char* name;
        std::uint32_t firstEnd; // end of the first period on the cylinder
        std::uint32_t expected; // second of the event
    };
    const std::vector<Case> cases{
        {"in the middle of a period", 10 + first + 20, 10 + first},
        // Breathed again afterwards: the diver still has to hear of it.
        {"at the last second of a period", 10 + first, 10 + first},
        {"in the next period", 10 + first - 1, 10 + first + 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        result.getSamples() = {{0, 30, mix(1)},
                               {10, 30, mix(0)},
                               {c.firstEnd, 30, mix(1)},
                               {c.firstEnd + 100, 30, mix(0)},
                               {c.firstEnd + 300, 30, mix(1)}};
        result.getAscentSamples(false) = {{c.firstEnd + 300, 30, mix(1)}, {c.firstEnd + 480, 0, mix(1)}};
        tanks.update(result);
        EXPECT_EQ(tanks.getAlarms(false), (std::vector<Alarm>{{Alarm::PRESSURE_LOW, c.expected}}));
        bool low = false;
        tanks.getGasUsed(mix(0), false, &low);
        EXPECT_TRUE(low);
        EXPECT_LT(tanks.getPressure(mix(0), c.expected, false), 0.33);
        EXPECT_GE(tanks.getPressure(mix(0), c.expected - 1, false), 0.33);
    }
}

TEST_F(TankPressuresTest, AnEmptyCylinderShowsNothingLeftWhileItsUseGrows)
{
    plan->setMixture(
        0, PlannerMixture(PlannerMixture::PRIMARY, 21, 0, Cylinder("", Cylinder::BOTTOM, 0.001, 100000)));
    result.getSamples() = {{0, 30, mix(0)}, {200, 30, mix(0)}};
    tanks.update(result);
    // 0.1 m3 at 1/600 m3 per second lasts 60 seconds.
    EXPECT_GT(tanks.getPressure(mix(0), 59, false), 0.0);
    EXPECT_EQ(tanks.getPressure(mix(0), 61, false), 0.0);
    EXPECT_EQ(tanks.getPressure(mix(0), 200, false), 0.0);
    bool low = false;
    EXPECT_NEAR(tanks.getGasUsed(mix(0), false, &low), 200 * SAC * 4, 1e-12);
    EXPECT_TRUE(low);
}

TEST_F(TankPressuresTest, TheLostGasVariantHasItsOwnSeriesAndEventsWhenTheResultHasOne)
{
    plan->setMixture(
        0, PlannerMixture(PlannerMixture::PRIMARY, 21, 0, Cylinder("", Cylinder::BOTTOM, 0.010, 100000)));
    result.getSamples() = {{0, 30, mix(0)}, {300, 30, mix(0)}};
    result.getAscentSamples(false) = {{300, 30, mix(0)}, {400, 21, mix(2)}, {700, 0, mix(2)}};
    tanks.update(result);
    ASSERT_TRUE(tanks.getAlarms(false).empty());
    EXPECT_EQ(&tanks.getAlarms(true), &tanks.getAlarms(false));
    EXPECT_EQ(tanks.getPressure(mix(0), 600, true), tanks.getPressure(mix(0), 600, false));

    // Without the deco gas the bottom gas is breathed to the surface and runs low.
    result.setLostDecoVariant(true);
    result.getAscentSamples(true) = {{300, 30, mix(0)}, {1500, 0, mix(0)}};
    tanks.update(result);
    EXPECT_TRUE(tanks.getAlarms(false).empty());
    ASSERT_EQ(tanks.getAlarms(true).size(), 1u);
    EXPECT_LT(tanks.getPressure(mix(0), 1500, true), tanks.getPressure(mix(0), 1500, false));
    EXPECT_EQ(tanks.getPressure(mix(2), 1500, true), 2.2);
    bool low = false;
    tanks.getGasUsed(mix(0), true, &low);
    EXPECT_TRUE(low);
    tanks.getGasUsed(mix(0), false, &low);
    EXPECT_FALSE(low);

    // A later result without the variant replaces both.
    result.setLostDecoVariant(false);
    tanks.update(result);
    EXPECT_TRUE(tanks.getAlarms(true).empty());
}

TEST_F(TankPressuresTest, SeriesFollowASimulatedDive)
{
    const auto dive = makePlan({{21, 35}, {50, 0, Cylinder::DECO}});
    // The result's gases point into the series' current plan.
    plan->setMixture(0, dive->getMixtures()[0]);
    plan->setMixture(1, dive->getMixtures()[1]);
    simulateDive(s.settings, plan, {{1500, 40, mix(0)}}, {}, result);
    tanks.update(result);
    const std::uint32_t end = result.getDiveTime(false);
    double previous = tanks.getPressure(mix(0), 0, false);
    for (std::uint32_t t = 1; t <= end; ++t) {
        const double now = tanks.getPressure(mix(0), t, false);
        ASSERT_LE(now, previous) << t;
        previous = now;
    }
    bool low = false;
    const double used = tanks.getGasUsed(mix(0), false, &low) + tanks.getGasUsed(mix(1), false, &low);
    double expected = 0;
    for (std::uint32_t t = 0; t < end; ++t) {
        const PlannerMixture* breathed = result.findMixture(t, false);
        const double sac =
            breathed->getCylinder().defaultType == Cylinder::DECO ? s.settings.getDecoSAC().getValue() : SAC;
        expected += sac * (result.findTrimixData(t, false)->getDepth() + 10) * 0.1;
    }
    EXPECT_NEAR(used, expected, expected * 0.01);
}

} // namespace
