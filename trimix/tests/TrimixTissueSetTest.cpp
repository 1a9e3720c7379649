/*
 * Runs a whole set of tissue compartments through init, setMixture and step, and compares
 * tensions, M-values, no-decompression times and oxygen doses with figures the tests work out
 * themselves. Each test gets a fresh fixture in which the set points at one bubble model. Control
 * goes from init, which fixes conservatism, altitude and surface saturation, to setMixture, which
 * chooses the gas and perhaps new M-values, and then to step, which moves the tensions. A step to
 * a new maximum depth can also change the factors in the bubble model, and these come back as
 * lower M-values.
 */
#include "trimix/TrimixTissueSet.h"
#include "trimix/TrimixRGBM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A set as a simulation starts it: surface-saturated, on air, with its own bubble model.
struct TissueSetTest : testing::Test
{
    // The set holds a pointer to this model, so the model is declared first: members are destroyed
    // in reverse order, and the model outlives the set.
    TrimixRGBM rgbm;
    TrimixTissueSet tissues;

    // Passing true to init resets tensions and doses, so a test can call this again in a loop and
    // begin each case from the same tissues. The defaults give an M-value factor of 1.0 at sea
    // level, which leaves the M0 figures of the table unscaled.
    void start(unsigned char conservatismP = 2, double altitudeP = 0)
    {
        tissues.init(true, conservatismP, altitudeP, &rgbm);
    }

    double mValue(int iP) const { return tissues.tissuesM[iP].mValueM; }
};

TEST_F(TissueSetTest, ANewSetIsAtSurfaceSaturationOnAir)
{
    start();
    for (const TrimixTissue& tissue : tissues.tissuesM) {
        // The 79 % nitrogen of air times the 10 m of water that surface pressure is worth: 79 x 10
        // = 790 mbar.
        EXPECT_EQ(tissue.nitrogenM.pressureM, 790);
        EXPECT_EQ(tissue.heliumM.pressureM, 0);
        EXPECT_EQ(tissue.getLoad(nullptr), 0);
        EXPECT_EQ(tissue.getCeiling(), 0);
    }
    tissues.step(1, 0);
    // 6000 is the result when no limit can be reached: the inspired 790 mbar lies below the
    // M-value of every compartment.
    EXPECT_EQ(tissues.noDecoTimeM, 6000);
    EXPECT_EQ(tissues.ceilingM, 0);
    EXPECT_FALSE(tissues.outOfBoundsM);
    EXPECT_EQ(tissues.getRgbm(), &rgbm);
}

TEST_F(TissueSetTest, ConservatismLevelsSetTheTwoFactors)
{
    const struct
    {
        unsigned char level;
        double mValue;
        double gradient;
    } levels[] = {{0, 1.05, 1.0}, {1, 1.025, 0.9}, {2, 1.0, 0.8}, {3, 0.975, 0.7}, {4, 0.95, 0.6}};
    for (const auto& l : levels) {
        start(l.level);
        EXPECT_EQ(tissues.mValueFactorM, l.mValue);
        EXPECT_EQ(tissues.gradientFactorM, l.gradient);
        // Level 3, for example, gives 3631 x 0.975 = 3540.225 and 1.4639 x 0.7 + 1 = 2.02473. The
        // gradient factor scales just the part of the slope above 1, so no level can push the
        // slope below 1.
        EXPECT_DOUBLE_EQ(mValue(0), 3631 * l.mValue);
        EXPECT_DOUBLE_EQ(tissues.tissuesM[0].mSlopeM, (2.4639 - 1) * l.gradient + 1);
    }
    // No init here: the constructor alone has to leave level 2 factors and the compartment
    // parameters in place.
    const TrimixTissueSet fresh;
    EXPECT_EQ(fresh.mValueFactorM, 1.0);
    EXPECT_EQ(fresh.gradientFactorM, 0.8) << "a new set has level 2";
    EXPECT_EQ(fresh.tissuesM[4].nitrogenM.getHalfTimeOn(), 2400);
}

// The compartment table written out here on its own, so that a slipped digit in the model's table
// shows; every level applies the same parameters.
TEST_F(TissueSetTest, EveryLevelAppliesTheCompartmentTable)
{
    struct Gas
    {
        double on, off, m0, slope;
        int bound;
    };
    // The off-gassing half-time is the on-gassing one times 2, 1.8, 1.6, 1.4 and 1.2 in
    // compartments 0 to 4, and equal to it from compartment 5 on. The helium bound factor is half
    // that of nitrogen in each row. Both relations help to check an edited row.
    const struct
    {
        Gas n2, he;
    } table[] = {
        {{150, 300, 3631, 2.4639, 4}, {56, 112, 3631, 2.4639, 2}},
        {{300, 540, 2981, 2.1456, 8}, {113, 203.4, 2981, 2.1456, 4}},
        {{600, 960, 2476, 1.8241, 8}, {226, 361.6, 2476, 1.8241, 4}},
        {{1200, 1680, 1994, 1.7158, 8}, {453, 634.2, 1994, 1.7158, 4}},
        {{2400, 2880, 1633, 1.3418, 8}, {905, 1086, 1633, 1.3418, 4}},
        {{4800, 4800, 1416, 1.2303, 16}, {1811, 1811, 1599, 1.2434, 8}},
        {{7200, 7200, 1284, 1.1778, 16}, {2717, 2717, 1451, 1.1942, 8}},
        {{14400, 14400, 1248, 1.1253, 32}, {5434, 5434, 1697, 1.1515, 16}},
        {{28800, 28800, 1248, 1.1089, 32}, {10868, 10868, 2509, 1.1679, 16}},
    };
    for (unsigned char level = 0; level < TrimixTissueSet::CONSERVATISM_LEVELS; ++level) {
        start(level);
        for (int i = 0; i < TrimixTissueSet::NUMBER_OF_TISSUES; ++i) {
            const TrimixSubTissue* subs[] = {&tissues.tissuesM[i].nitrogenM, &tissues.tissuesM[i].heliumM};
            const Gas* rows[] = {&table[i].n2, &table[i].he};
            for (int gas = 0; gas < 2; ++gas) {
                SCOPED_TRACE(testing::Message() << "level " << int(level) << ", compartment " << i
                                                << (gas == 0 ? " nitrogen" : " helium"));
                // Exact comparison works because the getters should return the table's own
                // literals. A half-time computed as 113 x 1.8 could differ from 203.4 in the last
                // bit and fail.
                EXPECT_EQ(subs[gas]->getHalfTimeOn(), rows[gas]->on);
                EXPECT_EQ(subs[gas]->getHalfTimeOff(), rows[gas]->off);
                EXPECT_EQ(subs[gas]->getM0(), rows[gas]->m0);
                EXPECT_EQ(subs[gas]->getSlope(), rows[gas]->slope);
                EXPECT_EQ(subs[gas]->getBoundFactor(), rows[gas]->bound);
            }
        }
    }
}

// One step of a repetitive trimix dive at 1500 m and level P1, with every factor in play; the
// expected figures were worked out by hand from the model's formulas.
TEST_F(TissueSetTest, OneStepOfARepetitiveTrimixDiveAtAltitude)
{
    // A surface interval of 1800 s after a dive to 30 m; the next dive is penalised for the depth
    // by which it exceeds those 30 m.
    rgbm.setSurfaceInterval(30 * 60, 30);
    start(3, 1500);
    tissues.setMixture(21, 35);
    tissues.step(1, 40); // 40 m is a new maximum beyond the previous 30 m

    // f = exp(-0.1875); e = 1 - exp(-10 / 30);
    // N2 factor = 0.45 x 0.7 + 0.35 x (1 - 0.4 e exp(-0.225)) + 0.2 = 0.83331039155757880
    // He factor = 0.45 x (1 - 0.23 exp(-2/3)) + 0.35 x (1 - 0.32 e exp(-0.2)) + 0.2 = 0.92086786042051627
    EXPECT_DOUBLE_EQ(rgbm.factorN2M, 0.83331039155757880);
    EXPECT_DOUBLE_EQ(rgbm.factorHeM, 0.92086786042051627);

    // Compartment 0: (36 x fHe(56 s) + 44 x fN2(150 s)) / 80 x 0.975 = 0.85476697814148950,
    // M-value 3631 x f x that, slope (2.4639 - 1) x 0.7 + 1.
    const TrimixTissue& fast = tissues.tissuesM[0];
    EXPECT_DOUBLE_EQ(fast.bubbleFactorM, 0.85476697814148950);
    EXPECT_DOUBLE_EQ(fast.mValueM, 2573.0235990364017);
    EXPECT_DOUBLE_EQ(fast.mSlopeM, 2.02473);
    // Compartment 5 takes no bubble factor: (44 x 1416 + 36 x 1599) / 80 x f x 0.975.
    EXPECT_DOUBLE_EQ(tissues.tissuesM[5].mValueM, 1211.1213847449628);
    // The weighted slope is (44 x 1.2303 + 36 x 1.2434) / 80 = 1.236195, and the level's gradient
    // factor turns it into 0.236195 x 0.7 + 1.
    EXPECT_DOUBLE_EQ(tissues.tissuesM[5].mSlopeM, 1.1653365);

    // From 790 f = 654.933 mbar of nitrogen toward 44 x (10 f + 40), and from no helium toward
    // 36 x (10 f + 40), for one second.
    EXPECT_DOUBLE_EQ(fast.nitrogenM.pressureM, 661.70943654718053);
    EXPECT_DOUBLE_EQ(fast.heliumM.pressureM, 21.385271262631655);
    // The M-value is reached between 60 s (1253 mbar gained) and 120 s (1950 mbar, 1890 needed).
    EXPECT_EQ(fast.noDecoTimeM, 90);
    EXPECT_EQ(tissues.noDecoTimeM, 90);
    // 22 x 50 - 5 = 1095 mbar: the 1.0-bar row.
    EXPECT_DOUBLE_EQ(tissues.oxygenM.cnsM, 0.42 / 60);
    // Both dose rates are per minute, so a step of one second adds a sixtieth of them.
    EXPECT_DOUBLE_EQ(tissues.oxygenM.otuM, 0.39 / 60);
}

TEST_F(TissueSetTest, AltitudeLowersSurfaceSaturationAndMValuesDownToTheFloor)
{
    start(2, 1500);
    const double f = std::exp(-0.1875);
    // At 1500 m f is about 0.829, so the floor is 1.279 x 790 = 1010.4 mbar. The lowest M0, 1248,
    // scales to 1034.6 and stays above it at level 2; the factor 0.95 of level 4 brings it to
    // 982.9, and the floor takes over.
    const double floor = (f + 0.45) * 790;
    for (int i = 0; i < TrimixTissueSet::NUMBER_OF_TISSUES; ++i) {
        const TrimixTissue& tissue = tissues.tissuesM[i];
        EXPECT_DOUBLE_EQ(tissue.nitrogenM.pressureM, 790 * f);
        EXPECT_NEAR(tissue.nitrogenM.pressureM, 654.9, 0.05);
        EXPECT_DOUBLE_EQ(tissue.mValueM, std::max(tissue.nitrogenM.getM0() * f, floor)) << i;
    }
    start(4, 1500);
    EXPECT_DOUBLE_EQ(mValue(8), floor) << "1248 x 0.829 x 0.95 is below the floor";
}

TEST_F(TissueSetTest, OnlyAMoreHeliumRichGasReplacesTheReferenceGas)
{
    start();
    tissues.setMixture(21, 0); // consumes the mark that init leaves
    const double air0 = mValue(0);
    EXPECT_DOUBLE_EQ(air0, 3631);

    tissues.setMixture(21, 35);
    const double trimix0 = mValue(0);
    EXPECT_DOUBLE_EQ(trimix0, 3631) << "compartment 0 has the same M0 for both gases";
    const double trimix5 = mValue(5);
    // The parameters are weighted with 44 parts nitrogen and 36 parts helium, one more than the 35
    // % in the mix, hence the divisor 80. Compartment 5 shows the change because its two M0 values
    // differ: the result is 1498.35.
    EXPECT_DOUBLE_EQ(trimix5, (44 * 1416 + 36 * 1599) / 80.0);
    EXPECT_EQ(tissues.referenceMixtureM.getHelium(), 35);

    tissues.setMixture(TrimixMixture(50, 0));
    EXPECT_EQ(tissues.mixtureM.getOxygen(), 50);
    EXPECT_EQ(tissues.referenceMixtureM.getHelium(), 35) << "a nitrox keeps the trimix M-values";
    EXPECT_EQ(mValue(5), trimix5);

    tissues.setMixture(10, 70);
    EXPECT_EQ(tissues.referenceMixtureM.getHelium(), 70);
    EXPECT_DOUBLE_EQ(mValue(5), (20 * 1416 + 71 * 1599) / 91.0);
}

TEST_F(TissueSetTest, PureOxygenAsReferenceUsesTheHeliumParameters)
{
    start();
    tissues.setMixture(100, 0); // the mark left by init makes oxygen the reference
    EXPECT_EQ(tissues.referenceMixtureM.getOxygen(), 100);
    // Without nitrogen in the mix its weight is zero, and the weighted mean comes down to the
    // helium parameters, although the gas holds no helium either.
    EXPECT_EQ(mValue(5), 1599);
    EXPECT_EQ(mValue(8), 2509);
}

TEST_F(TissueSetTest, StepTakesTheDeepestCeilingAndTheShortestNoDecoTime)
{
    start();
    tissues.setMixture(21, 35);
    for (int second = 0; second < 1500; ++second) {
        tissues.step(1, 40);
    }
    // The start values are what a compartment without a ceiling or a limit reports, so the loop
    // finds the same extremes that the set should have gathered in its last step.
    double deepest = 0;
    int shortest = 6000;
    for (const TrimixTissue& tissue : tissues.tissuesM) {
        deepest = std::max(deepest, tissue.getCeiling());
        shortest = std::min(shortest, tissue.noDecoTimeM);
    }
    EXPECT_GT(tissues.ceilingM, 0) << "25 minutes at 40 m need decompression";
    EXPECT_EQ(tissues.ceilingM, deepest);
    EXPECT_EQ(tissues.noDecoTimeM, -1);
    EXPECT_EQ(shortest, -1);
    EXPECT_EQ(tissues.depthM, 40);
    EXPECT_GT(tissues.tissuesM[0].heliumM.pressureM, 0);
}

TEST_F(TissueSetTest, SteppingWithAShorterStepGivesTheSameTensionsAsOneLongStep)
{
    start();
    tissues.setMixture(21, 35);
    // The copy is taken after setMixture and before the first step, so both sets start from the
    // same gas and the same tensions.
    TrimixTissueSet oneStep(tissues, &rgbm);
    for (int i = 0; i < 60; ++i) {
        tissues.step(1, 0);
    }
    oneStep.step(60, 0);
    for (int i = 0; i < TrimixTissueSet::NUMBER_OF_TISSUES; ++i) {
        // At constant inspired pressure sixty factors of 2^(-1/h) multiply to 2^(-60/h), so the
        // step length does not matter beyond rounding. The inspired nitrogen is 44 x 10 = 440
        // mbar, below 790, so the off-gassing half-time applies throughout.
        EXPECT_NEAR(tissues.tissuesM[i].nitrogenM.pressureM, oneStep.tissuesM[i].nitrogenM.pressureM, 1e-9);
    }
}

TEST_F(TissueSetTest, OxygenDosesFollowTheBreathedPpO2LessFiveMillibar)
{
    // The row is chosen by the oxygen pressure minus 5 mbar, which decides cases on a boundary. At
    // 4 m it is 100 x 14 - 5 = 1395 and stays below 1400; at 4.05 m it is 1405 - 5 = 1400 and
    // reaches the next row.
    const struct
    {
        double depth;
        double cnsPerMinute;
    } cases[] = {
        {0, 0},       // at the surface the doses only decay
        {4, 0.67},    // exactly 1.40 bar counts in the 1.3-bar row
        {4.05, 0.83}, // 1.405 bar in the 1.4-bar row
        {6, 2.22},    // exactly 1.6 bar in the 1.5-bar row
        {6.05, 20},
    };
    for (const auto& c : cases) {
        start();
        tissues.setMixture(100, 0);
        // Sixty steps of one second make one minute, so the accumulated dose equals the rate per
        // minute in the table.
        for (int i = 0; i < 60; ++i) {
            tissues.step(1, c.depth);
        }
        EXPECT_NEAR(tissues.oxygenM.cnsM, c.cnsPerMinute, 1e-9) << c.depth << " m";
    }

    start();
    tissues.setMixture(21, 0);
    // The 21 % oxygen counts as 22 here: 22 x 23 - 5 = 501 mbar, just past 500. At 12.95 m the
    // same sum gives 499.9 and no dose.
    tissues.step(600, 13); // 0.506 bar: the lowest dose row
    EXPECT_GT(tissues.oxygenM.cnsM, 0);
    start();
    tissues.setMixture(21, 0);
    tissues.step(600, 12.95); // 0.5049 bar: nothing
    EXPECT_EQ(tissues.oxygenM.cnsM, 0);

    tissues.setOxygenToxicity(40, 30);
    // At the surface the two doses decay differently. The CNS dose halves in these 4500 s, while
    // the OTU dose falls linearly by one unit per 1080 s, here by about 4.17.
    tissues.step(4500, 0);
    EXPECT_DOUBLE_EQ(tissues.oxygenM.cnsM, 20);
    EXPECT_DOUBLE_EQ(tissues.oxygenM.otuM, 30 - 4500 / 1080.0);
}

TEST_F(TissueSetTest, ANewMaximumDepthBeyondThePreviousDiveLowersTheMValues)
{
    rgbm.setSurfaceInterval(60 * 60, 30);
    start();
    tissues.setMixture(21, 0);
    const double before = mValue(0);
    // Equalling the previous maximum of 30 m is not enough to change anything; 45 m exceeds it by
    // 15 m.
    tissues.step(1, 30);
    EXPECT_EQ(mValue(0), before);
    tissues.step(1, 45);
    EXPECT_LT(mValue(0), before);
    EXPECT_EQ(mValue(8), 1248) << "slow compartments take no bubble factor";
}

TEST_F(TissueSetTest, OutOfBoundsStaysSetUntilInit)
{
    start();
    // The bound factor of nitrogen in compartment 0 is 4, so the limit is 16250 mbar. One second
    // of off-gassing takes off about 37 mbar and leaves roughly 16963.
    tissues.setTissuePressures(0, 17000, 0); // still above 65000 / 4 after the step
    tissues.step(1, 0);
    EXPECT_TRUE(tissues.tissuesM[0].nitrogenM.outOfBoundsM);
    EXPECT_TRUE(tissues.outOfBoundsM);
    // The tension is back in range, so only the remembered flag can keep the set out of bounds
    // after the next step.
    tissues.setTissuePressures(0, 790, 0);
    tissues.step(1, 0);
    EXPECT_TRUE(tissues.outOfBoundsM);
    // Clearing the flags does not depend on the reset argument: init with false clears them in the
    // set and in the sub-tissues.
    tissues.init(false, 2, 0, &rgbm);
    EXPECT_FALSE(tissues.outOfBoundsM);
    EXPECT_FALSE(tissues.tissuesM[0].nitrogenM.outOfBoundsM);
}

TEST_F(TissueSetTest, InitWithoutResetKeepsTheTensionsAndTheDoses)
{
    start();
    // The sum of 2500 mbar is above surface saturation, so init has no reason to lift the nitrogen
    // and must leave both values alone.
    tissues.setTissuePressures(3, 2000, 500);
    tissues.setOxygenToxicity(12, 34);
    tissues.init(false, 2, 0, &rgbm);
    EXPECT_EQ(tissues.tissuesM[3].nitrogenM.pressureM, 2000);
    EXPECT_EQ(tissues.tissuesM[3].heliumM.pressureM, 500);
    EXPECT_EQ(tissues.oxygenM.cnsM, 12);
    EXPECT_EQ(tissues.mixtureM.getOxygen(), 21);
    tissues.init(true, 2, 0, &rgbm);
    EXPECT_EQ(tissues.tissuesM[3].nitrogenM.pressureM, 790);
    EXPECT_EQ(tissues.oxygenM.cnsM, 0);
}

TEST_F(TissueSetTest, CopiesCarryTheStateButOnlyTheGivenBubbleModel)
{
    start();
    tissues.setMixture(21, 35);
    tissues.step(600, 40);

    const TrimixTissueSet plain(tissues);
    EXPECT_EQ(plain.getRgbm(), nullptr);
    TrimixRGBM other;
    const TrimixTissueSet pointed(tissues, &other);
    EXPECT_EQ(pointed.getRgbm(), &other);
    // The set starts with a model of its own to show that assignment drops the pointer it had
    // instead of keeping it.
    TrimixTissueSet assigned(tissues, &other);
    assigned = tissues;
    EXPECT_EQ(assigned.getRgbm(), nullptr);

    for (const TrimixTissueSet* copy : {&plain, &pointed, static_cast<const TrimixTissueSet*>(&assigned)}) {
        EXPECT_EQ(copy->depthM, 40);
        EXPECT_EQ(copy->ceilingM, tissues.ceilingM);
        EXPECT_EQ(copy->noDecoTimeM, tissues.noDecoTimeM);
        EXPECT_EQ(copy->oxygenM.otuM, tissues.oxygenM.otuM);
        EXPECT_EQ(copy->mixtureM.getHelium(), 35);
        EXPECT_EQ(copy->mixtureM.getAltitudeFactor(), 1.0);
        EXPECT_EQ(copy->tissuesM[4].heliumM.pressureM, tissues.tissuesM[4].heliumM.pressureM);
        EXPECT_EQ(copy->tissuesM[4].mValueM, tissues.tissuesM[4].mValueM);
    }

    // A copy stepped on its own bubble model gives exactly what the original gives.
    TrimixRGBM copiedRgbm(rgbm);
    TrimixTissueSet working(tissues, &copiedRgbm);
    working.step(1, 40);
    tissues.step(1, 40);
    EXPECT_EQ(working.tissuesM[0].nitrogenM.pressureM, tissues.tissuesM[0].nitrogenM.pressureM);
    EXPECT_EQ(working.noDecoTimeM, tissues.noDecoTimeM);
}

} // namespace
