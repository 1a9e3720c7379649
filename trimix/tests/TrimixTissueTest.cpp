/*
 * Tests a single tissue compartment and its nitrogen and helium sub-tissues against formulas
 * written out in the tests. A sub-tissue moves its tension exponentially toward the inspired
 * pressure, using cached step factors where they exist. The tissue adds the two tensions and
 * derives M-value, ceiling, load and no-decompression time from the sum. Parameters, init and
 * recompute must come before the M-value means anything, and the helper that builds a compartment
 * keeps to that order. Several tests then overwrite tensions or the M-value directly to get round
 * numbers.
 */
#include "trimix/TrimixTissue.h"
#include "trimix/TrimixMixture.h"
#include "trimix/TrimixParameters.h"
#include "trimix/TrimixRGBM.h"
#include "trimix/TrimixStepFactors.h"
#include "trimix/TrimixSubTissue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The tension change as the model defines it, written out independently of the cache.
double directChange(double halfTimeP, int secondsP, double deltaP)
{
    return (1 - std::exp(std::log(0.5) / halfTimeP * secondsP)) * deltaP;
}

// Compartment i of the model's table at sea level, surface-saturated, M-values for air.
TrimixTissue compartment(int iP)
{
    const TrimixGasParameters& n = TRIMIX_NITROGEN_PARAMETERS[iP];
    const TrimixGasParameters& he = TRIMIX_HELIUM_PARAMETERS[iP];
    TrimixTissue tissue;
    tissue.setNitrogenParameters(n.halfTimeOn, n.halfTimeOff, n.m0, n.slope, n.boundFactor);
    tissue.setHeliumParameters(he.halfTimeOn, he.halfTimeOff, he.m0, he.slope, he.boundFactor);
    tissue.init(0);
    tissue.reset();
    // A model without a surface interval adds no reduction, so with the factor 1.0 the M-value
    // equals the nitrogen M0 of the compartment.
    const TrimixRGBM rgbm;
    tissue.recompute(1.0, 0.8, &rgbm, TrimixMixture(21, 0));
    return tissue;
}

TEST(TrimixSubTissueTest, TensionMovesWithTheOnOrOffHalfTime)
{
    TrimixSubTissue n2;
    n2.setParameters(150, 300, 3631, 2.4639, 4);
    n2.pressureM = 790;
    n2.step(150, 3160); // one on-gassing half-time at 30 m on air
    // Half of the way from 790 to 3160 leads to 1975 mbar. The way back uses the slower 300 s
    // half-time and ends at 1382.5.
    EXPECT_DOUBLE_EQ(n2.pressureM, 790 + 0.5 * 2370);
    n2.step(300, 790); // one off-gassing half-time back at the surface
    EXPECT_DOUBLE_EQ(n2.pressureM, 790 + 0.25 * 2370);
    const double before = n2.pressureM;
    // 600 s are two off-gassing half-times, so three quarters of the remaining 592.5 mbar would
    // go, a change of -444.375.
    EXPECT_DOUBLE_EQ(n2.pressureChange(600, 790), -0.75 * (before - 790));
    EXPECT_EQ(n2.pressureM, before) << "pressureChange leaves the tension";
    EXPECT_EQ(n2.pressureChange(60, before), 0.0) << "equal pressures: no change";
}

TEST(TrimixSubTissueTest, OutOfBoundsOnceTheScaledTensionLeavesTheRangeAndStaysSet)
{
    TrimixSubTissue n2;
    n2.setParameters(150, 300, 3631, 2.4639, 4);
    n2.pressureM = 16250;
    n2.step(1, 16250);
    EXPECT_FALSE(n2.outOfBoundsM) << "4 x 16250 is exactly 65000";
    // One second toward 17000 adds about 3.5 mbar, and 4 x 16253.5 is over 65000. The test is
    // strict: a product equal to the limit still passes.
    n2.step(1, 17000);
    EXPECT_TRUE(n2.outOfBoundsM);
    // Ten off-gassing half-times bring the tension down to about 805 mbar, yet the flag stays
    // until setParameters clears it.
    n2.step(3000, 790);
    EXPECT_LT(n2.pressureM, 1000);
    EXPECT_TRUE(n2.outOfBoundsM);
    n2.setParameters(150, 300, 3631, 2.4639, 4);
    EXPECT_FALSE(n2.outOfBoundsM);
}

// Every cached step length of every half-time of the model gives exactly the direct formula, for
// on- and off-gassing, and a length that is not cached falls back to it.
TEST(TrimixSubTissueTest, CachedStepsAreBitIdenticalToTheDirectFormula)
{
    // The loop below adds the multiples of 60 s up to 7620, which are the times a bisection of 0
    // to 7680 s can try. The lengths next to them, such as 59 and 61, check that a near miss is
    // not served from the wrong slot.
    std::vector<int> lengths = {0, 1, 2, 59, 61, 7680, 10800};
    for (int k = 1; k <= 127; ++k) {
        lengths.push_back(k * 60);
    }
    // The signs select the half-time, so both the on and the off table are covered. The uneven
    // fractions make a difference in the last bit likely to show.
    const double deltas[] = {2370.0, -1234.5678, 0.125, 3220.3333333};
    for (const auto* table : {TRIMIX_NITROGEN_PARAMETERS, TRIMIX_HELIUM_PARAMETERS}) {
        for (int i = 0; i < TRIMIX_COMPARTMENTS; ++i) {
            const TrimixGasParameters& p = table[i];
            ASSERT_NE(TrimixStepFactors::find(p.halfTimeOn), nullptr) << p.halfTimeOn;
            ASSERT_NE(TrimixStepFactors::find(p.halfTimeOff), nullptr) << p.halfTimeOff;
            TrimixSubTissue sub;
            sub.setParameters(p.halfTimeOn, p.halfTimeOff, p.m0, p.slope, p.boundFactor);
            sub.pressureM = 1000;
            for (int seconds : lengths) {
                for (double delta : deltas) {
                    const double halfTime = delta >= 0 ? p.halfTimeOn : p.halfTimeOff;
                    const double change = sub.pressureChange(seconds, 1000 + delta);
                    // Adding 1000 and subtracting it again repeats the rounding that
                    // pressureChange sees. With the bare delta the exact comparison could fail,
                    // although the factors are right.
                    EXPECT_EQ(change, directChange(halfTime, seconds, (1000 + delta) - 1000))
                        << "half-time " << halfTime << ", " << seconds << " s";
                }
            }
        }
    }
}

TEST(TrimixSubTissueTest, HalfTimesOutsideTheModelUseTheDirectFormula)
{
    EXPECT_EQ(TrimixStepFactors::find(151), nullptr);
    TrimixSubTissue sub;
    sub.setParameters(151, 299, 3000, 2, 4);
    sub.pressureM = 790;
    EXPECT_EQ(sub.pressureChange(1, 3160), directChange(151, 1, 2370));
    // The target 0 lies below the tension, so the off-gassing half-time of 299 s applies.
    EXPECT_EQ(sub.pressureChange(120, 0), directChange(299, 120, -790));

    // The one-second step keeps its own factors: for these half-times too, and for a sub-tissue
    // whose parameters were never set (half-times 0).
    sub.step(1, 3160);
    EXPECT_EQ(sub.pressureM, 790 + directChange(151, 1, 2370));
    const double before = sub.pressureM;
    sub.step(1, 0);
    EXPECT_EQ(sub.pressureM, before + directChange(299, 1, -before));
    TrimixSubTissue unset;
    unset.pressureM = 790;
    unset.step(1, 3160);
    // A half-time of 0 makes the exponent minus infinity and the exponential 0, so the whole
    // difference is covered in one second and the tension lands on 3160.
    EXPECT_EQ(unset.pressureM, 790 + directChange(0, 1, 2370));
}

// The no-decompression search tries the slot of its last result first; it relies on the tables
// never falling from slot to slot, which holds for every half-time of the model.
TEST(TrimixSubTissueTest, EveryTableOfTheModelIsNondecreasing)
{
    for (const auto* table : {TRIMIX_NITROGEN_PARAMETERS, TRIMIX_HELIUM_PARAMETERS}) {
        for (int i = 0; i < TRIMIX_COMPARTMENTS; ++i) {
            for (double halfTime : {table[i].halfTimeOn, table[i].halfTimeOff}) {
                EXPECT_TRUE(TrimixStepFactors::find(halfTime)->isNondecreasing()) << halfTime;
            }
        }
    }
}

TEST(TrimixTissueTest, MValueWeightsNitrogenAndAdjustedHelium)
{
    const TrimixRGBM rgbm;
    // fN2 is what oxygen and helium leave of 100. fHe is the helium percentage plus one for the
    // gases that contain helium, and zero for air, so air uses the nitrogen parameters alone.
    const struct
    {
        int oxygen, helium;
        int fN2, fHe;
    } gases[] = {{21, 0, 79, 0}, {21, 35, 44, 36}, {10, 70, 20, 71}, {50, 50, 0, 51}};
    for (int i = 0; i < TRIMIX_COMPARTMENTS; ++i) {
        const TrimixGasParameters& n = TRIMIX_NITROGEN_PARAMETERS[i];
        const TrimixGasParameters& he = TRIMIX_HELIUM_PARAMETERS[i];
        for (const auto& g : gases) {
            TrimixTissue tissue = compartment(i);
            tissue.recompute(0.975, 0.7, &rgbm, TrimixMixture(g.oxygen, g.helium));
            const double m0 = (g.fN2 * n.m0 + g.fHe * he.m0) / (g.fN2 + g.fHe);
            const double slope = (g.fN2 * n.slope + g.fHe * he.slope) / (g.fN2 + g.fHe);
            EXPECT_EQ(tissue.bubbleFactorM, 0.975);
            EXPECT_EQ(tissue.gradientFactorM, 0.7);
            // No floor interferes at sea level: it is 1.45 x 790 = 1145.5 mbar, while the lowest
            // M0 gives 1248 x 0.975 = 1216.8.
            EXPECT_DOUBLE_EQ(tissue.mValueM, m0 * 0.975) << i << " " << g.oxygen << "/" << g.helium;
            EXPECT_DOUBLE_EQ(tissue.mSlopeM, (slope - 1) * 0.7 + 1)
                << i << " " << g.oxygen << "/" << g.helium;
        }
    }
}

TEST(TrimixTissueTest, PureOxygenTakesTheHeliumParameters)
{
    const TrimixRGBM rgbm;
    TrimixTissue tissue = compartment(5);
    tissue.recompute(1.0, 0.8, &rgbm, TrimixMixture(100, 0));
    EXPECT_EQ(tissue.mValueM, 1599);
    // The raw helium slope of 1.2434 becomes 0.2434 x 0.8 + 1 = 1.19472.
    EXPECT_DOUBLE_EQ(tissue.mSlopeM, (1.2434 - 1) * 0.8 + 1);
}

TEST(TrimixTissueTest, MValueFloorAtAltitude)
{
    const TrimixRGBM rgbm;
    const TrimixMixture air(21, 0);
    const struct
    {
        double altitude;
        double factor;
        bool floored;
    } cases[] = {{0, 1.05, false}, {1500, 1.0, false}, {1500, 0.95, true}, {3000, 1.0, true}};
    // At 1500 m the scaled value is 1034.6 against a floor of 1010.4, and the factor 0.95 drops it
    // to 982.9. At 3000 m the floor of about 898 exceeds 858 even with the factor 1.0.
    for (const auto& c : cases) {
        TrimixTissue tissue = compartment(8); // N2 M0 1248, the lowest
        tissue.init(c.altitude);
        tissue.recompute(c.factor, 0.8, &rgbm, air);
        const double f = std::exp(-0.000125 * c.altitude);
        const double scaled = 1248 * f * c.factor;
        const double floor = (f + 0.45) * 790;
        // Checks the case table first, so that a wrong flag in it is not mistaken for an error in
        // the model.
        EXPECT_EQ(scaled < floor, c.floored) << c.altitude << " m, factor " << c.factor;
        EXPECT_DOUBLE_EQ(tissue.mValueM, c.floored ? floor : scaled)
            << c.altitude << " m, factor " << c.factor;
    }
}

TEST(TrimixTissueTest, InitLiftsToSurfaceSaturationAtAltitudeAndKeepsHigherTensions)
{
    TrimixTissue tissue = compartment(3);
    // The sum of 400 mbar is below surface saturation at 1500 m. Only nitrogen is raised to fill
    // the gap, to about 554.9, and the helium keeps its 100 mbar.
    tissue.nitrogenM.pressureM = 300;
    tissue.heliumM.pressureM = 100;
    tissue.nitrogenM.outOfBoundsM = true;
    tissue.init(1500);
    const double surface = 790 * std::exp(-0.1875);
    EXPECT_NEAR(surface, 654.9, 0.05);
    EXPECT_DOUBLE_EQ(tissue.nitrogenM.pressureM, surface - 100);
    EXPECT_EQ(tissue.heliumM.pressureM, 100);
    EXPECT_FALSE(tissue.nitrogenM.outOfBoundsM);

    // With 2100 mbar in total the tissue is above the 790 of sea level, and init must not throw
    // that load away. Only reset does.
    tissue.nitrogenM.pressureM = 2000;
    tissue.init(0);
    EXPECT_EQ(tissue.nitrogenM.pressureM, 2000);

    tissue.reset();
    EXPECT_DOUBLE_EQ(tissue.nitrogenM.pressureM, 790);
    EXPECT_EQ(tissue.heliumM.pressureM, 0);
}

TEST(TrimixTissueTest, NoDecoTimeLimitsAndBisectionMidpoints)
{
    TrimixTissue tissue = compartment(0);
    // Setting the M-value by hand replaces the 3631 of this compartment and leaves a margin of
    // 2000 - 790 = 1210 mbar in the cases below.
    tissue.mValueM = 2000;

    tissue.nitrogenM.pressureM = 1500;
    tissue.heliumM.pressureM = 500;
    EXPECT_EQ(tissue.getNoDecoTime(3160, 0), -1) << "tension at the M-value";
    tissue.heliumM.pressureM = 0;
    // The tension approaches the inspired pressure without passing it, so an inspired sum equal to
    // the M-value counts as no limit.
    EXPECT_EQ(tissue.getNoDecoTime(1500, 500), 6000) << "inspired pressure at the M-value";

    // Nitrogen only from 790 mbar toward p: reached when (1 - 2^(-t/150)) (p - 790) >= 1210.
    // The result is the midpoint of the 60 s interval that holds the exact time.
    tissue.nitrogenM.pressureM = 790;
    const struct
    {
        double inspired;
        int expected;
    } cases[] = {{3160, 150}, {2100, 570}, {2001, 1530}, {20000, 30}};
    for (const auto& c : cases) {
        // Toward 3160 mbar the exact time is about 154.6 s, which lies between 120 and 180 and
        // gives 150.
        const double exact = -150 * std::log2(1 - 1210 / (c.inspired - 790));
        EXPECT_EQ(static_cast<int>(exact) / 60 * 60 + 30, c.expected) << "the table itself";
        EXPECT_EQ(tissue.getNoDecoTime(c.inspired, 0), c.expected) << c.inspired << " mbar, exact " << exact;
    }

    // Not reached within the 7680 s searched: the last interval's midpoint.
    TrimixTissue slow = compartment(8);
    slow.mValueM = 2000;
    // With a half-time of 28800 s only about 506 of the 1210 mbar needed are gained in 7680 s. The
    // upper end is never tested, so the search closes on 7620 to 7680.
    EXPECT_EQ(slow.getNoDecoTime(3790, 0), 7650);

    // Helium off-gassing (with its own half-time) counts against the nitrogen uptake.
    tissue.heliumM.pressureM = 600;
    tissue.nitrogenM.pressureM = 790;
    tissue.mValueM = 2000;
    const int withHelium = tissue.getNoDecoTime(3160, 0);
    int low = 0, high = 7680;
    // Seven halvings take 7680 s down to exactly 60, and the ends stay multiples of 60. high is
    // taken as reached and low as not reached, so the midpoint is a multiple of 60 plus 30.
    while (high - low > 60) {
        const int mid = (low + high) / 2;
        const double change = directChange(150, mid, 3160 - 790) + directChange(112, mid, -600);
        if (change >= 2000 - 1390) {
            high = mid;
        } else {
            low = mid;
        }
    }
    EXPECT_EQ(withHelium, (low + high) / 2);
}

// Whatever the last result (a state resumed from a snapshot or a document may hold anything there),
// the search ends where the full bisection ends: rising and falling tensions, the first and the last
// interval, and results that move far from the last one.
TEST(TrimixTissueTest, TheLastNoDecoTimeNeverChangesTheNext)
{
    const struct
    {
        // Each case starts below the M-value of 2000 and breathes a sum above it, so the search
        // runs every time. In some, one gas rises while the other falls, and the two use different
        // half-times.
        double nitrogen, helium, pN2, pHe;
    } cases[] = {
        {790, 0, 3160, 0},      {790, 0, 20000, 0},    {790, 0, 2001, 0},      {790, 600, 3160, 0},
        {1500, 0, 1000, 1800},  {900, 300, 2000, 900}, {1200, 700, 900, 2300}, {1000, 0, 1990, 20},
        {700, 250, 1320, 1320}, {1900, 50, 2100, 10},
    };
    // These are the two special results -1 and 6000, values at and beside interval edges, the ends
    // of the searched range, and numbers far outside it that must not lead to a bad table slot.
    const int lasts[] = {-1,   0,    1,    29,   30,   31,   59,   60,   90,     150,    570,
                         1530, 3030, 6000, 7620, 7649, 7650, 7679, 7680, 100000, -100000};
    // The nitrogen half-times are 150, 1200 and 28800 s, so the same case can end in an early
    // interval for one compartment and in the last one for another.
    for (int i : {0, 3, 8}) {
        TrimixTissue tissue = compartment(i);
        tissue.mValueM = 2000;
        for (const auto& c : cases) {
            tissue.nitrogenM.pressureM = c.nitrogen;
            tissue.heliumM.pressureM = c.helium;
            const double margin = 2000 - (c.nitrogen + c.helium);
            int expected = -1;
            if (margin > 0) {
                expected = 6000;
                if (c.pN2 + c.pHe > 2000) {
                    const double dN2 = c.pN2 - c.nitrogen;
                    const double dHe = c.pHe - c.helium;
                    const TrimixSubTissue& n = tissue.nitrogenM;
                    const TrimixSubTissue& he = tissue.heliumM;
                    int low = 0, high = 7680;
                    while (high - low > 60) {
                        const int mid = (low + high) / 2;
                        const double change =
                            directChange(dN2 >= 0 ? n.getHalfTimeOn() : n.getHalfTimeOff(), mid, dN2) +
                            directChange(dHe >= 0 ? he.getHalfTimeOn() : he.getHalfTimeOff(), mid, dHe);
                        (change >= margin ? high : low) = mid;
                    }
                    expected = (low + high) / 2;
                }
            }
            for (int last : lasts) {
                // The search takes its starting slot from this field, so the value is planted
                // before each call.
                tissue.noDecoTimeM = last;
                EXPECT_EQ(tissue.getNoDecoTime(c.pN2, c.pHe), expected)
                    << "compartment " << i << ", " << c.nitrogen << "/" << c.helium << " toward " << c.pN2
                    << "/" << c.pHe << ", last result " << last;
            }
        }
    }
}

TEST(TrimixTissueTest, StepSetsTheNoDecoTimeFromTheNewTensions)
{
    TrimixTissue tissue = compartment(0);
    tissue.step(1, 4740, 0); // air at 50 m
    // The stored time has to come from the tensions after the step. Asking again with the same
    // inspired pressures therefore gives the same number.
    EXPECT_EQ(tissue.noDecoTimeM, tissue.getNoDecoTime(4740, 0));
    EXPECT_GT(tissue.noDecoTimeM, 0);
    EXPECT_LT(tissue.noDecoTimeM, 6000);
    tissue.step(1, 790, 0);
    // The inspired 790 mbar is far below the M-value of 3631, so the limit disappears at once,
    // whatever the previous result was.
    EXPECT_EQ(tissue.noDecoTimeM, 6000);
}

TEST(TrimixTissueTest, CeilingAndLoad)
{
    TrimixTissue tissue = compartment(2);
    // Starting at -1 shows that getLoad writes the share even when the load is zero.
    double share = -1;
    EXPECT_EQ(tissue.getLoad(&share), 0);
    EXPECT_EQ(share, 0);
    EXPECT_EQ(tissue.getCeiling(), 0);

    tissue.nitrogenM.pressureM = 1500;
    tissue.heliumM.pressureM = 1000;
    // The M-value is 2476, so the excess is 24 mbar. With the slope 1.65928 the ceiling is 0.01 x
    // 24 / 1.65928, about 0.14 m, as 100 mbar correspond to one metre.
    const double excess = 2500 - tissue.mValueM;
    ASSERT_GT(excess, 0);
    EXPECT_DOUBLE_EQ(tissue.getCeiling(), 0.01 * excess / tissue.mSlopeM);
    // Load is measured from surface saturation: 1710 of the 1686 mbar allowed is about 101.4 %.
    // The share relates the helium to the same 1710 mbar.
    EXPECT_DOUBLE_EQ(tissue.getLoad(&share), 100 * (2500 - 790) / (tissue.mValueM - 790));
    EXPECT_GT(tissue.getLoad(nullptr), 100) << "above the M-value";
    EXPECT_DOUBLE_EQ(share, 1000.0 / 1710);

    tissue.nitrogenM.pressureM = 0;
    tissue.heliumM.pressureM = 1000;
    tissue.getLoad(&share);
    // The total exceeds 790 by just 210 mbar while helium alone has 1000, so the plain quotient
    // would be about 4.8.
    EXPECT_EQ(share, 1.0) << "the share is capped at 1";
}

} // namespace
