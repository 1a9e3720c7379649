/*
 * Checks the units that convert between an internal base value and the value shown. A unit is also
 * a selection model: the selected index picks an entry of its fixed table, and fromBase and toBase
 * then convert with that entry. The table-driven tests get their units from makeUnit and set the
 * index before converting. Other tests cover the events of setSelection and the cutting of names
 * to a buffer.
 */
#include "toolkit/TLengthUnit.h"
#include "toolkit/TPressureUnit.h"
#include "toolkit/TSpeedUnit.h"
#include "toolkit/TTimeUnit.h"
#include "toolkit/TVolumeUnit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Halvex::ModelToolkit;

namespace {

struct Counter : ISelectionModel::Observer
{
    void notify(const ISelectionModel::Event& eventP) override
    {
        ++count;
        // The table of a unit is fixed, so its events report a new selection but no new items.
        EXPECT_FALSE(eventP.itemsChanged);
        source = eventP.source;
    }
    int count = 0;
    const ISelectionModel* source = nullptr;
};

std::unique_ptr<IUnit> makeUnit(const std::string& kindP)
{
    if (kindP == "time") {
        return std::make_unique<TTimeUnit<>>();
    }
    if (kindP == "speed") {
        return std::make_unique<TSpeedUnit<>>();
    }
    if (kindP == "pressure") {
        return std::make_unique<TPressureUnit<>>();
    }
    if (kindP == "volume") {
        return std::make_unique<TVolumeUnit<>>();
    }
    // Any other kind also ends here, so a misspelt kind in a table row is tested as a length.
    return std::make_unique<LengthUnit>();
}

} // namespace

TEST(UnitTest, TablesOfNames)
{
    struct Case
    {
        const char* kind;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"time", {"s", "min", "h", "d", "a"}},
        {"speed", {"m/s", "m/min", "ft/min"}},
        {"pressure", {"hPa", "bar", "psi"}},
        {"volume", {"m^3", "cu ft", "l"}},
        {"length", {"m", "km", "cm", "mm", "yrd", "ft", "inch", "mile", "nmile"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto unit = makeUnit(c.kind);
        const int count = static_cast<int>(c.names.size());
        // Must stop the test on a mismatch, because the loop below uses count as an index limit
        // for both the unit and the names.
        ASSERT_EQ(unit->getCount(), count);
        EXPECT_EQ(unit->getSelection(), 0);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(getString(*unit, i), c.names[i]);
            EXPECT_TRUE(unit->isValid(i));
        }
        EXPECT_FALSE(unit->isValid(-1));
        EXPECT_FALSE(unit->isValid(count));
        EXPECT_EQ(getString(*unit, count), "unknown");
        EXPECT_EQ(getString(*unit, -1), "unknown");
        // A new unit shows values in the internal unit, untouched.
        EXPECT_EQ(unit->fromBase(12.5), 12.5);
        EXPECT_EQ(unit->toBase(12.5), 12.5);
    }
    // The limit is that of the unit's own table: index 3 exists among five times and nine lengths,
    // but not among three pressures.
    EXPECT_TRUE(makeUnit("time")->isValid(3));
    EXPECT_TRUE(makeUnit("length")->isValid(3));
    EXPECT_FALSE(makeUnit("pressure")->isValid(3));
}

// The examples must come out exactly, not merely close: a depth of 3.048 m is shown as "10" ft.
TEST(UnitTest, ConversionsGiveExactValuesInBothDirections)
{
    struct Case
    {
        const char* kind;
        int index;
        double base;
        double shown;
    };
    // The base is in the unit at index 0. For example, 5400 s at time index 2 give 5400 / 3600 =
    // 1.5 h, and 1.5 h must give 5400 s again.
    const Case cases[] = {
        {"length", 5, 3.048, 10.0},       // ft
        {"length", 8, 3704.0, 2.0},       // nmile
        {"length", 4, 0.9144, 1.0},       // yrd
        {"length", 1, 1500.0, 1.5},       // km
        {"length", 2, 1.0, 100.0},        // cm
        {"length", 7, 1609.344, 1.0},     // mile
        {"pressure", 1, 232000.0, 232.0}, // bar
        {"pressure", 2, 68.94757, 1.0},   // psi
        {"time", 2, 7200.0, 2.0},         // h
        {"time", 2, 5400.0, 1.5},         // h
        {"time", 1, 150.0, 2.5},          // min
        {"time", 4, 31536000.0, 1.0},     // a
        {"volume", 2, 0.024, 24.0},       // l
        {"volume", 1, 0.0283168466, 1.0}, // cu ft
        {"speed", 1, 0.3, 18.0},          // m/min
        {"speed", 2, 0.00508, 1.0},       // ft/min
    };
    for (const Case& c : cases) {
        auto unit = makeUnit(c.kind);
        unit->setSelection(c.index);
        SCOPED_TRACE(getString(*unit, c.index) + " " + std::to_string(c.base));
        // EXPECT_EQ compares doubles without tolerance, so an error in the last bit fails.
        EXPECT_EQ(unit->fromBase(c.base), c.shown);
        EXPECT_EQ(unit->toBase(c.shown), c.base);
    }
}

TEST(UnitTest, ConversionsAreInverseForTheDisplayedNumbers)
{
    LengthUnit unit;
    unit.setSelection(5);
    // Whole feet and tenths of a foot as a user types them come back unchanged after the trip to metres.
    for (int tenths = 0; tenths <= 4000; tenths += 7) {
        const double shown = tenths / 10.0;
        EXPECT_NEAR(unit.fromBase(unit.toBase(shown)), shown, 1e-12) << shown;
    }
    TVolumeUnit<> volume;
    volume.setSelection(1);
    // One m^3 in cubic feet, 1 / 0.0283168466. The quotient is not a short decimal, hence the
    // tolerance.
    EXPECT_NEAR(volume.fromBase(1.0), 35.3146667115, 1e-9);
    TSpeedUnit<> speed;
    speed.setSelection(2);
    EXPECT_NEAR(speed.fromBase(1.0), 196.850393700787, 1e-11);
}

TEST(UnitTest, SetSelectionPublishesEveryValidIndexAndIgnoresOthers)
{
    LengthUnit unit;
    Counter counter;
    unit.attach(&counter);
    unit.setSelection(5);
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(counter.source, &unit);
    unit.setSelection(5);
    // Selecting the same index again still publishes.
    EXPECT_EQ(counter.count, 2);
    // 9 is the first index past the last length, which is 8.
    for (int bad : {9, -1, 100}) {
        unit.setSelection(bad);
        EXPECT_EQ(unit.getSelection(), 5) << bad;
    }
    // The refused indices publish nothing.
    EXPECT_EQ(counter.count, 2);
    unit.detach(&counter);
    unit.setSelection(0);
    EXPECT_EQ(counter.count, 2);
}

TEST(UnitTest, TextIsCutToTheBuffer)
{
    LengthUnit unit;
    char buffer[8] = "#######";
    // Three bytes hold two characters of "nmile" and the NUL.
    EXPECT_EQ(unit.getText(8, buffer, 3), 2u);
    EXPECT_STREQ(buffer, "nm");
    EXPECT_EQ(unit.getText(8, nullptr, 3), 0u);
    EXPECT_EQ(unit.getText(8, buffer, 0), 0u);
    // Neither the null buffer nor the size of 0 has led to a write.
    EXPECT_STREQ(buffer, "nm");
}
