/*
 * Checks DepthPlanner's conversion between two forms of a dive. A level gives the time spent at a
 * depth; a run-time sample gives the time since the start at which that stay ends, travel included
 * unless the caller says otherwise. The tests convert levels to samples and back, check travelTime
 * alone, and then feed in gaps, depths and speeds that make no sense.
 */
#include "core/plan/DepthPlanner.h"
#include "core/plan/DivePlan.h"
#include "testsupport/ErrorLogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Halvex::Diving;
using Halvex::TestSupport::ErrorLogCapture;

namespace {

// Metres per second: 30 m down takes 30 / 0.3 = 100 s.
const double DESCENT = 0.3;
const double ASCENT = 0.166;

class DepthPlannerTest : public ::testing::Test
{
protected:
    // Owns the gases the samples point to, so its gas list must not be replaced during a test.
    DivePlan plan{"Plan", std::vector<PlannerMixture>(8, DivePlan::getDefaultMixture()), 0};
    const PlannerMixture* gas(std::uint32_t indexP) const { return &plan.getMixtures()[indexP]; }
};

TEST(DepthPlannerTravelTest, TravelTimeAtTheRates)
{
    struct Case
    {
        // When set, travel costs nothing in either direction: 60 m up gives 0 as well.
        bool includesDescent;
        double descent;
        double ascent;
        int from;
        int to;
        std::uint32_t expected;
    };
    // A rate of zero or less gives 0, and a result too large for 32 bits is held at the maximum:
    // 100 / 1e-12 is 1e14 s. The 2.5 s row excludes rounding to even, which would give 2; for 1.5
    // s both ways give 2.
    const Case cases[] = {
        {true, DESCENT, ASCENT, 0, 30, 0},
        {true, DESCENT, ASCENT, 60, 0, 0},
        {false, DESCENT, ASCENT, 0, 30, 100},
        {false, DESCENT, ASCENT, 30, 30, 0},
        {false, DESCENT, ASCENT, 30, 21, 54}, // 54.2
        {false, DESCENT, ASCENT, 21, 30, 30}, // deeper again: the descent rate
        {false, 2.0, 2.0, 0, 3, 2},           // 1.5 rounds away from zero
        {false, 2.0, 2.0, 3, 0, 2},
        {false, 0.4, 0.4, 0, 1, 3}, // 2.5
        {false, 0.0, ASCENT, 0, 30, 0},
        {false, DESCENT, -1.0, 30, 0, 0},
        {false, 1e-12, ASCENT, 0, 100, 4294967295u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        EXPECT_EQ(DepthPlanner::travelTime(c.includesDescent, c.descent, c.ascent, c.from, c.to), c.expected);
    }
}

TEST_F(DepthPlannerTest, LevelsBecomeRunTimesAndBack)
{
    struct Case
    {
        const char* name;
        bool includesDescent;
        std::vector<PlanSample> levels;
        std::vector<PlanSample> samples;
    };
    // Each sample time is the one before plus travel plus stay: 1300 + 54 + 300 = 1654. Depths of
    // 9.9 and 9.2 m both count as 9, so the descent takes 30 s and the step between them none.
    const Case cases[] = {
        {"travel counted",
         false,
         {{1200, 30.0, gas(0)}, {300, 21.0, gas(1)}, {600, 6.0, gas(2)}},
         // 100 s down, 54 s up to 21 m, 15 / 0.166 = 90.4 s up to 6 m
         {{1300, 30.0, gas(0)}, {1654, 21.0, gas(1)}, {2344, 6.0, gas(2)}}},
        {"bottom time includes the descent",
         true,
         {{1200, 30.0, gas(0)}, {300, 21.0, gas(1)}},
         {{1200, 30.0, gas(0)}, {1500, 21.0, gas(1)}}},
        {"depths truncated for the travel only",
         false,
         {{600, 9.9, gas(0)}, {60, 9.2, gas(0)}},
         {{630, 9.9, gas(0)}, {690, 9.2, gas(0)}}},
        {"a level of no time", false, {{0, 3.0, gas(0)}}, {{10, 3.0, gas(0)}}},
        {"nothing", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PlanSample> samples;
        DepthPlanner::toRunTimeSamples(samples, c.levels, DESCENT, ASCENT, c.includesDescent);
        EXPECT_EQ(samples, c.samples);
        std::vector<PlanSample> levels;
        DepthPlanner::toLevelSamples(levels, samples, DESCENT, ASCENT, c.includesDescent);
        EXPECT_EQ(levels, c.levels);
    }
}

TEST_F(DepthPlannerTest, OutputIsAppendedTo)
{
    std::vector<PlanSample> samples{{1, 1.0, gas(0)}};
    // The sample already in the output is no starting point: travel begins at the surface and time
    // at 0, giving 10 + 60 = 70.
    DepthPlanner::toRunTimeSamples(samples, {{60, 3.0, gas(0)}}, DESCENT, ASCENT, false);
    EXPECT_EQ(samples, (std::vector<PlanSample>{{1, 1.0, gas(0)}, {70, 3.0, gas(0)}}));
}

TEST_F(DepthPlannerTest, GapShorterThanTheTravelGivesAnEmptyLevel)
{
    // Samples moved in the chart: 40 m after 60 s needs 133 s of descent; then back in time.
    const std::vector<PlanSample> samples{{60, 40.0, gas(0)}, {1000, 40.0, gas(0)}, {900, 20.0, gas(0)}};
    std::vector<PlanSample> levels;
    DepthPlanner::toLevelSamples(levels, samples, DESCENT, ASCENT, false);
    // Gaps are measured between the sample times as given, so the second level is 1000 - 60 = 940
    // although the descent needs 133 s. A negative remainder becomes 0.
    EXPECT_EQ(levels, (std::vector<PlanSample>{{0, 40.0, gas(0)}, {940, 40.0, gas(0)}, {0, 20.0, gas(0)}}));
}

TEST_F(DepthPlannerTest, UnusableDepthsFromFilesDoNotBreakTheTravel)
{
    std::vector<PlanSample> samples;
    DepthPlanner::toRunTimeSamples(
        samples, {{60, 1e300, gas(0)}, {60, -1e300, gas(0)}, {60, 0.0 / 0.0, gas(0)}}, 1e9, 1e9, false);
    ASSERT_EQ(samples.size(), 3u);
    // Travel of 1, 2 and 1 s between the depths taken as 1e9, -1e9 and 0 m.
    EXPECT_EQ(samples[2].time, 184u);
}

TEST_F(DepthPlannerTest, SpeedsNotAboveZeroProduceNothing)
{
    struct Case
    {
        double descent;
        double ascent;
        const char* firstFailure;
    };
    // With both speeds bad only the descent is named, because the first failure ends the checking.
    // NaN fails too, since NaN > 0 is false.
    const Case cases[] = {
        {0.0, ASCENT, "descentSpeed > 0"},
        {-0.3, 0.0, "descentSpeed > 0"},
        {DESCENT, 0.0, "ascentSpeed > 0"},
        {0.0 / 0.0, ASCENT, "descentSpeed > 0"},
    };
    const std::vector<PlanSample> input{{1200, 30.0, gas(0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstFailure);
        for (const bool toRunTime : {true, false}) {
            ErrorLogCapture errors;
            std::vector<PlanSample> output;
            if (toRunTime) {
                DepthPlanner::toRunTimeSamples(output, input, c.descent, c.ascent, false);
            } else {
                DepthPlanner::toLevelSamples(output, input, c.descent, c.ascent, false);
            }
            EXPECT_TRUE(output.empty());
            const std::vector<std::string> lines = errors.lines();
            // One line from the inner check that failed and one from the VERIFY around both.
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[0].rfind(std::string("VERIFY(") + c.firstFailure + ") failed", 0), 0u)
                << lines[0];
            EXPECT_EQ(lines[1].rfind("VERIFY(VERIFY(descentSpeed > 0) && VERIFY(ascentSpeed > 0)) failed", 0),
                      0u)
                << lines[1];
        }
    }
}

} // namespace
