/*
 * Checks rounding to a power of ten, clamping and the conversion of doubles to int, mostly with
 * tables of values and results. The cases concentrate on inputs that plain arithmetic or a cast
 * would handle differently or leave undefined: halves, negative zero, NaN, infinity, swapped
 * bounds and values beyond the int range.
 */
#include "toolkit/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Halvex::SwToolkit;

TEST(RoundToTest, HalvesAwayFromZeroAtAnyPowerOfTen)
{
    struct Case
    {
        double value;
        // The power of ten to round to: with 2, 1250 is 12.5 hundreds and becomes 1300; with -2,
        // 0.125 becomes 0.13.
        int e;
        double expected;
    };
    const Case cases[] = {
        {2.5, 0, 3.0},     {-2.5, 0, -3.0},       {2.4999, 0, 2.0},      {0.88339, -2, 0.88},
        {82.021, 0, 82.0}, {1250.0, 2, 1300.0},   {1249.0, 2, 1200.0},   {-1250.0, 2, -1300.0},
        {0.125, -2, 0.13}, {-0.125, -2, -0.13},   {12.0, 0, 12.0},       {0.4, 0, 0.0},
        {4.5, -9, 4.5},    {123456789.0, 9, 0.0}, {987654321.0, 9, 1e9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " e=" << c.e);
        // Compares within a few units in the last place, since a result such as 0.88 has no exact
        // binary form.
        EXPECT_DOUBLE_EQ(RoundTo(c.value, c.e), c.expected);
    }
}

TEST(RoundToTest, NegativeZeroComesBackAsZero)
{
    const double rounded = RoundTo(-0.0, 0);
    EXPECT_EQ(rounded, 0.0);
    // 0.0 and -0.0 compare equal, so the check above cannot tell them apart; the sign bit can.
    EXPECT_FALSE(std::signbit(rounded));
    EXPECT_FALSE(std::signbit(RoundTo(-0.4, 0))); // the sign goes with the value, and 0 has none
}

TEST(RoundToTest, ValuesWithoutAnIntegerQuotientComeBackUnchanged)
{
    EXPECT_TRUE(std::isnan(RoundTo(std::numeric_limits<double>::quiet_NaN(), 0)));
    EXPECT_EQ(RoundTo(std::numeric_limits<double>::infinity(), -2), std::numeric_limits<double>::infinity());
    // 1e300 is far beyond the built-in integer types, so it is returned as it came.
    EXPECT_EQ(RoundTo(-1e300, 0), -1e300);
}

TEST(ClampTest, MinIsTestedFirst)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double value, min, max, expected;
    };
    // With bounds 10 and 0, 5 is below min and gives 10, while 15 passes that test and then
    // exceeds max, giving 0. NaN gives min, although value < min and value > max are both false
    // for it.
    const Case cases[] = {
        {5.0, 0.0, 10.0, 5.0},   {-1.0, 0.0, 10.0, 0.0}, {11.0, 0.0, 10.0, 10.0}, {0.0, 0.0, 10.0, 0.0},
        {10.0, 0.0, 10.0, 10.0}, {5.0, 10.0, 0.0, 10.0}, {15.0, 10.0, 0.0, 0.0},  {nan, 3.0, 6.0, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(clamp(c.value, c.min, c.max), c.expected);
    }
}

TEST(ClampTest, IntsCompareAsUnsigned)
{
    EXPECT_EQ(clamp(-1, 100, 360), 360u); // -1 is 4294967295
    EXPECT_EQ(clamp(50, 100, 360), 100u);
    EXPECT_EQ(clamp(200, 100, 360), 200u);
    EXPECT_EQ(clamp(200u, 100u, 360u), 200u);
    EXPECT_EQ(clamp(5u, 10u, 0u), 10u);
}

TEST(WholeNumberTest, TruncatesTowardZeroAndSaturates)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    struct Case
    {
        double value;
        int expected;
    };
    // The fraction is dropped, so -7.9 gives -7 and not -8. A plain cast is undefined for NaN and
    // for 1e12, which here give 0 and the largest int.
    const Case cases[] = {{7.9, 7},
                          {-7.9, -7},
                          {0.0, 0},
                          {1e12, most},
                          {-1e12, least},
                          {2147483647.0, most},
                          {-2147483648.0, least},
                          {nan, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toWholeNumber(c.value), c.expected);
    }
}

// Shown in whole units, a quantity is the nearest whole number, halves away from zero, never the whole
// units below it: 232 bar is 3364.88 psi and reads 3365.
TEST(WholeNumberTest, NearestRoundsHalvesAwayFromZeroAndSaturates)
{
    struct Case
    {
        double value;
        int expected;
    };
    // -2.5 gives -3, where dropping the fraction would give -2.
    const Case cases[] = {{3364.88, 3365},
                          {2900.75, 2901},
                          {2.5, 3},
                          {-2.5, -3},
                          {2.4999, 2},
                          {0.0, 0},
                          {1e12, std::numeric_limits<int>::max()},
                          {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(nearestWhole(c.value), c.expected);
    }
}
