/*
 * Checks the gas arithmetic that the rest of the model rests on: adjusted percentages, partial
 * pressures, equivalent narcotic and maximum operating depths, and the helium share. It also fixes
 * the rules for changing a gas, namely which setter lowers the other component, and when a
 * reference gas gives way to the breathed one. The change mark and the altitude factor travel
 * differently through assignment and setGas, and the last test pins that down.
 */
#include "trimix/TrimixMixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Percentages from 1 to 99 count one higher, while 0 and 100 stay, so an absent gas adds no
// pressure and pure oxygen does not exceed 100.
TEST(TrimixMixtureTest, AdjustedPercentCountsOneMoreBetweenTheEnds)
{
    const struct
    {
        int percent;
        int adjusted;
    } cases[] = {{0, 0}, {1, 2}, {21, 22}, {35, 36}, {99, 100}, {100, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(TrimixMixture::adjustPercent(c.percent), c.adjusted) << c.percent;
    }
}

TEST(TrimixMixtureTest, PartialPressuresEndAndModAtDepth)
{
    struct Case
    {
        int oxygen;
        int helium;
        double altitude;
        double depth;
        // Pressures are in mbar, as percent times metres of water with 10 m for the surface: air
        // at 30 m gives 22 x 40 = 880 for oxygen and 79 x 40 = 3160 for nitrogen.
        double ppO2, pN2, pHe, end;
    };
    // About 0.829, the surface pressure at 1500 m relative to sea level.
    const double a1500 = std::exp(-0.000125 * 1500);
    const Case cases[] = {
        // Air at the surface: the oxygen counts as 22 %, the nitrogen unadjusted.
        {21, 0, 0, 0, 220, 790, 0, 0},
        {21, 0, 0, 30, 880, 3160, 0, 30},
        // Nitrox: END equals the depth because the narcotic sum is capped at 100.
        {32, 0, 0, 30, 1320, 2720, 0, 30},
        // Trimix 18/45 at 60 m: adjusted oxygen 19, nitrogen 37, END = 70 x 56 x 0.01 - 10.
        {18, 45, 0, 60, 1330, 2590, 3220, 29.2},
        // Trimix 21/35 at 40 m: END = 50 x 66 x 0.01 - 10.
        {21, 35, 0, 40, 1100, 2200, 1800, 23},
        // The altitude scales the surface term of the inert gases only.
        {21, 35, 1500, 40, 1100, 44 * (10 * a1500 + 40), 36 * (10 * a1500 + 40), 23},
        // Pure oxygen: no inert gas, END = depth.
        {100, 0, 0, 6, 1600, 0, 0, 6},
    };
    for (const Case& c : cases) {
        TrimixMixture gas(c.oxygen, c.helium);
        // Needed before getPN2 and getPHe, which scale the surface term by this factor.
        gas.setAltitude(c.altitude);
        SCOPED_TRACE(testing::Message()
                     << c.oxygen << "/" << c.helium << " at " << c.depth << " m, altitude " << c.altitude);
        EXPECT_DOUBLE_EQ(gas.getPPO2(c.depth), c.ppO2);
        EXPECT_DOUBLE_EQ(gas.getPN2(c.depth), c.pN2);
        EXPECT_DOUBLE_EQ(gas.getPHe(c.depth), c.pHe);
        // END takes adjusted oxygen plus nitrogen as narcotic: for air 22 + 79 = 101, capped at
        // 100, so 40 x 100 x 0.01 - 10 gives back 30 m.
        EXPECT_NEAR(gas.getEND(c.depth), c.end, 1e-12);
    }
}

TEST(TrimixMixtureTest, ModDividesByTheAdjustedOxygen)
{
    // The inverse of getPPO2: 1400 / 33 - 10 is about 32.4 m. No altitude is set, since the oxygen
    // side does not use it.
    EXPECT_DOUBLE_EQ(TrimixMixture(32, 0).getMOD(1400), 1400.0 / 33 - 10);
    EXPECT_DOUBLE_EQ(TrimixMixture(21, 0).getMOD(1400), 1400.0 / 22 - 10);
    EXPECT_DOUBLE_EQ(TrimixMixture(100, 0).getMOD(1600), 6);
}

TEST(TrimixMixtureTest, AltitudeFactorFollowsTheSurfacePressure)
{
    TrimixMixture gas;
    EXPECT_EQ(gas.getAltitudeFactor(), 0.0);
    gas.setAltitude(0);
    EXPECT_EQ(gas.getAltitudeFactor(), 1.0);
    gas.setAltitude(3000);
    // 0.000125 x 3000 = 0.375.
    EXPECT_DOUBLE_EQ(gas.getAltitudeFactor(), std::exp(-0.375));
}

TEST(TrimixMixtureTest, SettingOneGasLowersTheOther)
{
    struct Case
    {
        int oxygen, helium;
        bool setsOxygen;
        int value;
        int expectedOxygen, expectedHelium;
    };
    // The other gas drops only as far as the sum requires: 21/40 set to 50 % oxygen totals 90 and
    // keeps its helium, whereas 21/60 would total 110 and falls to 50.
    const Case cases[] = {
        {21, 40, true, 50, 50, 40}, {21, 60, true, 50, 50, 50},  {40, 20, false, 70, 30, 70},
        {21, 0, false, 92, 8, 92},  {10, 90, true, 100, 100, 0}, {21, 35, true, 8, 8, 35},
    };
    for (const Case& c : cases) {
        TrimixMixture gas(c.oxygen, c.helium);
        if (c.setsOxygen) {
            gas.setOxygen(c.value);
        } else {
            gas.setHelium(c.value);
        }
        EXPECT_EQ(gas.getOxygen(), c.expectedOxygen) << c.oxygen << "/" << c.helium << " set " << c.value;
        EXPECT_EQ(gas.getHelium(), c.expectedHelium) << c.oxygen << "/" << c.helium << " set " << c.value;
    }
}

TEST(TrimixMixtureTest, SetDoesNotCheckTheSum)
{
    TrimixMixture gas;
    // Both values are stored as given even though they total 110; only setOxygen and setHelium
    // adjust the other gas.
    gas.set(50, 60);
    EXPECT_EQ(gas.getOxygen(), 50);
    EXPECT_EQ(gas.getHelium(), 60);
}

TEST(TrimixMixtureTest, HeliumShareOfTheInertGas)
{
    EXPECT_EQ(TrimixMixture(21, 0).getHeliumShare(), 0.0);
    EXPECT_EQ(TrimixMixture(50, 50).getHeliumShare(), 1.0);
    // With no inert gas the share is -1, below the 0 of any helium-free mix. That ordering lets
    // air replace pure oxygen as the reference, but never the reverse.
    EXPECT_EQ(TrimixMixture(100, 0).getHeliumShare(), -1.0);
    // Helium counts as 36 and nitrogen is 44, so the share is 36 / 80 = 0.45.
    EXPECT_DOUBLE_EQ(TrimixMixture(21, 35).getHeliumShare(), 36.0 / 80);
}

TEST(TrimixMixtureTest, ReferenceGasUpdatesOnlyForMoreHeliumOrAMark)
{
    struct Case
    {
        int refOxygen, refHelium;
        int oxygen, helium;
        bool expected;
    };
    const Case cases[] = {
        {21, 0, 18, 45, true},   // more helium
        {18, 45, 50, 0, false},  // leaner gas keeps the reference
        {18, 45, 18, 45, false}, // equal share
        {21, 0, 100, 0, false},  // oxygen has no inert gas at all
        {100, 0, 21, 0, true},
    };
    for (const Case& c : cases) {
        TrimixMixture reference(c.refOxygen, c.refHelium);
        EXPECT_EQ(reference.needsUpdate(TrimixMixture(c.oxygen, c.helium)), c.expected)
            << c.refOxygen << "/" << c.refHelium << " breathing " << c.oxygen << "/" << c.helium;
    }

    TrimixMixture reference(18, 45);
    reference.markChanged();
    // 50/0 holds less helium than 18/45, so only the mark can make this true.
    EXPECT_TRUE(reference.needsUpdate(TrimixMixture(50, 0)));
    EXPECT_FALSE(reference.needsUpdate(TrimixMixture(50, 0))) << "the mark is consumed";
}

TEST(TrimixMixtureTest, AssignmentCopiesTheGasButNotTheMark)
{
    TrimixMixture source(18, 45);
    source.setAltitude(1500);
    source.markChanged();
    TrimixMixture target(21, 0);
    target = source;
    EXPECT_EQ(target.getOxygen(), 18);
    EXPECT_EQ(target.getHelium(), 45);
    EXPECT_EQ(target.getAltitudeFactor(), source.getAltitudeFactor());
    EXPECT_FALSE(target.isChanged());

    TrimixMixture marked;
    marked.markChanged();
    // Assignment leaves the target's own mark standing, just as it does not bring over the
    // source's.
    marked = TrimixMixture(21, 0);
    EXPECT_TRUE(marked.isChanged());

    TrimixMixture withGas;
    withGas.setAltitude(0);
    withGas.setGas(source);
    EXPECT_EQ(withGas.getHelium(), 45);
    // The source carries the factor for 1500 m, so a value of 1.0 shows that only the percentages
    // were taken.
    EXPECT_EQ(withGas.getAltitudeFactor(), 1.0) << "setGas keeps the altitude";
}

} // namespace
