/*
 * Checks the conversion between one depth per second and a short list of samples. A depth series
 * goes in with the time of its first entry and is reduced to the points where its line bends; gas
 * changes are then merged in, on a corner or as an extra point between two. The last test goes the
 * other way and fills in the seconds between samples.
 */
#include "core/plan/DepthSampler.h"
#include "core/plan/DivePlan.h"
#include "testsupport/ErrorLogCapture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Halvex::Diving;
using Halvex::TestSupport::ErrorLogCapture;

namespace {

// 0.3 m/s down to 30 m at second 100, 30 m until 1300, 0.15 m/s up to the surface at 1500.
std::vector<double> squareDive()
{
    std::vector<double> depths;
    // Both ends count, so there are 1501 depths and the index is the second.
    for (int t = 0; t <= 1500; ++t) {
        depths.push_back(t <= 100 ? 0.3 * t : t <= 1300 ? 30.0 : 30.0 - 0.15 * (t - 1300));
    }
    return depths;
}

std::vector<std::uint32_t> times(const std::vector<ProfileSample>& samplesP)
{
    std::vector<std::uint32_t> result;
    for (const ProfileSample& sample : samplesP) {
        result.push_back(sample.time);
    }
    return result;
}

class DepthSamplerTest : public ::testing::Test
{
protected:
    DivePlan plan{"Plan", std::vector<PlannerMixture>(8, DivePlan::getDefaultMixture()), 0};
    // The plan is filled with copies of one mixture, so the address of its element, not the
    // contents, tells one gas from another.
    const PlannerMixture* gas(std::uint32_t indexP) const { return &plan.getMixtures()[indexP]; }
};

TEST(DepthSamplerSimplifyTest, Interpolate)
{
    EXPECT_EQ(DepthSampler::interpolate(30, 0, 0.0, 60, 30.0), 15.0);
    EXPECT_EQ(DepthSampler::interpolate(110, 100, 30.0, 120, 20.0), 25.0);
    EXPECT_EQ(DepthSampler::interpolate(100, 100, 30.0, 120, 20.0), 30.0);
}

TEST(DepthSamplerSimplifyTest, KeepsTheCorners)
{
    std::vector<double> rising;
    for (int t = 0; t <= 200; ++t) {
        rising.push_back(0.3 * t);
    }
    // Depths 0 to 9 lie on one line and second 4 is the first to miss it. The level stretch ends
    // at 6, its last second. The line back to 3 reaches second 8, so 9 is the first off it, and 10
    // stays as the end.
    std::vector<double> steps{0, 3, 6, 9, 9, 9, 9, 6, 3, 3, 3};
    struct Case
    {
        const char* name;
        std::vector<double> depths;
        std::uint32_t startTime;
        std::vector<std::uint32_t> corners;
    };
    const Case cases[] = {
        {"empty", {}, 0, {}},
        {"one depth", {5.0}, 40, {40}},
        {"two depths", {5.0, 6.0}, 0, {0, 1}},
        {"straight descent", rising, 0, {0, 200}},
        {"square dive", squareDive(), 0, {0, 101, 1300, 1500}},
        {"square dive later", squareDive(), 1000, {1000, 1101, 2300, 2500}},
        // leaving a flat stretch its last second is the corner, otherwise the first second off the line
        {"steps", steps, 0, {0, 4, 6, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ProfileSample> corners;
        DepthSampler::simplify(corners, c.depths, c.startTime);
        EXPECT_EQ(times(corners), c.corners);
        for (const ProfileSample& corner : corners) {
            // Corner times are absolute but depths are indexed from zero: with start time 1000,
            // the corner at 1101 must carry depths[101].
            EXPECT_EQ(corner.depth, c.depths[corner.time - c.startTime]);
        }
    }
}

TEST_F(DepthSamplerTest, GasChangesAtAndBetweenCorners)
{
    struct Case
    {
        const char* name;
        std::vector<GasChange> changes;
        const PlannerMixture* start;
        std::vector<PlanSample> expected;
    };
    // A change on a corner adds no sample and only alters the gas from there on. One between
    // corners adds a sample on the line: 30 - 0.15 * 100 = 15 m at 1400, 30 - 0.15 * 160 = 6 m at
    // 1460. One at 1600, past the last corner, leaves no trace.
    const Case cases[] = {
        {"no changes",
         {},
         gas(0),
         {{0, 0, gas(0)}, {101, 30, gas(0)}, {1300, 30, gas(0)}, {1500, 0, gas(0)}}},
        {"at a corner",
         {{gas(1), 1300}},
         gas(0),
         {{0, 0, gas(0)}, {101, 30, gas(0)}, {1300, 30, gas(1)}, {1500, 0, gas(1)}}},
        {"between corners",
         {{gas(1), 1400}},
         gas(0),
         {{0, 0, gas(0)}, {101, 30, gas(0)}, {1300, 30, gas(0)}, {1400, 15, gas(1)}, {1500, 0, gas(1)}}},
        {"two between the same corners",
         {{gas(1), 1400}, {gas(2), 1460}},
         gas(0),
         {{0, 0, gas(0)},
          {101, 30, gas(0)},
          {1300, 30, gas(0)},
          {1400, 15, gas(1)},
          {1460, 6, gas(2)},
          {1500, 0, gas(2)}}},
        {"first change supplies the start gas",
         {{gas(3), 0}, {gas(1), 1300}},
         nullptr,
         {{0, 0, gas(3)}, {101, 30, gas(3)}, {1300, 30, gas(1)}, {1500, 0, gas(1)}}},
        {"after the last corner",
         {{gas(1), 1600}},
         gas(0),
         {{0, 0, gas(0)}, {101, 30, gas(0)}, {1300, 30, gas(0)}, {1500, 0, gas(0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PlanSample> samples;
        DepthSampler::applyGasChanges(samples, squareDive(), c.changes, c.start, 0);
        EXPECT_EQ(samples, c.expected);
    }
}

TEST_F(DepthSamplerTest, ChangeBeforeTheSeriesOnlySetsTheGas)
{
    std::vector<PlanSample> samples;
    // The depths cover seconds 10 to 13. The change at 5 replaces the start gas without adding a
    // sample, so gas 0 never appears.
    DepthSampler::applyGasChanges(samples, {30.0, 30.0, 27.0, 24.0}, {{gas(1), 5}}, gas(0), 10);
    EXPECT_EQ(samples, (std::vector<PlanSample>{{10, 30, gas(1)}, {12, 27, gas(1)}, {13, 24, gas(1)}}));
}

TEST_F(DepthSamplerTest, NoGasAtAllProducesNothing)
{
    ErrorLogCapture errors;
    std::vector<PlanSample> samples;
    DepthSampler::applyGasChanges(samples, squareDive(), {}, nullptr, 0);
    EXPECT_TRUE(samples.empty());
    const std::vector<std::string> lines = errors.lines();
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 matches only at the start of the line, so the rest of
    // the message is left open.
    EXPECT_EQ(lines[0].rfind("VERIFY(gasChanges.size() || startMix) failed", 0), 0u) << lines[0];
}

TEST_F(DepthSamplerTest, SecondDepthsBetweenSamples)
{
    std::vector<double> depths;
    DepthSampler::toSecondDepths(depths, {{0, 0.0, gas(0)}, {60, 30.0, gas(0)}});
    ASSERT_EQ(depths.size(), 61u);
    for (std::size_t t = 0; t < depths.size(); ++t) {
        EXPECT_DOUBLE_EQ(depths[t], 0.5 * t);
    }

    struct Case
    {
        const char* name;
        std::vector<PlanSample> samples;
        std::vector<double> expected;
    };
    // The first entry belongs to the first sample's time, so 100 to 104 gives five depths with no
    // padding in front. In the last row a sample not later than its predecessor takes over that
    // entry: 6 replaces 3, 9 replaces 6, and only the step from 8 to 9 adds one.
    const Case cases[] = {
        {"empty", {}, {}},
        {"one sample", {{100, 12.0, gas(0)}}, {12.0}},
        {"starting later",
         {{100, 12.0, gas(0)}, {102, 14.0, gas(0)}, {104, 14.0, gas(0)}},
         {12, 13, 14, 14, 14}},
        {"times not increasing",
         {{10, 3.0, gas(0)}, {10, 6.0, gas(0)}, {8, 9.0, gas(0)}, {9, 12.0, gas(0)}},
         {9.0, 12.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> result;
        DepthSampler::toSecondDepths(result, c.samples);
        EXPECT_EQ(result, c.expected);
    }
}

} // namespace
