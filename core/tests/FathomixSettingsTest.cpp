/*
 * Checks the settings object in memory: its starting values, its mode name lists, when the
 * cylinder list notifies, which writes stay silent, and which consumption rate and reserve a
 * cylinder gets. Each test makes its own folder and a settings object on a file path in it, so no
 * state passes from one test to the next. Changes go in through the value models, and the results
 * are read back through the same object or counted by an attached observer.
 */
#include "core/settings/FathomixSettings.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using namespace Halvex::ModelToolkit;
using Halvex::SwToolkit::makeSharedVector;
using Halvex::TestSupport::TempDir;

namespace {

// Counts events of one type without looking at them; tests compare the total, or its growth from a
// value noted before.
template <class E>
struct Counter : Halvex::SwToolkit::IObserver<const E&>
{
    void notify(const E&) override { ++count; }
    int count = 0;
};

} // namespace

TEST(FathomixSettingsTest, WithoutAFileEverySettingHasItsStartingValue)
{
    // Declared before the settings, so the folder object outlives the settings that use a path in
    // it.
    TempDir dir;
    FathomixSettings settings(dir.file("FathomixSettings.xml"));
    EXPECT_EQ(settings.getUnit().getValue(), 0);
    // 25 l/min written in m3/s, about 0.000416667. The tolerance allows for rounding in the last
    // digits.
    EXPECT_NEAR(settings.getBottomSAC().getValue(), 25.0 / 60000.0, 1e-15);
    EXPECT_NEAR(settings.getDecoSAC().getValue(), 25.0 / 60000.0, 1e-15);
    EXPECT_DOUBLE_EQ(settings.getMaxEND().getValue(), 25.0);
    EXPECT_EQ(settings.getGasSwitchStop().getValue(), 60);
    EXPECT_DOUBLE_EQ(settings.getLastDecoStop().getValue(), 3.0);
    EXPECT_DOUBLE_EQ(settings.getDescentRate().getValue(), 0.2);
    EXPECT_DOUBLE_EQ(settings.getMaxPPO2Bottom().getValue(), 1.4);
    EXPECT_DOUBLE_EQ(settings.getMaxPPO2Deco().getValue(), 1.6);
    EXPECT_EQ(settings.getGasReserveBottom().getValue(), 33);
    EXPECT_EQ(settings.getGasReserveDeco().getValue(), 25);
    // Index 2 is the middle of the five personal modes, while the altitude mode starts at the
    // first of its three.
    EXPECT_EQ(settings.getPersonalMode().getSelection(), 2);
    EXPECT_EQ(getString(settings.getPersonalMode(), 2), "P0");
    EXPECT_EQ(settings.getAltitudeMode().getSelection(), 0);
    EXPECT_EQ(getString(settings.getAltitudeMode(), 0), "A0");
    EXPECT_TRUE(settings.getIncludesDescent().getValue());
    // So that the first run opens the configuration dialog.
    EXPECT_FALSE(settings.getShowAutomatically().getValue());
    EXPECT_DOUBLE_EQ(settings.getAscentRate().getValue(), 0.166);
    EXPECT_EQ(settings.getSampleRate().getValue(), 1);
    // Stops the test here if the pointer is null, since the next check dereferences it. No
    // cylinders means an empty list, not a null one.
    ASSERT_NE(settings.getCylinders().getValue(), nullptr);
    EXPECT_TRUE(settings.getCylinders().getValue()->empty());
    EXPECT_EQ(settings.getMainWindow(), MainWindowSettings{});
    EXPECT_TRUE(settings.getFirstStart());
}

TEST(FathomixSettingsTest, ModeNamesAreSharedConstantLists)
{
    TempDir dir;
    FathomixSettings first(dir.file("a.xml"));
    FathomixSettings second(dir.file("b.xml"));
    EXPECT_EQ(first.getPersonalModeNames(), (std::vector<std::string>{"P-2", "P-1", "P0", "P1", "P2"}));
    EXPECT_EQ(first.getAltitudeModeNames(), (std::vector<std::string>{"A0", "A1", "A2"}));
    // Compares addresses, not contents: two settings objects on different files hand out the very
    // same list.
    EXPECT_EQ(&first.getPersonalModeNames(), &second.getPersonalModeNames());
    EXPECT_EQ(&first.getAltitudeModeNames(), &second.getAltitudeModeNames());
    // Stops the test on a wrong count, before the loops use it to index the name lists.
    ASSERT_EQ(first.getPersonalMode().getCount(), 5);
    ASSERT_EQ(first.getAltitudeMode().getCount(), 3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(getString(first.getPersonalMode(), i), first.getPersonalModeNames()[i]);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(getString(first.getAltitudeMode(), i), first.getAltitudeModeNames()[i]);
    }
}

TEST(FathomixSettingsTest, CylinderListNotifiesOnlyWhenARecordDiffers)
{
    TempDir dir;
    FathomixSettings settings(dir.file("FathomixSettings.xml"));
    Counter<IValueModel<IFathomixSettings::CylinderList>::Event> counter;
    settings.getCylinders().attach(&counter);

    const std::vector<Cylinder> list{{"D12", Cylinder::BOTTOM, 0.024, 232000},
                                     {"S80", Cylinder::DECO, 0.0111, 207000}};
    // The list differs from the empty one at the start, so this counts as the first change.
    settings.getCylinders().setValue(makeSharedVector(list));
    EXPECT_EQ(counter.count, 1);
    // A new snapshot equal record by record is no change.
    settings.getCylinders().setValue(makeSharedVector(list));
    EXPECT_EQ(counter.count, 1);

    // The change is a plain function pointer, which works because the lambdas below capture
    // nothing.
    struct Case
    {
        const char* what;
        void (*change)(Cylinder&);
    };
    // Each case alters a single field. The size moves to the next representable double, so a
    // comparison with any tolerance would miss it.
    const Case cases[] = {
        {"size by the least step", [](Cylinder& c) { c.size = std::nextafter(c.size, 1.0); }},
        {"name", [](Cylinder& c) { c.name += " "; }},
        {"type", [](Cylinder& c) { c.defaultType = Cylinder::TRAVEL; }},
        {"pressure", [](Cylinder& c) { c.pressure += 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the base list back. From the second case on this notifies as well, which is why the
        // count is noted only afterwards.
        settings.getCylinders().setValue(makeSharedVector(list));
        const int before = counter.count;
        std::vector<Cylinder> changed = list;
        // Alters the second record and leaves the first equal, so comparing only the first would
        // not be enough.
        c.change(changed[1]);
        settings.getCylinders().setValue(makeSharedVector(changed));
        EXPECT_EQ(counter.count, before + 1);
        EXPECT_EQ(*settings.getCylinders().getValue(), changed);
    }
    // Equal to the base list as far as it goes, but the last case's list is still set, so it
    // differs from that in its first length as well.
    std::vector<Cylinder> shorter(list.begin(), list.begin() + 1);
    const int before = counter.count;
    settings.getCylinders().setValue(makeSharedVector(shorter));
    EXPECT_EQ(counter.count, before + 1);
    settings.getCylinders().detach(&counter);
}

TEST(FathomixSettingsTest, WindowRecordAndFirstStartAreStoredSilently)
{
    TempDir dir;
    FathomixSettings settings(dir.file("FathomixSettings.xml"));
    Counter<IValueModel<int>::Event> unitCounter;
    settings.getUnit().attach(&unitCounter);

    // One of the values is negative, and the record must come back with it unchanged.
    const MainWindowSettings window{1280, 800, -8, 20, 1, 310, 295, 420};
    settings.setMainWindow(window);
    EXPECT_EQ(settings.getMainWindow(), window);

    // The flag has to be true beforehand, or clearing it would prove nothing.
    ASSERT_TRUE(settings.getFirstStart());
    settings.setFirstStart(false);
    EXPECT_FALSE(settings.getFirstStart());
    // Neither call may disturb the other settings or reach an observer of the unit.
    EXPECT_EQ(settings.getUnit().getValue(), 0);
    EXPECT_NEAR(settings.getBottomSAC().getValue(), 25.0 / 60000.0, 1e-15);
    EXPECT_EQ(unitCounter.count, 0);
    settings.getUnit().detach(&unitCounter);
}

TEST(FathomixSettingsTest, ConsumptionAndReserveGoByTheCylindersDefaultType)
{
    TempDir dir;
    FathomixSettings settings(dir.file("FathomixSettings.xml"));
    // The two rates and the two reserves all differ, so a mix-up between bottom and deco shows in
    // the result.
    settings.getBottomSAC().setValue(0.0004);
    settings.getDecoSAC().setValue(0.0003);
    settings.getGasReserveBottom().setValue(40);
    settings.getGasReserveDeco().setValue(20);
    // The lookups below are called through the interface, the way code that knows only
    // IFathomixSettings would call them.
    IFathomixSettings& shared = settings;

    struct Case
    {
        int type;
        double sac;
        int reserve;
    };
    // Travel cylinders share the bottom values; only the deco type gets its own.
    const Case cases[] = {
        {Cylinder::TRAVEL, 0.0004, 40}, {Cylinder::BOTTOM, 0.0004, 40}, {Cylinder::DECO, 0.0003, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const Cylinder cylinder("", c.type, 0.0111, 207000);
        // Compared exactly, because the rate is handed through without any conversion.
        EXPECT_EQ(shared.getSACFor(cylinder).getValue(), c.sac);
        EXPECT_EQ(shared.getGasReserveFor(cylinder).getValue(), c.reserve);
    }
    // The rate the planner reads is the settings' own model, so a change reaches it.
    EXPECT_EQ(&shared.getSACFor(Cylinder("", Cylinder::DECO, 0.0111, 207000)), &shared.getDecoSAC());
}
