#include "gasblending/GasMixer.h"
#include "gasblending/GasParts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Halvex::Diving::GasMixer;
using Halvex::Diving::GasParts;

namespace {

// Pressures in bar, so the additions are rounded to hundredths of a bar.
struct Blend
{
    const char* name;
    double wanted;
    unsigned int wantedO2, wantedHe;
    double leftover;
    unsigned int leftoverO2, leftoverHe;
    unsigned int topupO2, topupHe;
    double drop, helium, oxygen, topup;
    int addedO2, addedHe;
};

} // namespace

TEST(GasMixer, BlendsFromTheLeftover)
{
    const Blend cases[] = {
        {"empty cylinder", 200, 21, 35, 0, 21, 0, 21, 0, 0, 70.00, 18.61, 111.392, 9, 35},
        {"leftover of the wanted gas is kept", 200, 21, 35, 50, 21, 35, 21, 0, 50, 52.50, 13.96, 83.544, 9,
         35},
        {"too much of the wanted gas is bled down", 200, 32, 0, 250, 32, 0, 21, 0, 200, 0, 0, 0, 0, 0},
        {"the top-up part limits the drop", 200, 10, 70, 150, 21, 35, 21, 0, 90.909, 108.18, 0.91, 0, 1, 99},
        {"wanted equals the leftover", 200, 21, 35, 200, 21, 35, 21, 0, 200, 0, 0, 0, 0, 0},
        {"no nitrogen wanted bleeds a nitrogen leftover out", 200, 30, 70, 100, 21, 0, 21, 0, 0, 140, 60, 0,
         30, 70},
        {"nitrox top-up", 200, 32, 0, 0, 21, 0, 32, 0, 0, 0, 0, 200, 0, 0},
        {"trimix top-up", 200, 21, 35, 0, 21, 0, 18, 45, 0, -37.03, 0.0, 0.0, 0, 0},
    };
    for (const Blend& c : cases) {
        SCOPED_TRACE(c.name);
        const GasMixer mixer(c.wanted, c.wantedO2, c.wantedHe, c.leftover, c.leftoverO2, c.leftoverHe,
                             c.topupO2, c.topupHe);
        EXPECT_NEAR(mixer.getDropPressure(), c.drop, 0.001);
        EXPECT_NEAR(mixer.getHeAddition(), c.helium, 1e-9);
        if (c.helium >= 0) {
            EXPECT_NEAR(mixer.getO2Addition(), c.oxygen, 1e-9);
            EXPECT_NEAR(mixer.getTopupAddition(), c.topup, 0.001);
            EXPECT_EQ(mixer.getAddedO2(), c.addedO2);
            EXPECT_EQ(mixer.getAddedHe(), c.addedHe);
            // What is added makes up the difference, up to the rounding of the two pure gases.
            EXPECT_NEAR(mixer.getHeAddition() + mixer.getO2Addition() + mixer.getTopupAddition(),
                        c.wanted - mixer.getDropPressure(), 0.01);
        }
    }
}

// A negative addition is how the mixer says the fill cannot be made.
TEST(GasMixer, ImpossibleFillsGiveANegativeAddition)
{
    const GasMixer hypoxic(200, 18, 0, 0, 21, 0, 21, 0);
    EXPECT_DOUBLE_EQ(hypoxic.getO2Addition(), -7.59);
    EXPECT_GE(hypoxic.getDropPressure(), 0.0);
    EXPECT_GE(hypoxic.getTopupAddition(), 0.0);

    const GasMixer tooMuchHelium(200, 21, 35, 0, 21, 0, 18, 45);
    EXPECT_DOUBLE_EQ(tooMuchHelium.getHeAddition(), -37.03);
}

// The two pure gases are rounded to two decimals of the pressure unit, halves away from zero.
TEST(GasMixer, PureGasAdditionsAreRoundedToHundredths)
{
    const struct
    {
        double wanted;
        unsigned int wantedHe;
        double helium;
    } cases[] = {
        {100.005, 100, 100.01}, // exactly a half in decimal, above it in binary
        {0.125, 100, 0.13},     // an exact binary half goes up
        {33.3333, 100, 33.33},
    };
    for (const auto& c : cases) {
        const GasMixer mixer(c.wanted, 0, c.wantedHe, 0, 21, 0, 21, 0);
        EXPECT_DOUBLE_EQ(mixer.getHeAddition(), c.helium) << c.wanted;
        EXPECT_EQ(mixer.getO2Addition(), 0.0);
    }
}

TEST(GasParts, SplitIntoHeliumOxygenAndTopup)
{
    const struct
    {
        double pressure;
        unsigned int he, o2, topupO2, topupHe;
        double helium, oxygen, topup;
    } cases[] = {
        {200, 35, 21, 21, 0, 70, 18.6076, 111.3924},
        {200, 0, 21, 21, 0, 0, 0, 200},                     // air from air
        {200, 0, 18, 21, 0, 0, -7.5949, 207.5949},          // less oxygen than the top-up air brings
        {200, 35, 21, 18, 45, -37.0270, -0.8108, 237.8378}, // the top-up brings too much helium
        {0, 35, 21, 21, 0, 0, 0, 0},
        {200, 70, 30, 21, 0, 140, 60, 0}, // no nitrogen, no top-up
    };
    for (const auto& c : cases) {
        const GasParts parts(c.pressure, c.he, c.o2, c.topupO2, c.topupHe);
        EXPECT_NEAR(parts.getHe(), c.helium, 1e-4) << c.pressure << " " << c.he << "/" << c.o2;
        EXPECT_NEAR(parts.getO2(), c.oxygen, 1e-4) << c.pressure << " " << c.he << "/" << c.o2;
        EXPECT_NEAR(parts.getTopup(), c.topup, 1e-4) << c.pressure << " " << c.he << "/" << c.o2;
        EXPECT_NEAR(parts.getHe() + parts.getO2() + parts.getTopup(), c.pressure, 1e-9);
    }
}

TEST(GasMixerDeathTest, ImpossibleInputsStopTheProgram)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_DEATH(GasMixer(200, 80, 21, 0, 21, 0, 21, 0), "wantedO2 \\+ wantedHe <= 100");
    EXPECT_DEATH(GasMixer(200, 21, 0, 50, 50, 51, 21, 0), "leftoverO2 \\+ leftoverHe <= 100");
    EXPECT_DEATH(GasMixer(-1, 21, 0, 0, 21, 0, 21, 0), "wantedPressure >= 0");
    EXPECT_DEATH(GasMixer(nan, 21, 0, 0, 21, 0, 21, 0), "wantedPressure >= 0");
    EXPECT_DEATH(GasMixer(200, 21, 0, -0.5, 21, 0, 21, 0), "leftoverPressure >= 0");
    EXPECT_DEATH(GasMixer(200, 21, 0, nan, 21, 0, 21, 0), "leftoverPressure >= 0");
    EXPECT_DEATH(GasMixer(200, 21, 0, 0, 21, 0, 21, 79), "topupO2 \\+ topupHe < 100");
    // The limits themselves are fine.
    GasMixer(200, 21, 79, 100, 100, 0, 1, 98);
}
