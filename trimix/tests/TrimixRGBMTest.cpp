/*
 * Checks the bubble model's reduction factors. setSurfaceInterval derives repetitive,
 * reverse-profile and multi-day components from the time at the surface and the previous dive's
 * depth, and update revises the reverse ones when the current dive goes deeper. Their weighted
 * sums become one factor per gas, which getFactor blends by half-time and gas mix. A state without
 * a relevant earlier dive must leave every factor at exactly 1.
 */
#include "trimix/TrimixRGBM.h"
#include "trimix/TrimixMixture.h"
#include "trimix/TrimixTissueSet.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int MINUTE = 60;

TEST(TrimixRGBMTest, TheResetStateGivesExactlyOneForEveryCompartmentAndGas)
{
    const TrimixRGBM rgbm;
    // Needs no init here: the constructor already loads the half-times that getFactor is given.
    const TrimixTissueSet tissues;
    const TrimixMixture gases[] = {{21, 0}, {18, 45}, {10, 70}, {50, 0}, {100, 0}};
    for (const TrimixMixture& gas : gases) {
        for (const TrimixTissue& tissue : tissues.tissuesM) {
            EXPECT_EQ(rgbm.getFactor(tissue.nitrogenM.getHalfTimeOn(), tissue.heliumM.getHalfTimeOn(), gas),
                      1.0);
        }
    }
    EXPECT_EQ(rgbm.maxDepthM, 1000.0);
    // update changes the object, so it runs on a copy. 200 m is no new maximum against the initial
    // 1000 m, hence false.
    EXPECT_FALSE(TrimixRGBM(rgbm).update(200));
}

TEST(TrimixRGBMTest, RepetitiveComponentsByInterval)
{
    const struct
    {
        int minutes;
        double n2;
        double he;
    } cases[] = {
        {20, 1 - 0.3 * std::exp(-100.0 / 1200), 0.77},
        {30, 0.7, 1 - 0.23 * std::exp(-100.0 / 150)},
        {120, 1 - 0.3 * std::exp(-8100.0 / 1200), 1 - 0.23 * std::exp(-10000.0 / 150)},
        {4319, 1 - 0.3 * std::exp(-(4289.0 * 4289) / 1200), 1},
    };
    for (const auto& c : cases) {
        TrimixRGBM rgbm;
        // The extra 59 seconds must be dropped, not rounded up to another minute.
        rgbm.setSurfaceInterval(c.minutes * MINUTE + 59, 30);
        EXPECT_EQ(rgbm.surfaceIntervalMinutesM, c.minutes) << "whole minutes";
        EXPECT_DOUBLE_EQ(rgbm.repetitiveN2M, c.n2) << c.minutes;
        EXPECT_DOUBLE_EQ(rgbm.repetitiveHeM, c.he) << c.minutes;
        EXPECT_EQ(rgbm.reverseN2M, 1.0) << "the previous depth itself is no reverse profile";
        // The other two components are 1 here, so their weights 0.35 and 0.2 count in full.
        EXPECT_DOUBLE_EQ(rgbm.factorN2M, 0.45 * rgbm.repetitiveN2M + 0.35 + 0.2);
        EXPECT_DOUBLE_EQ(rgbm.factorHeM, 0.45 * rgbm.repetitiveHeM + 0.35 + 0.2);
    }
}

TEST(TrimixRGBMTest, DiveDaysCountIntervalsOfTwelveToThirtySixHours)
{
    TrimixRGBM rgbm;
    rgbm.setSurfaceInterval(719 * MINUTE, 30);
    EXPECT_EQ(rgbm.diveDaysM, 0);
    rgbm.setSurfaceInterval(720 * MINUTE, 30);
    EXPECT_EQ(rgbm.diveDaysM, 1);
    // One minute short of 36 hours still counts as a further dive day; 2160 minutes starts the
    // count over.
    rgbm.setSurfaceInterval(2159 * MINUTE, 30);
    EXPECT_EQ(rgbm.diveDaysM, 2);
    EXPECT_DOUBLE_EQ(rgbm.multiDayN2M, 0.8 + 0.2 * std::exp(-2 / 7.0));
    EXPECT_DOUBLE_EQ(rgbm.multiDayHeM, 0.92 + 0.08 * std::exp(-1.0));
    rgbm.setSurfaceInterval(2160 * MINUTE, 30);
    EXPECT_EQ(rgbm.diveDaysM, 0);
    EXPECT_EQ(rgbm.multiDayN2M, 1.0);
}

TEST(TrimixRGBMTest, ThreeDaysAtTheSurfaceResetEverything)
{
    TrimixRGBM rgbm;
    // Raises the day count to 1 first, so that the following interval of 4320 minutes has
    // something to clear.
    rgbm.setSurfaceInterval(720 * MINUTE, 30);
    rgbm.setSurfaceInterval(4320 * MINUTE, 30);
    EXPECT_EQ(rgbm.previousMaxDepthM, 0.0);
    EXPECT_EQ(rgbm.maxDepthM, 1000.0);
    EXPECT_EQ(rgbm.diveDaysM, 0);
    EXPECT_EQ(rgbm.surfaceIntervalMinutesM, 0);
    EXPECT_EQ(rgbm.factorN2M, 1.0);
    EXPECT_EQ(rgbm.factorHeM, 1.0);
}

TEST(TrimixRGBMTest, OnlyANewMaximumBeyondThePreviousDiveLowersTheReverseComponents)
{
    TrimixRGBM rgbm;
    rgbm.setSurfaceInterval(60 * MINUTE, 30);
    const double factorN2 = rgbm.factorN2M;
    EXPECT_FALSE(rgbm.update(30)) << "30 m is the previous maximum";
    EXPECT_FALSE(rgbm.update(20));

    EXPECT_TRUE(rgbm.update(45));
    // The excess depth is 45 - 30 = 15 m, giving e of about 0.393 and a nitrogen component of
    // about 0.843.
    const double e = 1 - std::exp(-15.0 / 30);
    EXPECT_DOUBLE_EQ(rgbm.reverseN2M, 1 - 0.4 * e);
    EXPECT_DOUBLE_EQ(rgbm.reverseHeM, 1 - 0.32 * e * std::exp(-400.0 / 500));
    EXPECT_LT(rgbm.factorN2M, factorN2);

    const TrimixRGBM before = rgbm;
    EXPECT_FALSE(rgbm.update(40)) << "45 m stays the maximum";
    EXPECT_EQ(rgbm.reverseN2M, before.reverseN2M);
}

TEST(TrimixRGBMTest, NoPreviousDepthMeansNoReverseProfile)
{
    TrimixRGBM rgbm;
    rgbm.setSurfaceInterval(30 * MINUTE, 0);
    // A previous depth of 0 leaves the maximum at 1000 m, so no real depth can exceed it and
    // trigger a reverse penalty.
    EXPECT_EQ(rgbm.maxDepthM, 1000.0);
    EXPECT_FALSE(rgbm.update(80));
    EXPECT_EQ(rgbm.reverseN2M, 1.0);
    EXPECT_DOUBLE_EQ(rgbm.factorN2M, 0.45 * 0.7 + 0.35 + 0.2) << "the repetitive part still applies";
}

TEST(TrimixRGBMTest, FactorByHalfTimesAndGas)
{
    TrimixRGBM rgbm;
    rgbm.setSurfaceInterval(30 * MINUTE, 30);
    const double n2 = rgbm.factorN2M;
    const double he = rgbm.factorHeM;
    const TrimixMixture air(21, 0);
    const TrimixMixture trimix(21, 35);
    const TrimixMixture heliox(50, 50);
    const TrimixMixture oxygen(100, 0);

    // Compartment 0 (150 s / 56 s) and a slow compartment that gets no penalty.
    const double fN2 = n2 + (1 - n2) * 150 / 4800;
    const double fHe = he + (1 - he) * 56 / 1800;
    EXPECT_DOUBLE_EQ(rgbm.getFactor(150, 56, air), fN2);
    // The gas factors are weighted by adjusted helium 36 and nitrogen 44.
    EXPECT_DOUBLE_EQ(rgbm.getFactor(150, 56, trimix), (36 * fHe + 44 * fN2) / 80);
    EXPECT_DOUBLE_EQ(rgbm.getFactor(150, 56, heliox), fHe);
    EXPECT_DOUBLE_EQ(rgbm.getFactor(150, 56, oxygen), fN2) << "no inert gas takes the nitrogen factor";
    // 1811 s lies beyond the helium end point, so the factor has to be capped at 1 rather than
    // exceed it.
    EXPECT_EQ(rgbm.getFactor(4800, 1811, trimix), 1.0);
    EXPECT_DOUBLE_EQ(rgbm.getFactor(2400, 1800, trimix), (36 * 1.0 + 44 * (n2 + (1 - n2) * 0.5)) / 80);
}

} // namespace
