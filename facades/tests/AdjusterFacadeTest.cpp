/*
 * Checks what the adjuster shows for each gas of a plan: captions, pickers, texts, unit labels and
 * a warning colour. A test first puts gases into the current plan, then builds the manager over
 * the core and the facade over the manager. From there it picks items, replaces a gas or switches
 * the unit setting, and compares the shown strings with literals, so rounding is tested along with
 * the values. Edits are also read back from the plan itself, which holds cubic metres and
 * hectopascals whatever unit is shown. Values that come from the simulation need settle() after an
 * edit before they are read.
 */
#include "facades/AdjusterFacade.h"
#include "core/plan/Cylinder.h"
#include "core/plan/DivePlan.h"
#include "core/plan/PlannerMixture.h"
#include "facades/AdjusterManager.h"
#include "facades/tests/TrimixDiveFixture.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/PickerItems.h"
#include "toolkit/ITextModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using Halvex::Diving::Testing::items;
using Halvex::Diving::Testing::MixtureCount;
using Halvex::Diving::Testing::pick;
using Halvex::Diving::Testing::selected;
using Halvex::Diving::Testing::TrimixDiveFixture;
using Halvex::ModelToolkit::ISelectionModel;
using Halvex::ModelToolkit::ITextModel;

namespace {

// Light red only with red in the low byte: FF red, 80 green, 80 blue. Read as RRGGBB the same
// number would be a light blue.
const int LIGHT_RED = 0x8080FF;
// The values written into the unit setting to choose a system.
const int METRIC = 0;
const int IMPERIAL = 1;

std::string text(ITextModel& modelP)
{
    return ITextModel::getString(modelP);
}

// The manager and the facade over the core, built once the test has set up the plan.
class AdjusterFacadeTest : public TrimixDiveFixture
{
protected:
    ~AdjusterFacadeTest() override
    {
        // The facade was built on a reference to the manager, so it goes first, and both go before
        // the base fixture is torn down.
        facade.reset();
        manager.reset();
    }

    // Call it once per test: a second call would destroy the old manager while the old facade
    // still stands on it.
    void build()
    {
        manager = std::make_unique<AdjusterManager>(serie, settings, samples);
        facade = std::make_unique<AdjusterFacade>(*manager, units);
    }

    // Reads the plan, not the facade's models, so an expectation on it proves that a pick got
    // through. Indexes count from 0, captions from 1: gas(3) is "Mix 4".
    const PlannerMixture& gas(std::size_t indexP) const { return current()->getMixtures()[indexP]; }
    const Cylinder& cylinder(std::size_t indexP) const { return gas(indexP).getCylinder(); }

    // Mix 3: nitrox 50 in a 12-litre cylinder, kept as a spare.
    void addSpare()
    {
        current()->setMixture(
            2, PlannerMixture(PlannerMixture::SECONDARY, 50, 0, Cylinder("", Cylinder::DECO, 0.012, FILL)));
    }

    // Both are null until build() has run.
    std::unique_ptr<AdjusterManager> manager;
    std::unique_ptr<AdjusterFacade> facade;
};

TEST_F(AdjusterFacadeTest, CaptionsAndEnabledFollowStateTypeAndGas)
{
    current()->setMixture(
        1, PlannerMixture(PlannerMixture::PRIMARY, 18, 45, Cylinder("", Cylinder::BOTTOM, 0.024, FILL)));
    addSpare();
    build();
    // Only a primary gas is enabled; a secondary one still shows its type and mixture, while one
    // that is off shows neither.
    const struct
    {
        unsigned int mixture;
        const char* caption;
        bool enabled;
    } cases[] = {
        {0, "Mix 1: Bottom 21: Primary", true},
        {1, "Mix 2: Bottom 18/45: Primary", true},
        {2, "Mix 3: Deco 50: Secondary", false},
        {3, "Mix 4: Off", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(facade->getCaption(c.mixture)), c.caption);
        EXPECT_EQ(facade->getEnabled(c.mixture).getValue(), c.enabled) << c.caption;
    }

    // Switching the gas on brings out the type and mixture that the "Off" caption left out.
    pick(facade->getState(3), "Primary");
    EXPECT_EQ(gas(3).getState(), PlannerMixture::PRIMARY);
    EXPECT_EQ(text(facade->getCaption(3)), "Mix 4: Bottom 21: Primary");
    EXPECT_TRUE(facade->getEnabled(3).getValue());
    pick(facade->getGasType(3), "Travel");
    pick(facade->getOxygen(3), "32");
    EXPECT_EQ(text(facade->getCaption(3)), "Mix 4: Travel 32: Primary");
    EXPECT_EQ(cylinder(3).defaultType, Cylinder::TRAVEL);
    // Changed in the plan, as by an undo or an opened document.
    current()->setMixture(3, PlannerMixture(PlannerMixture::OFF, 32, 0, Cylinder()));
    EXPECT_EQ(text(facade->getCaption(3)), "Mix 4: Off");
    EXPECT_EQ(selected(facade->getState(3)), "Off");
    EXPECT_FALSE(facade->getEnabled(3).getValue());
}

TEST_F(AdjusterFacadeTest, PickerRangesOfBothUnitSystems)
{
    build();
    struct Range
    {
        std::string first;
        std::string last;
        std::size_t count;
    };
    // The items run in steps of one, so each count is last - first + 1: oxygen 99 - 8 + 1 = 92,
    // imperial pressure 5500 - 1500 + 1 = 4001. The ends of oxygen and helium fit together: 8 + 92
    // = 100.
    const struct
    {
        const char* name;
        // A function rather than a reference, so the model is asked for again after each change of
        // unit.
        std::function<ISelectionModel&()> picker;
        Range metric;
        Range imperial;
    } cases[] = {
        {"oxygen",
         [&]() -> ISelectionModel& { return facade->getOxygen(5); },
         {"8", "99", 92},
         {"8", "99", 92}},
        {"helium",
         [&]() -> ISelectionModel& { return facade->getHelium(5); },
         {"0", "92", 93},
         {"0", "92", 93}},
        {"tank level",
         [&]() -> ISelectionModel& { return facade->getTankLevel(5); },
         {"0", "100", 101},
         {"0", "100", 101}},
        {"size",
         [&]() -> ISelectionModel& { return facade->getCylinderSize(5); },
         {"1", "50", 50},
         {"10", "400", 391}},
        {"pressure",
         [&]() -> ISelectionModel& { return facade->getCylinderPressure(5); },
         {"100", "360", 261},
         {"1500", "5500", 4001}},
    };
    for (int system : {METRIC, IMPERIAL}) {
        settings.getUnit().setValue(system);
        for (const auto& c : cases) {
            const Range& range = system == METRIC ? c.metric : c.imperial;
            const std::vector<std::string> texts = items(c.picker());
            // An ASSERT, because front() and back() below must not run on an empty list.
            ASSERT_EQ(texts.size(), range.count) << c.name;
            EXPECT_EQ(texts.front(), range.first) << c.name;
            EXPECT_EQ(texts.back(), range.last) << c.name;
        }
    }
    // One unit text serves all gases, so the first and the last index give the same object.
    EXPECT_EQ(&facade->getVolumeUnitText(0), &facade->getVolumeUnitText(7));
    EXPECT_EQ(&facade->getPressureUnitText(0), &facade->getPressureUnitText(7));
}

TEST_F(AdjusterFacadeTest, TextsOfBothUnitSystems)
{
    addSpare();
    planTrimixDive();
    build();
    // The volume is size times fill pressure: 24 l x 232 bar = 5568 l, and 5568 / 28.317 = 196.6,
    // shown as 197 cu ft. Feet come from the unrounded depth: the MOD of 53.64 m gives 175 ft,
    // whereas the shown 53 m would give only 173.
    const struct
    {
        unsigned int mixture;
        const char* volume;
        const char* mod;
        const char* end;
        const char* consumption;
    } metric[] =
        {
            {0, "5568 l", "53 m/1.4", "23 m @ 40 m", "3229 l"},
            {1, "2552 l", "21 m/1.6", "21 m @ 21 m", "1051 l"},
            {2, "2784 l", "21 m/1.6", "-", "0 l"}, // never breathed
        },
      imperial[] = {
          {0, "197 cu ft", "175 ft/1.4", "75 ft @ 131 ft", "114 cu ft"},
          {1, "90 cu ft", "70 ft/1.6", "70 ft @ 70 ft", "37 cu ft"},
          {2, "98 cu ft", "70 ft/1.6", "-", "0 cu ft"},
      };
    for (const auto& c : metric) {
        EXPECT_EQ(text(facade->getGasVolume(c.mixture)), c.volume);
        EXPECT_EQ(text(facade->getMod(c.mixture)), c.mod);
        EXPECT_EQ(text(facade->getEnd(c.mixture)), c.end);
        EXPECT_EQ(text(facade->getGasConsumption(c.mixture)), c.consumption);
    }
    EXPECT_EQ(text(facade->getVolumeUnitText(0)), "l");
    EXPECT_EQ(text(facade->getPressureUnitText(0)), "bar");
    // The dive is not planned again: the unit setting alone must refresh every text.
    settings.getUnit().setValue(IMPERIAL);
    for (const auto& c : imperial) {
        EXPECT_EQ(text(facade->getGasVolume(c.mixture)), c.volume);
        EXPECT_EQ(text(facade->getMod(c.mixture)), c.mod);
        EXPECT_EQ(text(facade->getEnd(c.mixture)), c.end);
        EXPECT_EQ(text(facade->getGasConsumption(c.mixture)), c.consumption);
    }
    EXPECT_EQ(text(facade->getVolumeUnitText(0)), "cu ft");
    EXPECT_EQ(text(facade->getPressureUnitText(0)), "psi");
}

// A maximum operating depth is a limit: it shows as the whole metre or foot on the safe side of it, also
// where the nearest whole unit lies beyond it. Secondary gases, so that nothing else of the dive changes.
TEST_F(AdjusterFacadeTest, ModNeverShowsDeeperThanTheLimit)
{
    build();
    // Rounding to the nearest would give 54 m, 176 ft and 20 ft in the first two rows. The exact 6
    // m and 40 m guard the other side: a tiny floating-point error before rounding down must not
    // turn them into 5 and 39. The limit after the slash goes with the cylinder type, 1.4 for
    // bottom and 1.6 for deco.
    const struct
    {
        int oxygen;
        int helium;
        int type;
        const char* metric;
        const char* imperial;
    } cases[] = {
        {21, 35, Cylinder::BOTTOM, "53 m/1.4", "175 ft/1.4"}, // 53.64 m, 175.97 ft
        {100, 0, Cylinder::DECO, "6 m/1.6", "19 ft/1.6"},     // 6 m exactly, 19.69 ft
        {27, 0, Cylinder::BOTTOM, "40 m/1.4", "131 ft/1.4"},  // 40 m exactly, 131.23 ft
        {32, 0, Cylinder::BOTTOM, "32 m/1.4", "106 ft/1.4"},  // 32.42 m, 106.38 ft
        {50, 0, Cylinder::DECO, "21 m/1.6", "70 ft/1.6"},     // 21.37 m, 70.11 ft
    };
    for (const auto& c : cases) {
        current()->setMixture(1, PlannerMixture(PlannerMixture::SECONDARY, c.oxygen, c.helium,
                                                Cylinder("", c.type, DECO_SIZE, FILL)));
        settings.getUnit().setValue(METRIC);
        EXPECT_EQ(text(facade->getMod(1)), c.metric) << c.oxygen << "/" << c.helium;
        settings.getUnit().setValue(IMPERIAL);
        EXPECT_EQ(text(facade->getMod(1)), c.imperial) << c.oxygen << "/" << c.helium;
    }
}

// Oxygen for the last stops is switched to at its MOD, 6 m at 1.6 bar (19.7 ft): it shows as used no
// deeper than its MOD shows, and with an END no deeper than that, in both unit systems.
TEST_F(AdjusterFacadeTest, AGasUsedAtItsModReadsNoDeeperThanIt)
{
    // Primary, and set before the dive is planned, so that the simulation breathes it.
    current()->setMixture(
        2, PlannerMixture(PlannerMixture::PRIMARY, 100, 0, Cylinder("", Cylinder::DECO, DECO_SIZE, FILL)));
    planTrimixDive();
    build();
    // Rounded to the nearest foot, a use at 6 m (19.69 ft) would read 20 ft, one deeper than the
    // MOD's 19. Other depths do round that way: 3 m shows as 10 ft in the next test. Neither gas
    // holds helium, and the END reads the same as the depth.
    const struct
    {
        int system;
        const char* nitrox50;
        const char* oxygen;
    } cases[] = {{METRIC, "21 m/1.6 21 m @ 21 m", "6 m/1.6 6 m @ 6 m"},
                 {IMPERIAL, "70 ft/1.6 70 ft @ 70 ft", "19 ft/1.6 19 ft @ 19 ft"}};
    for (const auto& c : cases) {
        settings.getUnit().setValue(c.system);
        EXPECT_EQ(text(facade->getMod(1)) + " " + text(facade->getEnd(1)), c.nitrox50);
        EXPECT_EQ(text(facade->getMod(2)) + " " + text(facade->getEnd(2)), c.oxygen);
    }
}

// Trimix 21/35 breathed no deeper than 3 m has an END above the surface, which shows as 0 m.
TEST_F(AdjusterFacadeTest, EndShowsNoDepthAboveTheSurface)
{
    planTrimixDive();
    edit(3, 1200);
    build();
    // The model keeps the negative depth, about 13 x 0.65 - 10 = -1.5 m; only the text stops at 0.
    // The bound of -1 makes sure that rounding alone could not have produced the "0 m".
    EXPECT_LT(manager->getEnd(0).getValue(), -1.0);
    EXPECT_EQ(text(facade->getEnd(0)), "0 m @ 3 m");
    settings.getUnit().setValue(IMPERIAL);
    EXPECT_EQ(text(facade->getEnd(0)), "0 ft @ 10 ft");
}

TEST_F(AdjusterFacadeTest, ConsumptionTurnsLightRedWhileTheReserveIsBroken)
{
    planTrimixDive();
    build();
    EXPECT_EQ(facade->getGasConsumptionColor(0).getValue(), 0);
    // 12 l at 232 bar hold 2784 l, less than the 3229 l this gas needs on the dive; the 24 l
    // picked again below hold 5568 l.
    pick(facade->getCylinderSize(0), "12");
    // The colour follows the simulation's result, so the new one has to be in before it is read.
    settle();
    EXPECT_EQ(facade->getGasConsumptionColor(0).getValue(), LIGHT_RED);
    EXPECT_EQ(facade->getGasConsumptionColor(1).getValue(), 0);
    pick(facade->getCylinderSize(0), "24");
    settle();
    EXPECT_EQ(facade->getGasConsumptionColor(0).getValue(), 0);
}

// Another unit system only shows the cylinders in other units: no gas of the plan changes, with or
// without a template.
TEST_F(AdjusterFacadeTest, TheUnitSystemChangesNoGas)
{
    addSpare();
    planTrimixDive();
    build();
    auto shown = [&](unsigned int mixtureP) {
        return selected(facade->getCylinderSize(mixtureP)) + " " + text(facade->getVolumeUnitText(mixtureP)) +
               " " + selected(facade->getCylinderPressure(mixtureP)) + " " +
               text(facade->getPressureUnitText(mixtureP));
    };
    // Copies of the cylinders, so a later write into the plan cannot change what is compared.
    const std::vector<Cylinder> before{cylinder(0), cylinder(1), cylinder(2), cylinder(3)};
    // Created after the setup, so the gases set above are not counted.
    MixtureCount sets;

    settings.getUnit().setValue(IMPERIAL);
    // 12 l x 232 bar = 2784 l = 98.3 cu ft, and 232 bar = 3364.9 psi. Were the rounded 98 cu ft
    // written back, the cylinder would shrink to about 11.96 l, which the comparison below would
    // catch.
    EXPECT_EQ(shown(2), "98 cu ft 3365 psi");
    EXPECT_EQ(shown(0), "197 cu ft 3365 psi");
    settings.getUnit().setValue(METRIC);
    EXPECT_EQ(shown(2), "12 l 232 bar");
    EXPECT_EQ(shown(0), "24 l 232 bar");
    EXPECT_EQ((std::vector<Cylinder>{cylinder(0), cylinder(1), cylinder(2), cylinder(3)}), before);
    EXPECT_EQ(sets.count, 0);
}

// A picked size or pressure goes into the plan in cubic metres and hectopascals; in cubic feet the size
// is the free gas at the fill pressure, so it follows a new pressure.
TEST_F(AdjusterFacadeTest, PickedCylindersGoIntoThePlan)
{
    addSpare();
    build();
    pick(facade->getCylinderSize(2), "15");
    pick(facade->getCylinderPressure(2), "200");
    // One bar is 1000 hPa, so 200 bar are stored as 200000.
    EXPECT_DOUBLE_EQ(cylinder(2).size, 0.015);
    EXPECT_EQ(cylinder(2).pressure, 200000);

    settings.getUnit().setValue(IMPERIAL);
    // 15 l x 200 bar = 3000 l = 105.9 cu ft.
    EXPECT_EQ(selected(facade->getCylinderSize(2)), "106");
    pick(facade->getCylinderPressure(2), "3000");
    // 3000 psi are 206.843 bar. The cylinder keeps its 15 l, so its free gas grows to 3102.6 l =
    // 109.6 cu ft, shown as 110.
    EXPECT_EQ(cylinder(2).pressure, 206843);
    EXPECT_DOUBLE_EQ(cylinder(2).size, 0.015);
    EXPECT_EQ(selected(facade->getCylinderSize(2)), "110");
    EXPECT_EQ(text(facade->getGasVolume(2)), "110 cu ft");
    pick(facade->getCylinderSize(2), "80");
    // The way back from free gas to size: 80 cu ft in cubic metres divided by the pressure in bar,
    // about 0.01095 m3. The pressure stays as it was.
    EXPECT_NEAR(cylinder(2).size, 80 * 0.0283168466 / 206.843, 1e-12);
    EXPECT_EQ(cylinder(2).pressure, 206843);
    EXPECT_EQ(selected(facade->getCylinderSize(2)), "80");
}

// The pickers end short of some gases and cylinders: committing the item shown for such a value (a
// control merely left) keeps it; only another item changes it.
TEST_F(AdjusterFacadeTest, AValueBeyondAPickerStaysUntilARealChange)
{
    // Pure oxygen in 60 litres: both lie past the last items, 99 and 50.
    current()->setMixture(
        1, PlannerMixture(PlannerMixture::PRIMARY, 100, 0, Cylinder("", Cylinder::DECO, 0.06, 300000)));
    build();
    ISelectionModel& oxygen = facade->getOxygen(1);
    ISelectionModel& size = facade->getCylinderSize(1);
    EXPECT_EQ(selected(oxygen), "99");
    EXPECT_EQ(selected(size), "50");
    MixtureCount sets;
    // Selects the item already shown, as a control does when it is left; writing it would turn 100
    // into 99 and 60 l into 50 l.
    oxygen.setSelection(oxygen.getSelection());
    size.setSelection(size.getSelection());
    EXPECT_EQ(gas(1).getOxygen(), 100);
    EXPECT_DOUBLE_EQ(cylinder(1).size, 0.06);
    EXPECT_EQ(sets.count, 0);

    pick(oxygen, "98");
    EXPECT_EQ(gas(1).getOxygen(), 98);
    // The same item that stood for 100 before is now a real change from 98, so it is written: two
    // picks, two writes.
    pick(oxygen, "99");
    EXPECT_EQ(gas(1).getOxygen(), 99);
    EXPECT_EQ(sets.count, 2);
}

TEST_F(AdjusterFacadeTest, AnIndexBeyondTheGasesGivesNeutralModels)
{
    build();
    // Starts after build(), so only the calls below are counted.
    const Halvex::TestSupport::ErrorLogCapture log;
    // The gases have the indexes 0 to 7, so 8 is the first one outside.
    EXPECT_EQ(text(facade->getCaption(8)), "");
    EXPECT_EQ(facade->getState(8).getCount(), 0);
    EXPECT_EQ(facade->getCylinderSize(8).getCount(), 0);
    EXPECT_FALSE(facade->getEnabled(8).getValue());
    MixtureCount sets;
    // A selection made on a neutral model must end there and reach no gas.
    facade->getOxygen(9).setSelection(20);
    EXPECT_EQ(sets.count, 0);
    // One line for each of the five calls with a bad index: four with 8 and one with 9.
    EXPECT_EQ(log.lines().size(), 5u) << log.text();
}

} // namespace
