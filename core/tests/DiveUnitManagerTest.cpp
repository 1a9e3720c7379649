/*
 * Checks that a DiveUnitManager keeps its length, volume, pressure, speed and flow units in step
 * with an integer unit setting, and checks the flow unit's table by itself. The tests build a
 * setting around a value model they can reach, hand it to one or more managers, change the value,
 * and read names, conversions and notification counts back through the manager. The setting is
 * declared before its managers, so it is still there when they are destroyed and detach from it.
 */
#include "core/settings/DiveUnitManager.h"
#include "core/settings/TVolumePerTimeUnit.h"
#include "toolkit/TQuantityTextModel.h"
#include "toolkit/TValueModel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using namespace Halvex::ModelToolkit;

namespace {

// A unit-system value that knows who observes it.
class UnitValue : public TValueModel<int>
{
public:
    using TValueModel<int>::TValueModel;
    void attach(Observer* observerP) override
    {
        // A second list beside the base class's own registration, kept so that a test can count
        // the observers; the call to the base is what still gets events delivered.
        observers.push_back(observerP);
        TValueModel<int>::attach(observerP);
    }
    void detach(Observer* observerP) override
    {
        // Removes every entry equal to the pointer, so the list does not keep count of an observer
        // attached twice.
        std::erase(observers, observerP);
        TValueModel<int>::detach(observerP);
    }
    // Pointers only, not owned. Two managers on one setting give a size of 2, and the list is
    // empty again once both have detached.
    std::vector<Observer*> observers;
};

class UnitSetting : public IFathomixUnitSetting
{
public:
    // The tests pass values outside 0 and 1 too, such as 2 and -1; nothing is checked or clamped
    // here.
    explicit UnitSetting(int unitP) : unit(unitP) {}
    // Hands out a reference to the member, so the setting has to outlive whoever observes the
    // value.
    IValueModel<int>& getUnit() override { return unit; }
    // Public so that a test can change the value and look at its observers without going through
    // the interface.
    UnitValue unit;
};

// Records the name each unit shows when it publishes.
struct UnitLog : ISelectionModel::Observer
{
    explicit UnitLog(std::vector<std::string>& linesP) : lines(linesP) {}
    void notify(const ISelectionModel::Event& eventP) override
    {
        // The name is read from the source during the call, so the line shows what an observer
        // finds at that moment rather than after the whole switch.
        lines.push_back(getString(*eventP.source, eventP.source->getSelection()));
    }
    // Shared by several logs, which is what puts their lines into one common order. The vector
    // must outlive the logs.
    std::vector<std::string>& lines;
};

// Counts the events of one type and ignores their content. The count runs on until the observer is
// detached, so expectations are totals, not steps.
template <class E>
struct Counter : Halvex::SwToolkit::IObserver<const E&>
{
    void notify(const E&) override { ++count; }
    int count = 0;
};

using SelectionCounter = Counter<ISelectionModel::Event>;
using TextCounter = Counter<ITextModel::Event>;

// The order is length, volume, pressure, speed, flow, time. It must match METRIC and IMPERIAL,
// since the arrays are compared as a whole.
std::array<std::string, 6> unitTexts(DiveUnitManager& managerP)
{
    return {ITextModel::getString(managerP.getLengthUnitText()),
            ITextModel::getString(managerP.getVolumeUnitText()),
            ITextModel::getString(managerP.getPressureUnitText()),
            ITextModel::getString(managerP.getSpeedUnitText()),
            ITextModel::getString(managerP.getVolumePerTimeUnitText()),
            ITextModel::getString(managerP.getTimeUnitText())};
}

// The last entry is "min" in both systems, because the time unit does not follow the unit system.
const std::array<std::string, 6> METRIC{"m", "l", "bar", "m/min", "l/min", "min"};
const std::array<std::string, 6> IMPERIAL{"ft", "cu ft", "psi", "ft/min", "cu ft/min", "min"};

} // namespace

TEST(VolumePerTimeUnitTest, TableAndConversions)
{
    VolumePerTimeUnit unit;
    ASSERT_EQ(unit.getCount(), 3);
    EXPECT_EQ(unit.getSelection(), 0);
    EXPECT_EQ(getString(unit, 0), "m^3/s");
    EXPECT_EQ(getString(unit, 1), "cu ft/min");
    EXPECT_EQ(getString(unit, 2), "l/min");
    // Index 3 is one past the last of the three entries and gives a fallback name.
    EXPECT_EQ(getString(unit, 3), "unknown");
    // Selection 0 is the base unit, so the number must come back exactly, without a tolerance.
    EXPECT_EQ(unit.toBase(0.0004), 0.0004);

    unit.setSelection(2);
    // 25 l/min is 0.025 m3 in 60 s, that is 25 / 60000 m3/s.
    EXPECT_DOUBLE_EQ(unit.fromBase(25.0 / 60000.0), 25.0);
    EXPECT_DOUBLE_EQ(unit.toBase(25.0), 25.0 / 60000.0);

    // The consumption tables' cubic foot, not the volume unit's 0.0283168466 m3.
    unit.setSelection(1);
    // 0.0283 / 60 is about 0.00047167, while the volume unit's factor would give about 0.00047195,
    // far enough apart for this comparison to tell them apart.
    EXPECT_DOUBLE_EQ(unit.toBase(1.0), 0.0283 / 60.0);
    EXPECT_DOUBLE_EQ(unit.fromBase(0.0283 / 60.0 * 0.88), 0.88);
}

TEST(DiveUnitManagerTest, UnitsFollowTheUnitSystem)
{
    struct Case
    {
        int unit;
        std::array<std::string, 6> texts;
        int selection;
    };
    // Every value but 1 shows metric units, and the Metric/Imperial selection names the shown system.
    const Case cases[] = {{0, METRIC, 0}, {1, IMPERIAL, 1}, {2, METRIC, 0}, {-1, METRIC, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        // The value is in place before the manager exists, so this loop checks what a manager
        // takes over at construction; the loop further down checks changes under a living manager.
        UnitSetting setting(c.unit);
        DiveUnitManager manager(setting);
        EXPECT_EQ(unitTexts(manager), c.texts);
        EXPECT_EQ(manager.getUnitSystem().getSelection(), c.selection);
        // The time unit shows minutes in every case.
        EXPECT_EQ(manager.getTimeUnit().getSelection(), 1);
    }

    // The same manager switching back and forth.
    UnitSetting setting(0);
    DiveUnitManager manager(setting);
    // The first case sets 0 on a value that is already 0. After that 1 switches to imperial, 2
    // goes back to metric, and -1 stays there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        setting.unit.setValue(c.unit);
        EXPECT_EQ(unitTexts(manager), c.texts);
        EXPECT_EQ(manager.getUnitSystem().getSelection(), c.selection);
    }
    // The manager never writes the value back.
    EXPECT_EQ(setting.unit.getValue(), -1);
}

TEST(DiveUnitManagerTest, ConversionsFollowTheUnitSystem)
{
    UnitSetting setting(0);
    DiveUnitManager manager(setting);
    // 3.048 m is 10 ft at 0.3048 m each, so the text after the switch comes out as a round number.
    TValueModel<double> depth(3.048);
    // Built once on the manager's own length unit and never rebuilt, so the later "10" shows that
    // the text follows the switch.
    TQuantityTextModel<double> depthText(depth, manager.getLengthUnit());
    TValueModel<double> sac(25.0 / 60000.0);

    EXPECT_EQ(ITextModel::getString(depthText), "3.048");
    EXPECT_DOUBLE_EQ(manager.getVolumePerTimeUnit().fromBase(sac.getValue()), 25.0);
    // The remaining metric factors: 1000 to a bar, 1000 l to a cubic metre, 60 from m/s to m/min,
    // and 60 s to a minute.
    EXPECT_DOUBLE_EQ(manager.getPressureUnit().fromBase(232000.0), 232.0);
    EXPECT_DOUBLE_EQ(manager.getVolumeUnit().fromBase(0.024), 24.0);
    EXPECT_DOUBLE_EQ(manager.getSpeedUnit().fromBase(0.2), 12.0);
    EXPECT_DOUBLE_EQ(manager.getTimeUnit().fromBase(60.0), 1.0);

    setting.unit.setValue(1);
    EXPECT_EQ(ITextModel::getString(depthText), "10");
    EXPECT_DOUBLE_EQ(manager.getVolumePerTimeUnit().toBase(0.88), 0.0283 / 60.0 * 0.88);
    // One psi is 68.94757 on the scale where one bar is 1000. The tolerance leaves room for
    // rounding in the multiplication and the division.
    EXPECT_NEAR(manager.getPressureUnit().fromBase(68.94757 * 3000.0), 3000.0, 1e-9);
    // 0.00508 is 0.3048 / 60, so 40 ft/min is 0.2032 m/s.
    EXPECT_DOUBLE_EQ(manager.getSpeedUnit().toBase(40.0), 40.0 * 0.00508);
    EXPECT_DOUBLE_EQ(manager.getTimeUnit().fromBase(60.0), 1.0);
}

TEST(DiveUnitManagerTest, EverySwitchRepublishesTheFiveSystemUnits)
{
    UnitSetting setting(0);
    DiveUnitManager manager(setting);
    // This array and the next list the units in the same order, so index i means the same unit in
    // both and in the two counter arrays.
    IUnit* switched[] = {&manager.getLengthUnit(), &manager.getVolumeUnit(), &manager.getPressureUnit(),
                         &manager.getSpeedUnit(), &manager.getVolumePerTimeUnit()};
    ITextModel* switchedTexts[] = {&manager.getLengthUnitText(), &manager.getVolumeUnitText(),
                                   &manager.getPressureUnitText(), &manager.getSpeedUnitText(),
                                   &manager.getVolumePerTimeUnitText()};
    SelectionCounter unitCounters[5];
    TextCounter textCounters[5];
    for (int i = 0; i < 5; ++i) {
        switched[i]->attach(&unitCounters[i]);
        switchedTexts[i]->attach(&textCounters[i]);
    }
    // The time counters must stay at 0, and the system counter moves only when the selection
    // really changes.
    SelectionCounter timeCounter, systemCounter;
    TextCounter timeTextCounter;
    manager.getTimeUnit().attach(&timeCounter);
    manager.getTimeUnitText().attach(&timeTextCounter);
    manager.getUnitSystem().attach(&systemCounter);

    // Both arguments are totals since the counters were attached: unitsP for each of the five
    // units and each of their texts, systemP for the system selection.
    auto expectCounts = [&](int unitsP, int systemP) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(unitCounters[i].count, unitsP) << i;
            EXPECT_EQ(textCounters[i].count, unitsP) << i;
        }
        EXPECT_EQ(timeCounter.count, 0);
        EXPECT_EQ(timeTextCounter.count, 0);
        EXPECT_EQ(systemCounter.count, systemP);
    };

    setting.unit.setValue(1);
    expectCounts(1, 1);
    // The system already in force is applied again: the units publish, the selection does not move.
    manager.unitSystemChanged(IValueModel<int>::Event{&setting.unit});
    // Units go from 1 to 2 while the system count stays at 1.
    expectCounts(2, 1);
    setting.unit.setValue(0);
    expectCounts(3, 2);
    // An unchanged value notifies nobody.
    setting.unit.setValue(0);
    expectCounts(3, 2);

    // Length, volume, pressure, speed, then flow.
    std::vector<std::string> order;
    // Attached only now, so the earlier switches leave no lines, and all five write into the one
    // vector.
    UnitLog logs[5] = {UnitLog(order), UnitLog(order), UnitLog(order), UnitLog(order), UnitLog(order)};
    for (int i = 0; i < 5; ++i) {
        switched[i]->attach(&logs[i]);
    }
    setting.unit.setValue(1);
    EXPECT_EQ(order, (std::vector<std::string>{"ft", "cu ft", "psi", "ft/min", "cu ft/min"}));
    // The logs and counters are destroyed before the manager, so they are detached here to leave
    // it no pointers to dead objects.
    for (int i = 0; i < 5; ++i) {
        switched[i]->detach(&logs[i]);
    }

    for (int i = 0; i < 5; ++i) {
        switched[i]->detach(&unitCounters[i]);
        switchedTexts[i]->detach(&textCounters[i]);
    }
    manager.getTimeUnit().detach(&timeCounter);
    manager.getTimeUnitText().detach(&timeTextCounter);
    manager.getUnitSystem().detach(&systemCounter);
}

TEST(DiveUnitManagerTest, SelectingTheSystemDirectlyChangesNothingElse)
{
    UnitSetting setting(0);
    DiveUnitManager manager(setting);
    // Moves the selection alone. The setting still holds 0 and the units stay metric, so a switch
    // of units has to come through the setting.
    manager.getUnitSystem().setSelection(1);
    EXPECT_EQ(setting.unit.getValue(), 0);
    EXPECT_EQ(unitTexts(manager), METRIC);
}

TEST(DiveUnitManagerTest, SharedNamesAndDetachOnDestruction)
{
    UnitSetting setting(0);
    // Keeps the address of the name list beyond the block, to compare it with the list of a
    // manager made later.
    const std::vector<std::string>* names = nullptr;
    {
        DiveUnitManager first(setting);
        DiveUnitManager second(setting);
        // Each manager attaches to the value exactly once.
        EXPECT_EQ(setting.unit.observers.size(), 2u);
        EXPECT_EQ(first.getUnitSystemNames(), (std::vector<std::string>{"Metric", "Imperial"}));
        EXPECT_EQ(&first.getUnitSystemNames(), &second.getUnitSystemNames());
        names = &first.getUnitSystemNames();
        EXPECT_EQ(getString(first.getUnitSystem(), 1), "Imperial");
    }
    EXPECT_TRUE(setting.unit.observers.empty());
    // Changes the value while no manager exists, so the next one starts from 1 with nobody having
    // been notified.
    setting.unit.setValue(1);
    DiveUnitManager later(setting);
    // The same address after the first two managers are gone shows that the list belongs to no
    // single manager.
    EXPECT_EQ(&later.getUnitSystemNames(), names);
}
