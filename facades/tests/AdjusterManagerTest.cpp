#include "facades/AdjusterManager.h"
#include "core/plan/Cylinder.h"
#include "core/plan/DivePlan.h"
#include "core/plan/PlannerMixture.h"
#include "facades/tests/TrimixDiveFixture.h"
#include "testsupport/ErrorLogCapture.h"
#include "toolkit/TSharedVector.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using Halvex::Diving::Testing::MixtureCount;
using Halvex::Diving::Testing::TrimixDiveFixture;
using Halvex::TestSupport::ErrorLogCapture;

namespace {

// Every field of a gas, to compare gases in one line.
std::string describe(const PlannerMixture& mixtureP)
{
    const Cylinder& cylinder = mixtureP.getCylinder();
    std::ostringstream text;
    text << "state " << mixtureP.getState() << ", " << mixtureP.getOxygen() << "/" << mixtureP.getHelium()
         << ", '" << cylinder.name << "' type " << cylinder.defaultType << " " << cylinder.size << " m3 "
         << cylinder.pressure << " hPa";
    return text.str();
}

class AdjusterManagerTest : public TrimixDiveFixture
{
protected:
    void build() { manager = std::make_unique<AdjusterManager>(serie, settings, samples); }

    const PlannerMixture& gas(std::size_t indexP) const { return current()->getMixtures()[indexP]; }

    void setTemplates(const std::vector<Cylinder>& templatesP)
    {
        settings.getCylinders().setValue(Halvex::SwToolkit::makeSharedVector(templatesP));
    }

    std::unique_ptr<AdjusterManager> manager;
};

// Each edit of a model writes the gas back with that one field changed, through the plan's setter.
TEST_F(AdjusterManagerTest, AnEditChangesOneFieldOfTheGasInThePlan)
{
    planTrimixDive();
    build();
    const struct
    {
        const char* name;
        std::function<void(AdjusterManager&)> edit;
        std::function<void(PlannerMixture&)> expected;
    } cases[] = {
        {"oxygen", [](AdjusterManager& m) { m.getOxygen(1).setValue(32); },
         [](PlannerMixture& g) { g.setOxygen(32); }},
        {"helium", [](AdjusterManager& m) { m.getHelium(1).setValue(20); },
         [](PlannerMixture& g) { g.setHelium(20); }},
        {"fill pressure", [](AdjusterManager& m) { m.getCylinderPressure(1).setValue(200000); },
         [](PlannerMixture& g) { g.setPressure(200000); }},
        {"state", [](AdjusterManager& m) { m.getState(1).setValue(PlannerMixture::SECONDARY); },
         [](PlannerMixture& g) { g.setState(PlannerMixture::SECONDARY); }},
        {"type", [](AdjusterManager& m) { m.getGasType(1).setValue(Cylinder::TRAVEL); },
         [](PlannerMixture& g) {
             Cylinder c = g.getCylinder();
             c.setDefaultType(Cylinder::TRAVEL);
             g.setCylinder(c);
         }},
        {"size", [](AdjusterManager& m) { m.getCylinderSize(1).setValue(0.007); },
         [](PlannerMixture& g) {
             Cylinder c = g.getCylinder();
             c.setSize(0.007);
             g.setCylinder(c);
         }},
    };
    for (const auto& c : cases) {
        PlannerMixture expected = gas(1);
        c.expected(expected);
        const std::string others = describe(gas(0)) + describe(gas(2));
        MixtureCount sets;
        c.edit(*manager);
        EXPECT_EQ(describe(gas(1)), describe(expected)) << c.name;
        EXPECT_EQ(describe(gas(0)) + describe(gas(2)), others) << c.name;
        EXPECT_EQ(sets.count, 1) << c.name;
    }
}

TEST_F(AdjusterManagerTest, OxygenAndHeliumAboveHundredLowerTheOtherGas)
{
    build();
    manager->getHelium(0).setValue(30);
    manager->getOxygen(0).setValue(80);
    EXPECT_EQ(manager->getHelium(0).getValue(), 20);
    EXPECT_EQ(gas(0).getOxygen(), 80);
    EXPECT_EQ(gas(0).getHelium(), 20);

    manager->getHelium(0).setValue(50);
    EXPECT_EQ(manager->getOxygen(0).getValue(), 50);
    EXPECT_EQ(gas(0).getOxygen(), 50);
    EXPECT_EQ(gas(0).getHelium(), 50);
}

// A template puts its whole cylinder into the gas and switches an Off gas on; later edits keep its name,
// and changes of the template list move no gas's cylinder.
TEST_F(AdjusterManagerTest, TemplatesFillTheCylinderAndKeepTheirPlace)
{
    const Cylinder stage("Stage 11", Cylinder::DECO, 0.0111, 207000);
    const Cylinder twin("Twin 12", Cylinder::BOTTOM, 0.024, 232000);
    setTemplates({stage, twin});
    build();
    EXPECT_EQ(manager->getCylinder(4).getCount(), 2);
    EXPECT_EQ(manager->getCylinder(4).getSelection(), -1);

    manager->getCylinder(4).setSelection(0);
    EXPECT_EQ(describe(gas(4)), describe(PlannerMixture(PlannerMixture::PRIMARY, 21, 0, stage)));
    EXPECT_EQ(manager->getGasType(4).getValue(), Cylinder::DECO);
    manager->getCylinder(0).setSelection(1);
    EXPECT_EQ(describe(gas(0)), describe(PlannerMixture(PlannerMixture::PRIMARY, 21, 0, twin)));
    manager->getState(2).setValue(PlannerMixture::SECONDARY);
    manager->getCylinder(2).setSelection(1);
    EXPECT_EQ(gas(2).getState(), PlannerMixture::SECONDARY);

    manager->getCylinderSize(4).setValue(0.012);
    EXPECT_EQ(gas(4).getCylinder().name, "Stage 11");
    EXPECT_EQ(manager->getCylinder(4).getSelection(), 0);

    const std::string before = describe(gas(0)) + describe(gas(2)) + describe(gas(4));
    MixtureCount sets;
    setTemplates({Cylinder("Renamed", Cylinder::BOTTOM, 0.015, 300000), twin});
    EXPECT_EQ(manager->getCylinder(4).getSelection(), 0);
    EXPECT_EQ(manager->getCylinder(0).getSelection(), 1);
    setTemplates({twin});
    EXPECT_EQ(manager->getCylinder(4).getSelection(), 0);
    EXPECT_EQ(manager->getCylinder(0).getSelection(), -1);
    EXPECT_EQ(describe(gas(0)) + describe(gas(2)) + describe(gas(4)), before);
    EXPECT_EQ(sets.count, 0);
}

// The limit follows the cylinder's type, whether the type is edited or comes with the plan, and the
// limit settings.
TEST_F(AdjusterManagerTest, Ppo2LimitAndModFollowTypeAndSettings)
{
    planTrimixDive();
    build();
    EXPECT_DOUBLE_EQ(manager->getPpo2Limit(0).getValue(), 1.4);
    EXPECT_DOUBLE_EQ(manager->getPpo2Limit(1).getValue(), 1.6);
    EXPECT_DOUBLE_EQ(manager->getMod(1).getValue(), gas(1).getMOD(1.6));

    manager->getGasType(0).setValue(Cylinder::DECO);
    EXPECT_DOUBLE_EQ(manager->getPpo2Limit(0).getValue(), 1.6);
    EXPECT_DOUBLE_EQ(manager->getMod(0).getValue(), gas(0).getMOD(1.6));

    current()->setMixture(
        1, PlannerMixture(PlannerMixture::PRIMARY, 50, 0, Cylinder("", Cylinder::BOTTOM, DECO_SIZE, FILL)));
    EXPECT_DOUBLE_EQ(manager->getPpo2Limit(1).getValue(), 1.4);
    EXPECT_DOUBLE_EQ(manager->getMod(1).getValue(), gas(1).getMOD(1.4));

    settings.getMaxPPO2Deco().setValue(1.5);
    settings.getMaxPPO2Bottom().setValue(1.2);
    EXPECT_DOUBLE_EQ(manager->getPpo2Limit(0).getValue(), 1.5);
    EXPECT_DOUBLE_EQ(manager->getPpo2Limit(1).getValue(), 1.2);
    EXPECT_DOUBLE_EQ(manager->getMod(1).getValue(), gas(1).getMOD(1.2));
}

// The models follow the gases of the plan that is current, and loading them writes nothing back.
TEST_F(AdjusterManagerTest, ModelsFollowTheCurrentPlanWithoutWritingIt)
{
    planTrimixDive();
    build();
    const std::shared_ptr<DivePlan> first = current();
    MixtureCount sets;

    std::vector<PlannerMixture> air(DivePlan::NUMBER_OF_MIXTURES, DivePlan::getDefaultMixture());
    air[1] =
        PlannerMixture(PlannerMixture::SECONDARY, 32, 0, Cylinder("Pony", Cylinder::TRAVEL, 0.003, 200000));
    const auto second = std::make_shared<DivePlan>("Air", air, 3600);
    serie.setPlans({first, second});
    serie.setCurrentPlan(second);
    EXPECT_EQ(manager->getOxygen(0).getValue(), 21);
    EXPECT_EQ(manager->getHelium(0).getValue(), 0);
    EXPECT_EQ(manager->getOxygen(1).getValue(), 32);
    EXPECT_EQ(manager->getState(1).getValue(), PlannerMixture::SECONDARY);
    EXPECT_EQ(manager->getGasType(1).getValue(), Cylinder::TRAVEL);
    EXPECT_DOUBLE_EQ(manager->getCylinderSize(1).getValue(), 0.003);
    EXPECT_EQ(manager->getCylinderPressure(1).getValue(), 200000);
    EXPECT_DOUBLE_EQ(manager->getGasVolume(1).getValue(), 0.6);
    EXPECT_DOUBLE_EQ(manager->getPpo2Limit(1).getValue(), 1.4);

    // A gas of the other dive, and a change of the list alone, leave every model as it is.
    first->setMixture(1, PlannerMixture(PlannerMixture::PRIMARY, 80, 0, Cylinder()));
    serie.removePlan(first);
    EXPECT_EQ(manager->getOxygen(1).getValue(), 32);
    EXPECT_EQ(manager->getState(1).getValue(), PlannerMixture::SECONDARY);
    EXPECT_EQ(sets.count, 1); // the test's own
}

// Deepest use, END there, gas used and the reserve come from every new result.
TEST_F(AdjusterManagerTest, ResultsOfTheSimulation)
{
    build();
    planTrimixDive();
    EXPECT_DOUBLE_EQ(manager->getMaxDepth(0).getValue(), 40);
    // The deco gas is first breathed where the ascent reaches its limit, as simulated, not rounded to a
    // whole metre: the views round it in the unit they show.
    EXPECT_GT(manager->getMaxDepth(1).getValue(), 21.0);
    EXPECT_LE(manager->getMaxDepth(1).getValue(), gas(1).getMOD(1.6));
    EXPECT_DOUBLE_EQ(manager->getEnd(0).getValue(), gas(0).getEND(40));
    EXPECT_DOUBLE_EQ(manager->getEnd(1).getValue(), gas(1).getEND(manager->getMaxDepth(1).getValue()));
    EXPECT_DOUBLE_EQ(manager->getGasUsed(0).getValue(), samples.getGasUsed(&gas(0), nullptr));
    EXPECT_GT(manager->getGasUsed(1).getValue(), 0.5);
    EXPECT_FALSE(manager->getPressureLow(0).getValue());
    // Never breathed.
    EXPECT_DOUBLE_EQ(manager->getMaxDepth(2).getValue(), 0);
    EXPECT_DOUBLE_EQ(manager->getEnd(2).getValue(), gas(2).getEND(0));
    EXPECT_DOUBLE_EQ(manager->getGasUsed(2).getValue(), 0);

    // The bottom gas no longer lasts with its reserve from half the cylinder.
    manager->getCylinderSize(0).setValue(0.012);
    settle();
    EXPECT_TRUE(manager->getPressureLow(0).getValue());
    EXPECT_FALSE(manager->getPressureLow(1).getValue());
}

TEST_F(AdjusterManagerTest, TankLevelsWaitForTheSelectedSecond)
{
    planTrimixDive();
    build();
    for (unsigned int i = 0; i < DivePlan::NUMBER_OF_MIXTURES; ++i) {
        EXPECT_EQ(manager->getTankLevel(i).getValue(), 0) << i;
    }
    manager->getCylinderSize(3).setValue(0);
    settle();
    samples.getSelectedSecond().setValue(1500);
    const double bottomLeft = samples.getTankPressure(&gas(0), 1500) / (BOTTOM_SIZE * FILL * 0.001);
    EXPECT_EQ(manager->getTankLevel(0).getValue(), static_cast<int>(bottomLeft * 100));
    EXPECT_EQ(manager->getTankLevel(0).getValue(), 46);
    EXPECT_EQ(manager->getTankLevel(1).getValue(), 100); // the deco gas is not yet breathed
    EXPECT_EQ(manager->getTankLevel(3).getValue(), 0);   // no cylinder, no gas
    samples.getSelectedSecond().setValue(0);
    EXPECT_EQ(manager->getTankLevel(3).getValue(), 0);
}

// An index beyond the eight gases, or a gas no gas can have, never reaches a plan.
TEST_F(AdjusterManagerTest, BadIndexesAndGasesReachNoPlan)
{
    build();
    const ErrorLogCapture log;
    const std::string before = describe(gas(0));
    MixtureCount sets;
    manager->getOxygen(8).setValue(50);
    EXPECT_EQ(manager->getCylinder(100).getCount(), 0);
    EXPECT_EQ(manager->getState(8).getValue(), 0);
    manager->getOxygen(0).setValue(5);
    EXPECT_EQ(manager->getOxygen(0).getValue(), 21);
    manager->getHelium(0).setValue(93);
    EXPECT_EQ(manager->getHelium(0).getValue(), 0);
    EXPECT_EQ(describe(gas(0)), before);
    EXPECT_EQ(sets.count, 0);
    EXPECT_EQ(log.lines().size(), 5u) << log.text();
}

} // namespace
