/*
 * Checks how the ascent object moves a diver toward a target depth, one second per step, and where
 * it holds him. The tissue set is never stepped, so its ceiling is 0 until a test writes ceilingM,
 * which isolates the stop logic from the gas model. The tests cover the speeds, the deep stops
 * halfway to the ceiling, the 180-second stop at 3 m, and the waiting depth below a ceiling. Most
 * expectations are exact, because stops and targets are set to their depth rather than approached
 * by summing steps.
 */
#include "trimix/TrimixAscent.h"
#include "trimix/TrimixTissueSet.h"

#include <gtest/gtest.h>

namespace {

// Drives the ascent object against a tissue set whose ceiling the test sets by hand.
struct AscentTest : testing::Test
{
    TrimixTissueSet tissues;
    TrimixAscent ascent;

    // Steps toward the target until it is reached; returns the number of steps taken.
    int travel(double targetP, int limitP = 100000)
    {
        int steps = 0;
        while (steps < limitP) {
            // Counted before the step, so the one that arrives and returns false is included.
            ++steps;
            if (!ascent.step(tissues, targetP, 1)) {
                break;
            }
        }
        return steps;
    }
};

TEST_F(AscentTest, ANewObjectIsResetWithTheSlowSpeedsAndTheArmed180SecondStop)
{
    EXPECT_TRUE(ascent.stop180OnM);
    // 1/6 m/s is 10 m/min.
    EXPECT_DOUBLE_EQ(ascent.descentSpeedM, 1.0 / 6);
    EXPECT_DOUBLE_EQ(ascent.ascentSpeedM, 1.0 / 6);
    EXPECT_EQ(ascent.lastStopDepthM, 3.0);
    EXPECT_EQ(ascent.depthM, 0);
    EXPECT_EQ(ascent.stop180RemainingM, 180);
    EXPECT_EQ(ascent.deepStopLimitM, 1000.0);
    ascent.setStop180(false);
    EXPECT_EQ(ascent.stop180RemainingM, 0);
    ascent.setStop180(false);
    // reset refills the 180 seconds only while the stop is switched on.
    ascent.reset();
    EXPECT_EQ(ascent.stop180RemainingM, 0) << "a switched-off stop stays off on reset";
    ascent.setStop180(true);
    EXPECT_EQ(ascent.stop180RemainingM, 180);
}

TEST_F(AscentTest, DescendingPastTheTargetStopsExactlyThere)
{
    ascent.setDescentSpeed(2.0 / 3);
    // One second at 2/3 m/s would reach 0.67 m, so the depth is cut to the target. The next step
    // would reach 1.17 m and is cut to 1 m.
    EXPECT_FALSE(ascent.step(tissues, 0.5, 1));
    EXPECT_EQ(ascent.depthM, 0.5);
    EXPECT_FALSE(ascent.step(tissues, 1, 1));
    EXPECT_EQ(ascent.depthM, 1);
    EXPECT_TRUE(ascent.step(tissues, 30, 1));
    EXPECT_DOUBLE_EQ(ascent.depthM, 1 + 2.0 / 3);
    EXPECT_EQ(ascent.maxDepthM, ascent.depthM);
}

TEST_F(AscentTest, ThirtyMetresWithoutCeilingMakeOneDeepStopAndThe180SecondStop)
{
    // 30 m divided by 1/6 m/s is 180 steps; the tolerance of one allows for rounding in the summed
    // depth.
    EXPECT_NEAR(travel(30), 180, 1) << "30 m at 1/6 m/s";
    EXPECT_EQ(ascent.depthM, 30);
    EXPECT_EQ(ascent.maxDepthM, 30);
    EXPECT_EQ(ascent.deepStopDepthM, 15) << "halfway between 30 m and no ceiling";
    EXPECT_EQ(ascent.deepStopRemainingM, 60);

    int atDeepStop = 0, at15 = 0, at3 = 0, steps = 0;
    bool onTheWay = true;
    double previous = ascent.depthM;
    // The step limit keeps a diver who never surfaces from hanging the test.
    while (onTheWay && steps < 10000) {
        onTheWay = ascent.step(tissues, 0, 1);
        ++steps;
        EXPECT_LE(previous - ascent.depthM, 1.0 / 6 + 1e-12) << "never faster than 10 m/min";
        previous = ascent.depthM;
        // Adds 1 for each second at the stop. The arriving second already counts toward the 60,
        // which is why the count at 15 m is 60 and not 61.
        atDeepStop += ascent.atDeepStopM;
        at15 += ascent.depthM == 15;
        at3 += ascent.depthM == 3;
    }
    EXPECT_FALSE(onTheWay);
    EXPECT_EQ(ascent.depthM, 0);
    EXPECT_EQ(atDeepStop, 60);
    EXPECT_EQ(at15, 60);
    EXPECT_EQ(ascent.deepStopCountM, 1);
    EXPECT_EQ(at3, 180);
    EXPECT_EQ(ascent.stop180RemainingM, 0);
}

TEST_F(AscentTest, ADiveShallowerThanTenMetresHasNo180SecondStop)
{
    travel(9.9);
    const int steps = travel(0);
    // 9.9 m takes 59.4 s, so the 60th step surfaces. The 180 seconds remain unspent because the
    // stop never began.
    EXPECT_EQ(steps, 60) << "9.9 m at 1/6 m/s, no stop";
    EXPECT_EQ(ascent.stop180RemainingM, 180);
}

TEST_F(AscentTest, TheDiverWaitsAtTheCeilingPlusMarginOrAtTheLastStop)
{
    travel(8);
    // The margin is 0.6 m: 4.5 + 0.6 gives 5.1 m. The 2.9 m up from 8 m take 18 steps, so 100
    // leave ample time to wait.
    tissues.ceilingM = 4.5;
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(ascent.step(tissues, 0, 1));
    }
    EXPECT_DOUBLE_EQ(ascent.depthM, 5.1);

    // Ceiling plus margin would be 1.6 m, shallower than the last stop, so the deeper 3 m wins.
    tissues.ceilingM = 1;
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(ascent.step(tissues, 0, 1));
    }
    EXPECT_EQ(ascent.depthM, 3) << "not at 1.6 m";

    tissues.ceilingM = 6;
    // This single step covers 3.6 m, so a ceiling below the diver is not subject to the descent
    // speed.
    EXPECT_TRUE(ascent.step(tissues, 0, 1));
    EXPECT_DOUBLE_EQ(ascent.depthM, 6.6) << "sent down to a ceiling that lies deeper";

    ascent.setLastStopDepth(6);
    tissues.ceilingM = 2;
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(ascent.step(tissues, 0, 1));
    }
    EXPECT_EQ(ascent.depthM, 6) << "the last stop depth, not 2.6 m";
}

TEST_F(AscentTest, DeepStopTimesGrowWithTheCountAndBeyond75Metres)
{
    ascent.setDescentSpeed(2.0 / 3);
    travel(100);
    EXPECT_EQ(ascent.deepStopDepthM, 50);
    EXPECT_EQ(ascent.deepStopRemainingM, 60 + 66) << "trunc(25 x 60 / 22.5) s for the 25 m beyond 75 m";

    // With a ceiling each completed stop is followed by one halfway to the ceiling.
    tissues.ceilingM = 12;
    // The base time is 60 s for the first stop, 120 s for the second and third and 180 s for the
    // fourth. The 66 s depend on the maximum depth of 100 m and so stay the same throughout.
    const int expected[] = {60 + 66, 120 + 66, 120 + 66, 180 + 66};
    double lastDepth = 100;
    int stops = 0;
    for (int second = 0; second < 3000; ++second) {
        ASSERT_TRUE(ascent.step(tissues, 0, 1));
        // A changed depth tells a new stop from further seconds at the same one.
        if (ascent.atDeepStopM && ascent.depthM != lastDepth) {
            // First second at a new deep stop: it had its full time before this step.
            ASSERT_LT(stops, 4);
            EXPECT_EQ(ascent.deepStopRemainingM + 1, expected[stops]) << "deep stop " << stops;
            EXPECT_LT(ascent.depthM, lastDepth);
            lastDepth = ascent.depthM;
            ++stops;
        }
    }
    // 55.9 m (the ceiling moved the first one deeper), 33.95 m, 22.98 m, 17.49 m; then the
    // remaining distance is under 10 m and the diver waits below the ceiling.
    EXPECT_EQ(stops, 4);
    // The ceiling of 12 m plus the 0.6 m margin.
    EXPECT_DOUBLE_EQ(ascent.depthM, 12.6);
    EXPECT_EQ(ascent.deepStopCountM, 4);
}

TEST_F(AscentTest, GoingBackDownTenMetresClearsTheDeepStops)
{
    travel(30);
    while (ascent.deepStopCountM == 0) {
        ascent.step(tissues, 0, 1);
    }
    // The first stop was at 15 m, and 10 m below it is the depth that starts the deep stops
    // afresh.
    EXPECT_EQ(ascent.deepStopLimitM, 25);
    travel(12);
    EXPECT_EQ(ascent.deepStopLimitM, 22) << "the shallowest depth since the stop plus 10 m";
    ascent.setDescentSpeed(0.5);
    travel(21);
    EXPECT_EQ(ascent.deepStopCountM, 1) << "21 m is less than 10 m below 12 m";
    // Reaching the limit of 22 m exactly is enough to clear the count.
    travel(22);
    EXPECT_EQ(ascent.deepStopCountM, 0);
    EXPECT_EQ(ascent.deepStopDepthM, 11) << "a fresh candidate halfway up from 22 m";
    EXPECT_EQ(ascent.deepStopRemainingM, 60);
}

} // namespace
