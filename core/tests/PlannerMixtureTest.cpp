/*
 * Pins down how a cylinder and a gas of the plan behave as values. The cylinder cases fix the
 * defaults and exact field-by-field equality. The mixture cases then build on them: the setters
 * keep oxygen and helium within one hundred together, depths follow from the percentages, and
 * copying or assigning yields a gas that can change without touching its source.
 */
#include "core/plan/PlannerMixture.h"
#include "core/plan/Cylinder.h"
#include "trimix/TrimixMixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Halvex::Diving;

namespace {

// Size is in cubic metres and pressure in thousandths of a bar, so 0.024 stands for 24 litres and
// 232000 for 232 bar.
TEST(CylinderTest, DefaultIsAnUnnamedBottomCylinderOf24LitresAt232Bar)
{
    const Cylinder cylinder;
    EXPECT_EQ(cylinder.name, "");
    EXPECT_EQ(cylinder.defaultType, 1);
    EXPECT_EQ(cylinder.size, 0.024);
    EXPECT_EQ(cylinder.pressure, 232000);
}

TEST(CylinderTest, EqualWhenAllFourFieldsAreEqual)
{
    const Cylinder base("Stage 7", 2, 0.007, 200000);
    EXPECT_EQ(base, Cylinder("Stage 7", 2, 0.007, 200000));
    Cylinder other = base;
    // The sizes differ by 1e-12, which a comparison with a tolerance would miss. Each later check
    // starts again from base, so one field alone decides it.
    other.setSize(0.007000000001);
    EXPECT_NE(base, other) << "sizes compare exactly";
    other = base;
    other.setPressure(200001);
    EXPECT_NE(base, other);
    other = base;
    other.setDefaultType(0);
    EXPECT_NE(base, other);
    other = base;
    other.name = "Stage 8";
    EXPECT_NE(base, other);
}

TEST(PlannerMixtureTest, HoldsStateGasAndCylinder)
{
    const Cylinder deco("Deco 50", 2, 0.007, 200000);
    PlannerMixture mixture(1, 50, 0, deco);
    EXPECT_EQ(mixture.getState(), 1);
    EXPECT_EQ(mixture.getOxygen(), 50);
    EXPECT_EQ(mixture.getHelium(), 0);
    EXPECT_EQ(mixture.getCylinder(), deco);
    EXPECT_EQ(mixture.getMixture().getOxygen(), 50);

    mixture.setState(2);
    // Pressure is passed on to the held cylinder and leaves its name alone, while setCylinder
    // replaces every field.
    mixture.setPressure(150000);
    EXPECT_EQ(mixture.getState(), 2);
    EXPECT_EQ(mixture.getCylinder().pressure, 150000);
    EXPECT_EQ(mixture.getCylinder().name, "Deco 50");
    mixture.setCylinder(Cylinder());
    EXPECT_EQ(mixture.getCylinder(), Cylinder());
}

TEST(PlannerMixtureTest, SettersKeepTheSumAtMostOneHundred)
{
    PlannerMixture mixture(1, 21, 60, Cylinder());
    // The value just set wins and the other gives way: 50 oxygen cuts helium from 60 to 50, then
    // 70 helium cuts oxygen from 50 to 30.
    mixture.setOxygen(50);
    EXPECT_EQ(mixture.getOxygen(), 50);
    EXPECT_EQ(mixture.getHelium(), 50);
    mixture.setHelium(70);
    EXPECT_EQ(mixture.getOxygen(), 30);
    EXPECT_EQ(mixture.getHelium(), 70);
}

TEST(PlannerMixtureTest, EndAndModInMetresWithTheLimitInBar)
{
    const PlannerMixture nitrox(1, 32, 0, Cylinder());
    EXPECT_NEAR(nitrox.getMOD(1.4), 32.42, 0.005);
    // The percentage counts one higher, so 32 divides by 33: 1400 / 33 - 10 is about 32.42 m.
    EXPECT_DOUBLE_EQ(nitrox.getMOD(1.4), 1400.0 / 33 - 10);
    EXPECT_DOUBLE_EQ(nitrox.getEND(30), 30);
    const PlannerMixture trimix(1, 18, 45, Cylinder());
    // The expected depth is (60 + 10) x 0.56 - 10 = 29.2 m.
    EXPECT_NEAR(trimix.getEND(60), 29.2, 1e-12);
    // Pure oxygen divides by 100, not 101: 1600 / 100 - 10 = 6 m.
    EXPECT_DOUBLE_EQ(PlannerMixture(1, 100, 0, Cylinder()).getMOD(1.6), 6);
}

// One rule for every gas, a blend's included: a gas of the plan has the depth of its mixture. One
// without oxygen is divided by 1 instead of 0, so the depth stays finite; 1 % counts as 2, as in every
// partial pressure.
TEST(PlannerMixtureTest, MaxOperatingDepthOfAnyOxygenPercent)
{
    const struct
    {
        int oxygen;
        double limit;
        double depth;
    } cases[] = {{21, 1.4, 1400.0 / 22 - 10},
                 {29, 1.4, 1400.0 / 30 - 10},
                 {100, 1.6, 6.0},
                 {50, 1.6, 1600.0 / 51 - 10},
                 {0, 1.4, 1390.0},
                 {1, 1.4, 1400.0 / 2 - 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oxygen);
        EXPECT_DOUBLE_EQ(PlannerMixture::maxOperatingDepth(c.oxygen, c.limit), c.depth);
        // The comparison through an object leaves out the table's 0 and 1 %. It is exact, so both
        // ways must give the same double.
        if (c.oxygen >= 8) {
            EXPECT_EQ(PlannerMixture::maxOperatingDepth(c.oxygen, c.limit),
                      PlannerMixture(1, c.oxygen, 0, Cylinder()).getMOD(c.limit));
        }
    }
}

TEST(PlannerMixtureTest, AssignmentReproducesEveryValidGas)
{
    // Old and new parts can exceed one hundred together, such as 100 oxygen with 90 helium. An
    // assignment that limited a new part by the old other one would fail here.
    const struct
    {
        int fromOxygen, fromHelium;
        int toOxygen, toHelium;
    } cases[] = {{10, 90, 100, 0}, {100, 0, 10, 90}, {21, 35, 50, 50}, {8, 92, 8, 0}, {18, 45, 18, 45}};
    for (const auto& c : cases) {
        const PlannerMixture source(2, c.fromOxygen, c.fromHelium, Cylinder("A", 0, 0.011, 200000));
        PlannerMixture target(1, c.toOxygen, c.toHelium, Cylinder());
        target = source;
        EXPECT_EQ(target.getOxygen(), c.fromOxygen)
            << c.fromOxygen << "/" << c.fromHelium << " onto " << c.toOxygen << "/" << c.toHelium;
        EXPECT_EQ(target.getHelium(), c.fromHelium)
            << c.fromOxygen << "/" << c.fromHelium << " onto " << c.toOxygen << "/" << c.toHelium;
        EXPECT_EQ(target.getState(), 2);
        EXPECT_EQ(target.getCylinder(), source.getCylinder());
    }
}

TEST(PlannerMixtureTest, CopiesNeverShareTheGas)
{
    const PlannerMixture source(1, 21, 35, Cylinder());
    PlannerMixture copy(source);
    EXPECT_NE(&copy.getMixture(), &source.getMixture());
    copy.setOxygen(30);
    EXPECT_EQ(source.getOxygen(), 21);

    PlannerMixture assigned(1, 50, 0, Cylinder());
    // The address is taken before the assignment, to prove that the values are written into the
    // existing gas object.
    const TrimixMixture* gas = &assigned.getMixture();
    assigned = source;
    EXPECT_EQ(&assigned.getMixture(), gas) << "assignment keeps its own gas object";
    assigned.setHelium(50);
    EXPECT_EQ(source.getHelium(), 35);

    // A list of eight copied as a whole, as plans do.
    const std::vector<PlannerMixture> list(8, source);
    std::vector<PlannerMixture> copied = list;
    copied[3].setOxygen(40);
    EXPECT_EQ(list[3].getOxygen(), 21);
}

} // namespace
