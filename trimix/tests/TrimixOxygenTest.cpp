/*
 * Checks how oxygen exposure builds up and fades. add picks a dose row from the partial pressure
 * and scales its per-minute rates by the seconds given; surfaceDecay reduces both doses again at
 * the surface. getMax reports whichever dose is higher.
 */
#include "trimix/TrimixOxygen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(TrimixOxygenTest, DoseRowsByWholeTenthsOfABar)
{
    // ppO2 as passed to add (the breathed value minus 5 mbar), and the per-minute rates of its row;
    // every row of the dose table once, then values past the int range either way and no number at
    // all, which must never pick a row outside the table.
    const struct
    {
        double ppO2;
        double cnsPerMinute;
        double otuPerMinute;
    } cases[] = {
        {-150, 0, 0},        {0, 0, 0},          {499.99, 0, 0},       {500, 0.14, 0.09},
        {599.9, 0.14, 0.09}, {600, 0.18, 0.16},  {750, 0.22, 0.22},    {899.9, 0.28, 0.28},
        {900, 0.33, 0.33},   {1000, 0.42, 0.39}, {1150, 0.47, 0.44},   {1299.9, 0.55, 0.49},
        {1395, 0.67, 0.54},  {1400, 0.83, 0.59}, {1500, 2.22, 0.64},   {1599.99, 2.22, 0.64},
        {1600, 20, 0.67},    {3000, 20, 0.67},   {0.5, 0, 0},          {1599.9999999, 2.22, 0.64},
        {1e300, 20, 0.67},   {-1e300, 0, 0},     {INFINITY, 20, 0.67}, {-INFINITY, 0, 0},
        {NAN, 0, 0},
    };
    for (const auto& c : cases) {
        TrimixOxygen oxygen;
        // Sixty seconds make the accumulated dose equal the row's per-minute rate. Rows start at
        // whole hundreds of mbar, so 599.9 still takes the row of 500.
        oxygen.add(60, c.ppO2);
        EXPECT_NEAR(oxygen.cnsM, c.cnsPerMinute, 1e-12) << c.ppO2;
        EXPECT_NEAR(oxygen.otuM, c.otuPerMinute, 1e-12) << c.ppO2;
    }
}

TEST(TrimixOxygenTest, FortyFiveMinutesJustBelowTheTopRowNearlyReachTheLimit)
{
    TrimixOxygen oxygen;
    for (int i = 0; i < 45; ++i) {
        oxygen.add(60, 1550);
    }
    // 45 x 2.22 = 99.9, well above the 28.8 OTU, so getMax returns the CNS dose.
    EXPECT_NEAR(oxygen.cnsM, 99.9, 1e-9);
    EXPECT_NEAR(oxygen.otuM, 45 * 0.64, 1e-9);
    EXPECT_DOUBLE_EQ(oxygen.getMax(), oxygen.cnsM);
}

TEST(TrimixOxygenTest, TheTopRowAddsAThirdPercentPerSecond)
{
    TrimixOxygen oxygen;
    oxygen.add(1, 1600);
    // 20 % per minute is 20 / 60 in one second.
    EXPECT_DOUBLE_EQ(oxygen.cnsM, 1.0 / 3);
    oxygen.add(2, 1600);
    EXPECT_DOUBLE_EQ(oxygen.cnsM, 1.0);
}

TEST(TrimixOxygenTest, SurfaceDecayHalvesCnsAndRemovesOtuLinearly)
{
    TrimixOxygen oxygen;
    oxygen.cnsM = 80;
    oxygen.otuM = 100;
    // 4500 s is the CNS half-time, so 80 becomes 40. OTU loses 1 per 1080 s, here about 4.17.
    oxygen.surfaceDecay(4500);
    EXPECT_DOUBLE_EQ(oxygen.cnsM, 40);
    EXPECT_DOUBLE_EQ(oxygen.otuM, 100 - 4500 / 1080.0);

    oxygen.otuM = 100;
    for (int i = 0; i < 99; ++i) {
        oxygen.surfaceDecay(1080);
    }
    EXPECT_NEAR(oxygen.otuM, 1, 1e-9);
    // One OTU is left and five would be removed, so the result is held at 0.
    oxygen.surfaceDecay(1080 * 5);
    EXPECT_EQ(oxygen.otuM, 0) << "never below zero";
    EXPECT_GT(oxygen.cnsM, 0) << "CNS only approaches zero";
}

TEST(TrimixOxygenTest, ClearAndMax)
{
    TrimixOxygen oxygen;
    oxygen.cnsM = 3;
    oxygen.otuM = 7;
    EXPECT_EQ(oxygen.getMax(), 7);
    oxygen.clear();
    EXPECT_EQ(oxygen.cnsM, 0);
    EXPECT_EQ(oxygen.otuM, 0);
}

} // namespace
