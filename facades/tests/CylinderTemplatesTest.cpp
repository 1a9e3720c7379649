/*
 * Checks how cylinder templates travel between the settings, which hold cubic metres and hPa, and
 * the facade, which shows whole litres and bar or cubic feet and psi. The volume unit is tested
 * alone first, because a size in cubic feet depends on the fill pressure as well. The fixture then
 * fills the settings, builds a facade on them and plays the view: it sets the shown list, switches
 * the unit system and runs the OK, cancel and add commands. Edits stay in the facade until OK
 * writes them to the settings, so the tests compare the shown list with the stored one at each
 * stage.
 */
#include "core/settings/DiveUnitManager.h"
#include "core/settings/FathomixSettings.h"
#include "facades/ConfigurationFacade.h"
#include "facades/TCylinderVolumeUnit.h"
#include "testsupport/TempDir.h"
#include "toolkit/ISelectionModel.h"
#include "toolkit/TValueModel.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Halvex::Diving {

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Cylinder; in the unnamed namespace below, failed comparisons would not use it.
void PrintTo(const Cylinder& cylinderP, std::ostream* streamP)
{
    *streamP << "{\"" << cylinderP.name << "\", " << cylinderP.defaultType << ", " << cylinderP.size << ", "
             << cylinderP.pressure << "}";
}

} // namespace Halvex::Diving

using namespace Halvex::Diving;
using Halvex::ModelToolkit::ISelectionModel;
using Halvex::ModelToolkit::TValueModel;
using Halvex::SwToolkit::makeSharedVector;
using Halvex::TestSupport::TempDir;

namespace {

using Cylinders = std::vector<Cylinder>;
using MinMax = IConfigurationFacade::CylinderMinMaxData;

struct EventCounter : Halvex::SwToolkit::IObserver<const ISelectionModel::Event&>
{
    void notify(const ISelectionModel::Event&) override { ++count; }
    int count = 0;
};

TEST(CylinderVolumeUnitTest, LitresOfWaterOrCubicFeetOfFreeGasAtTheFillPressure)
{
    TValueModel<int> pressure(0);
    // The unit keeps the address of the pressure model, so the model is declared first and
    // outlives it.
    CylinderVolumeUnit unit(1, &pressure);
    // Without a fill pressure the factor is 1 bar.
    EXPECT_DOUBLE_EQ(unit.fromBase(1.0), 35.314666711511585);
    EXPECT_DOUBLE_EQ(unit.toBase(35.314666711511585), 1.0);
    // The pressure is read on every conversion.
    pressure.setValue(232000);
    // 0.012 m3 x 35.3147 x 232 bar gives 98.316 cu ft.
    EXPECT_NEAR(unit.fromBase(0.012), 98.316, 1e-3);
    // The whole number 98 comes back as 0.0119614 m3 instead of 0.012: rounding for display loses
    // precision, which is why the facade tests below check that untouched templates keep their
    // stored values.
    EXPECT_NEAR(unit.toBase(98), 0.0119614, 1e-7);

    EventCounter events;
    unit.attach(&events);
    unit.setSelection(0);
    EXPECT_DOUBLE_EQ(unit.fromBase(0.012), 12.0);
    EXPECT_DOUBLE_EQ(unit.toBase(12), 0.012);
    // Any index is stored as it is, without an event, and converts as cubic feet.
    unit.setSelection(7);
    EXPECT_EQ(unit.getSelection(), 7);
    EXPECT_NEAR(unit.fromBase(0.012), 98.316, 1e-3);
    EXPECT_EQ(events.count, 0);
    // The counter is declared after the unit and destroyed before it, so it is detached while both
    // still exist.
    unit.detach(&events);

    EXPECT_EQ(unit.getCount(), 2);
    EXPECT_EQ(Halvex::ModelToolkit::getString(unit, 0), "l");
    // Only index 0 names litres here; indexes outside the two entries, above or below, give the
    // cubic feet label, just as the conversion does.
    EXPECT_EQ(Halvex::ModelToolkit::getString(unit, 5), "cu ft");
    EXPECT_EQ(Halvex::ModelToolkit::getString(unit, -1), "cu ft");
}

class CylinderTemplatesTest : public ::testing::Test
{
protected:
    // Fills the settings before constructing the facade, so the templates arrive in base units and
    // are converted for the chosen system (0 metric, 1 imperial). A test may call it repeatedly:
    // each call replaces the stored list and the facade, dropping edits that were not confirmed
    // with OK.
    void build(const Cylinders& templatesP, int unitP = 0)
    {
        settings.setFirstStart(false);
        settings.getUnit().setValue(unitP);
        settings.getCylinders().setValue(makeSharedVector(templatesP));
        facade = std::make_unique<ConfigurationFacade>(settings, rootUnits);
    }

    Cylinders shown() const { return *facade->getCylinders().getValue(); }
    Cylinders stored() { return *settings.getCylinders().getValue(); }
    void switchTo(int systemP) { facade->getUnitSystem().setSelection(systemP); }

    // Declaration order matters: the settings need the folder's path, the unit manager needs the
    // settings, and the facade is built from both. Destruction runs in reverse, so the facade goes
    // first.
    TempDir folder;
    FathomixSettings settings{folder.file("FathomixSettings.xml")};
    DiveUnitManager rootUnits{settings};
    std::unique_ptr<ConfigurationFacade> facade;
};

TEST_F(CylinderTemplatesTest, ShownInWholeDisplayUnitsAndStoredBackInBaseUnits)
{
    build({{"Twin 12", Cylinder::BOTTOM, 0.012, 232000}, {"Big", Cylinder::DECO, 0.05, 360000}});
    EXPECT_EQ(shown(), (Cylinders{{"Twin 12", 1, 12, 232}, {"Big", 2, 50, 360}}));
    EXPECT_EQ(facade->getCylinderMinMax().getValue(), (MinMax{1, 50, 100, 360}));

    // 50 l at 360 bar is 636 cu ft of gas, more than the imperial limit of 400.
    switchTo(1);
    EXPECT_EQ(shown(), (Cylinders{{"Twin 12", 1, 98, 3365}, {"Big", 2, 400, 5221}}));
    EXPECT_EQ(facade->getCylinderMinMax().getValue(), (MinMax{10, 400, 1500, 5500}));

    // The template left as shown keeps its stored values; the one the limits changed is stored from what
    // was shown.
    facade->getOkCommand()();
    const Cylinders base = stored();
    ASSERT_EQ(base.size(), 2u);
    EXPECT_EQ(base[0], (Cylinder{"Twin 12", Cylinder::BOTTOM, 0.012, 232000}));
    // Shown as 400 cu ft at 5221 psi: the pressure becomes 5221 x 68.94757 = 359975 hPa, and the
    // size 400 / (35.3147 x 359.975) = 0.0314653 m3. The size is derived with the converted
    // pressure, not the earlier 360000.
    EXPECT_NEAR(base[1].size, 0.0314653, 1e-7);
    EXPECT_EQ(base[1].pressure, 359975);
    EXPECT_EQ(base[1].name, "Big");
    EXPECT_EQ(base[1].defaultType, Cylinder::DECO);

    switchTo(0);
    EXPECT_EQ(shown(), (Cylinders{{"Twin 12", 1, 12, 232}, {"Big", 2, 31, 360}}));
    EXPECT_EQ(facade->getCylinderMinMax().getValue(), (MinMax{1, 50, 100, 360}));
}

TEST_F(CylinderTemplatesTest, LimitsApplyAtEachUnitSwitchOnly)
{
    build({});
    struct Case
    {
        const char* name;
        Cylinder set;      // as the view sets it, in litres and bar
        Cylinder afterOk;  // in the settings
        Cylinder switched; // shown after a switch to imperial (where the limits apply) and back
    };
    const Case cases[] = {
        {"within the limits", {"a", 0, 10, 200}, {"a", 0, 0.01, 200000}, {"a", 0, 10, 200}},
        {"too small and too low", {"b", 1, 0.2, 20}, {"b", 1, 0.0002, 20000}, {"b", 1, 3, 103}},
        // An int pressure below 0 compares as a huge unsigned number; its conversion saturates.
        {"negative pressure", {"c", 2, 12, -1}, {"c", 2, 0.012, INT_MAX}, {"c", 2, 30, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        switchTo(0);
        facade->getCylinders().setValue(makeSharedVector(Cylinders{c.set}));
        facade->getOkCommand()();
        ASSERT_EQ(stored().size(), 1u);
        EXPECT_EQ(stored()[0].name, c.afterOk.name);
        EXPECT_NEAR(stored()[0].size, c.afterOk.size, 1e-12);
        EXPECT_EQ(stored()[0].pressure, c.afterOk.pressure);
        switchTo(1);
        switchTo(0);
        EXPECT_EQ(shown(), Cylinders{c.switched});
    }
}

TEST_F(CylinderTemplatesTest, ATemplateIsStoredAsTheGridShowsItAfterASwitchAndBack)
{
    struct Case
    {
        const char* name;
        int system;          // the system it is typed or loaded in, and OK is given in
        bool loaded;         // held by the settings (in m3 and hPa) rather than typed
        Cylinder given;      // as typed, or as stored
        Cylinder shownAfter; // after a switch to the other system and back
        double storedSize;   // m3, after OK
        int storedPressure;  // hPa
    };
    const Case cases[] = {
        // 7 cu ft is raised to the imperial minimum of 10: the way back shows 1 l again.
        {"1 l typed", 0, false, {"a", 1, 1, 200}, {"a", 1, 1, 200}, 0.001, 200000},
        {"2 l typed", 0, false, {"a", 1, 2, 120}, {"a", 1, 2, 120}, 0.002, 120000},
        {"12 l typed", 0, false, {"a", 1, 12, 232}, {"a", 1, 12, 232}, 0.012, 232000},
        {"12 l stored", 0, true, {"a", 1, 0.012, 232000}, {"a", 1, 12, 232}, 0.012, 232000},
        {"12 l stored, imperial", 1, true, {"a", 1, 0.012, 232000}, {"a", 1, 98, 3365}, 0.012, 232000},
        // 50 l at 103 bar in metric, raised to 1500 psi on the way back.
        {"400 cu ft typed", 1, false, {"a", 1, 400, 1500}, {"a", 1, 182, 1500}, 0.0498319111, 103421},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.loaded ? Cylinders{c.given} : Cylinders{}, c.system);
        if (!c.loaded) {
            facade->getCylinders().setValue(makeSharedVector(Cylinders{c.given}));
        }
        switchTo(1 - c.system);
        switchTo(c.system);
        EXPECT_EQ(shown(), Cylinders{c.shownAfter});
        facade->getOkCommand()();
        ASSERT_EQ(stored().size(), 1u);
        EXPECT_NEAR(stored()[0].size, c.storedSize, 1e-10);
        EXPECT_EQ(stored()[0].pressure, c.storedPressure);
        // Storing must not alter what the grid shows.
        EXPECT_EQ(shown(), Cylinders{c.shownAfter});
    }
}

TEST_F(CylinderTemplatesTest, EveryWholeNumberTemplateIsStoredAsShownAfterASwitchAndBack)
{
    struct Sweep
    {
        int system;
        double sizeFrom, sizeTo, sizeStep;
        int pressureFrom, pressureTo, pressureStep;
    };
    for (const Sweep& sweep : {Sweep{0, 1, 50, 1, 100, 360, 1}, Sweep{1, 10, 400, 10, 1500, 5500, 100}}) {
        SCOPED_TRACE(sweep.system == 0 ? "metric" : "imperial");
        build({}, sweep.system);
        Cylinders typed;
        // Sizes step through whole numbers, which a double holds exactly, so the upper bound is
        // reached: 50 sizes x 261 pressures in metric, 40 x 41 in imperial.
        for (double size = sweep.sizeFrom; size <= sweep.sizeTo; size += sweep.sizeStep) {
            for (int pressure = sweep.pressureFrom; pressure <= sweep.pressureTo;
                 pressure += sweep.pressureStep) {
                typed.emplace_back("t", Cylinder::BOTTOM, size, pressure);
            }
        }
        facade->getCylinders().setValue(makeSharedVector(typed));
        switchTo(1 - sweep.system);
        switchTo(sweep.system);
        const Cylinders grid = shown();
        facade->getOkCommand()();
        const Cylinders base = stored();
        // Stops here on a mismatch, since the loop below indexes both lists with the same
        // position.
        ASSERT_EQ(base.size(), grid.size());

        // What the grid shows, converted as any typed template is.
        TValueModel<int> pressure(0);
        const CylinderVolumeUnit volume(sweep.system, &pressure);
        const double hectopascalsPerUnit = sweep.system == 0 ? 1000 : 68.94757;
        int wrong = 0;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            const int hectopascals = static_cast<int>(std::lround(grid[i].pressure * hectopascalsPerUnit));
            // Must precede toBase, which reads the pressure for cubic feet; otherwise the previous
            // row's pressure would be used.
            pressure.setValue(hectopascals);
            if (std::abs(base[i].size - volume.toBase(grid[i].size)) > 1e-12 ||
                base[i].pressure != hectopascals) {
                // Details are printed for the first five mismatches only, while the final check
                // reports the full count.
                if (++wrong <= 5) {
                    ADD_FAILURE() << "typed " << typed[i].size << " at " << typed[i].pressure << ", shown "
                                  << grid[i].size << " at " << grid[i].pressure << ", stored " << base[i].size
                                  << " m3 at " << base[i].pressure << " hPa";
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(CylinderTemplatesTest, AddedTemplatesAreNumberedByPosition)
{
    build({{"A", 0, 0.01, 200000}, {"B", 1, 0.012, 232000}, {"C", 2, 0.007, 200000}});
    facade->getAddCylinderCommand()();
    EXPECT_EQ(shown().back(), (Cylinder{"Cylinder #4", Cylinder::BOTTOM, 24, 232}));

    Cylinders list = shown();
    list.erase(list.begin() + 1, list.end());
    // Two templates remain, so the next is number 3: the 9 in the last name plays no part.
    list.push_back({"Cylinder #9", 0, 10, 200});
    facade->getCylinders().setValue(makeSharedVector(list));
    facade->getAddCylinderCommand()();
    EXPECT_EQ(shown().back(), (Cylinder{"Cylinder #3", Cylinder::BOTTOM, 24, 232}));

    switchTo(1);
    facade->getCylinders().setValue(makeSharedVector<Cylinder>());
    facade->getAddCylinderCommand()();
    // Imperial has its own round defaults; 24 l at 232 bar converted would show as 197 cu ft at
    // 3365 psi.
    EXPECT_EQ(shown(), (Cylinders{{"Cylinder #1", Cylinder::BOTTOM, 200, 3400}}));
    facade->getAddCylinderCommand()();
    EXPECT_EQ(shown().back().name, "Cylinder #2");
    EXPECT_TRUE(stored().size() == 3u) << "nothing reaches the settings before OK";
}

TEST_F(CylinderTemplatesTest, CancelReloadsTheTemplatesFromTheSettings)
{
    build({{"Twin 12", Cylinder::BOTTOM, 0.012, 232000}}, 0);
    switchTo(1);
    facade->getAddCylinderCommand()();
    facade->getCancelCommand()();
    // Litres and bar again: cancel undoes the unit switch along with the added template.
    EXPECT_EQ(shown(), (Cylinders{{"Twin 12", 1, 12, 232}}));
    EXPECT_EQ(stored(), (Cylinders{{"Twin 12", 1, 0.012, 232000}}));
}

} // namespace
