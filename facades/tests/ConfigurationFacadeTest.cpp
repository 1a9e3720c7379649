/*
 * Drives the settings facade the way a dialog would: each test builds it over stored settings,
 * picks items by their text, switches units and ends in OK or Cancel. The pickers work on a copy
 * in the chosen unit system; OK carries the copy into the settings and Cancel loads it again from
 * them. Settings keep metres, cubic metres per second, metres per second and seconds, so expected
 * values are converted before comparing. The root's unit manager follows the settings and not the
 * copy, which is how the tests tell applied units from edited ones. A log of published changes
 * shows what an OK really altered.
 */
#include "facades/ConfigurationFacade.h"
#include "core/settings/DiveUnitManager.h"
#include "core/settings/FathomixSettings.h"
#include "testsupport/PickerItems.h"
#include "testsupport/TempDir.h"
#include "toolkit/ITextModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using Halvex::Diving::Testing::items;
using Halvex::Diving::Testing::pick;
using Halvex::Diving::Testing::selected;
using Halvex::ModelToolkit::ISelectionModel;
using Halvex::ModelToolkit::ITextModel;
using Halvex::ModelToolkit::IValueModel;
using Halvex::TestSupport::TempDir;

namespace {

using Texts = std::vector<std::string>;

// A cubic metre is 1000 litres and a minute 60 seconds, hence 60000: a stored 0.0003 is 18 litres
// per minute.
double litresPerMinute(double cubicMetresPerSecondP)
{
    return cubicMetresPerSecondP * 60000;
}

double metresPerMinute(double metresPerSecondP)
{
    return metresPerSecondP * 60;
}

// Records the order in which the settings' models publish.
class SettingsLog
{
public:
    // Each model gets its own observer, so the order of these calls has no influence on the order
    // of the recorded events; that comes from the publishing alone.
    explicit SettingsLog(IFathomixSettings& settingsP)
    {
        watch(settingsP.getUnit(), "unit");
        watch(settingsP.getBottomSAC(), "bottom SAC");
        watch(settingsP.getDecoSAC(), "deco SAC");
        watch(settingsP.getMaxEND(), "max END");
        watch(settingsP.getGasSwitchStop(), "gas switch stop");
        watch(settingsP.getLastDecoStop(), "last stop");
        watch(settingsP.getDescentRate(), "descent");
        watch(settingsP.getMaxPPO2Bottom(), "ppO2 bottom");
        watch(settingsP.getMaxPPO2Deco(), "ppO2 deco");
        watch(settingsP.getGasReserveBottom(), "reserve bottom");
        watch(settingsP.getGasReserveDeco(), "reserve deco");
        watch(settingsP.getPersonalMode(), "personal mode");
        watch(settingsP.getAltitudeMode(), "altitude mode");
        watch(settingsP.getIncludesDescent(), "includes descent");
        watch(settingsP.getShowAutomatically(), "show automatically");
        watch(settingsP.getCylinders(), "cylinders");
    }
    // The settings outlive a log opened in an inner block. Without detaching, their next change
    // would call an observer that writes into a destroyed list.
    ~SettingsLog()
    {
        for (auto& detach : m_detach) {
            detach();
        }
    }
    // A copy would detach the same observers a second time, while they went on writing into the
    // first log's list.
    SettingsLog(const SettingsLog&) = delete;
    SettingsLog& operator=(const SettingsLog&) = delete;

    std::vector<std::string> events;

private:
    // The models publish different event types. The observer ignores the event and notes just the
    // name, so all of them fit in one list of strings.
    template <class E>
    struct Observer : Halvex::SwToolkit::IObserver<E>
    {
        Observer(std::vector<std::string>& eventsP, std::string nameP)
            : events(eventsP), name(std::move(nameP))
        {}
        void notify(E) override { events.push_back(name); }
        std::vector<std::string>& events;
        std::string name;
    };

    // The model is given a raw pointer, so the shared pointer captured in the detach function is
    // what keeps the observer alive. The model itself is captured by reference and must outlive
    // the log.
    template <class M>
    void watch(M& modelP, const std::string& nameP)
    {
        using Event = typename M::Event;
        auto observer = std::make_shared<Observer<const Event&>>(events, nameP);
        modelP.attach(observer.get());
        m_detach.push_back([&modelP, observer] { modelP.detach(observer.get()); });
    }

    // Holds the observers as well as the way to detach them; clearing it early would leave the
    // models with dangling pointers.
    std::vector<std::function<void()>> m_detach;
};

// Settings without a file (a first start unless the test says otherwise), the root's unit manager
// following them, and the facade over both.
class ConfigurationFacadeTest : public ::testing::Test
{
protected:
    // The first-start flag has to be in place before the facade is constructed. The same goes for
    // stored values a test wants the facade to begin with: set them first, then call this.
    void build(bool firstStartP)
    {
        settings.setFirstStart(firstStartP);
        facade = std::make_unique<ConfigurationFacade>(settings, rootUnits);
    }

    // 0 is metric and 1 imperial. This moves the facade's copy only; the stored unit stays as it
    // is until OK.
    void switchTo(int systemP) { facade->getUnitSystem().setSelection(systemP); }

    // The order of the members matters: the settings take their path from the folder, and the unit
    // manager is built on the settings. Destruction runs backwards, so the facade goes first.
    TempDir folder;
    FathomixSettings settings{folder.file("FathomixSettings.xml")};
    DiveUnitManager rootUnits{settings};
    std::unique_ptr<ConfigurationFacade> facade;
};

TEST_F(ConfigurationFacadeTest, PickersOfferTheAllowedValues)
{
    build(false);
    const Texts ppo2{"0.5", "0.6", "0.7", "0.8", "0.9", "1", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6"};
    // Both ends count: 10 to 66 percent gives 57 items.
    Texts reserves;
    for (int percent = 10; percent <= 66; ++percent) {
        reserves.push_back(std::to_string(percent));
    }
    // These values have no length or volume in them, so a switch of units must leave their lists
    // alone.
    for (int system : {0, 1}) {
        SCOPED_TRACE(system);
        switchTo(system);
        EXPECT_EQ(items(facade->getMaxPpo2Bottom()), ppo2);
        EXPECT_EQ(items(facade->getMaxPpo2Deco()), ppo2);
        EXPECT_EQ(items(facade->getGasReserveBottom()), reserves);
        EXPECT_EQ(items(facade->getGasReserveDeco()), reserves);
        EXPECT_EQ(items(facade->getGasSwitchStop()), (Texts{"0", "1", "2", "3", "4"}));
    }

    struct Case
    {
        const char* name;
        // A reference taken once and read again after each switch, so the test also relies on the
        // facade refilling its pickers instead of replacing them.
        ISelectionModel& picker;
        Texts metric;   // count, first, last
        Texts imperial; // count, first, last
    };
    // The counts prove the step without listing every item: 15 to 50 m by 1 is 36 items, 50 to 165
    // ft is 116, and 0.1 to 2.99 by 0.01 is 290.
    const Case cases[] = {
        {"maximum END", facade->getMaxEnd(), {"36", "15", "50"}, {"116", "50", "165"}},
        {"descent speed", facade->getDescentRate(), {"40", "1", "40"}, {"120", "1", "120"}},
        {"bottom SAC", facade->getBottomSac(), {"100", "1", "100"}, {"290", "0.1", "2.99"}},
        {"deco SAC", facade->getDecoSac(), {"100", "1", "100"}, {"290", "0.1", "2.99"}},
    };
    for (int system : {0, 1}) {
        switchTo(system);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (system == 0 ? " metric" : " imperial"));
            const Texts texts = items(c.picker);
            EXPECT_EQ((Texts{std::to_string(texts.size()), texts.front(), texts.back()}),
                      system == 0 ? c.metric : c.imperial);
        }
        // The two lists are separate round values, not conversions of each other: 4.5 m would be
        // 14.76 ft, yet the imperial item is 15.
        EXPECT_EQ(items(facade->getLastDecoStop()),
                  (system == 0 ? Texts{"3", "4.5", "6"} : Texts{"10", "15", "20"}));
    }
    EXPECT_EQ(items(facade->getUnitSystem()), (Texts{"Metric", "Imperial"}));
    EXPECT_EQ(items(facade->getPersonalMode()), (Texts{"P-2", "P-1", "P0", "P1", "P2"}));
    EXPECT_EQ(items(facade->getAltitudeMode()), (Texts{"A0", "A1", "A2"}));
}

// A switch shows the stored values rounded in the other units; only a value picked there is stored from
// its rounded item, the others keep their stored values exactly.
TEST_F(ConfigurationFacadeTest, SwitchingUnitsShowsRoundedValuesAndStoresOnlyWhatWasPicked)
{
    // 90 seconds lies between two items of a picker in whole minutes. It shows as 1, so an OK that
    // stored the shown item would turn it into 60.
    settings.getGasSwitchStop().setValue(90);
    // Chosen by the user: converted, where defaults would take the other system's defaults.
    settings.setChosenSettings({.bottomSac = true, .decoSac = true, .maxEnd = true, .descentRate = true});
    build(false);
    EXPECT_EQ(selected(facade->getMaxEnd()), "25");
    EXPECT_EQ(selected(facade->getBottomSac()), "25");
    EXPECT_EQ(selected(facade->getDescentRate()), "12");
    EXPECT_EQ(selected(facade->getGasSwitchStop()), "1");

    // 25 m is 82.02 ft, 25 litres are 0.883 cubic feet at 28.3 litres each, and 12 m/min is 39.37
    // ft/min. The imperial defaults would show 80 and 40 instead of 82 and 39.
    switchTo(1);
    EXPECT_EQ(selected(facade->getMaxEnd()), "82");
    EXPECT_EQ(selected(facade->getBottomSac()), "0.88");
    EXPECT_EQ(selected(facade->getDecoSac()), "0.88");
    EXPECT_EQ(selected(facade->getDescentRate()), "39");
    EXPECT_EQ(ITextModel::getString(facade->getLengthUnitText()), "ft");
    EXPECT_EQ(ITextModel::getString(facade->getVolumePerTimeUnitText()), "cu ft/min");
    EXPECT_EQ(ITextModel::getString(facade->getSpeedUnitText()), "ft/min");
    // The applied units stay until OK.
    EXPECT_EQ(ITextModel::getString(rootUnits.getLengthUnitText()), "m");

    switchTo(0);
    EXPECT_EQ(selected(facade->getMaxEnd()), "25");
    EXPECT_EQ(selected(facade->getDescentRate()), "12");
    EXPECT_EQ(ITextModel::getString(facade->getLengthUnitText()), "m");

    // The last stop: 20 ft is 6.096 m, kept to 6 m; 10 ft is 3.048 m.
    switchTo(1);
    pick(facade->getLastDecoStop(), "20");
    facade->getOkCommand()();
    EXPECT_DOUBLE_EQ(settings.getLastDecoStop().getValue(), 6.0);
    pick(facade->getLastDecoStop(), "10");
    facade->getOkCommand()();
    EXPECT_DOUBLE_EQ(settings.getLastDecoStop().getValue(), 3.048);
    // Not picked: 82 ft, 0.88 cu ft/min, 39 ft/min and 1 min were only shown.
    EXPECT_DOUBLE_EQ(settings.getMaxEND().getValue(), 25.0);
    // Storing the shown 0.88 would give 24.904 litres per minute, and the shown 39 ft/min would
    // give 11.887 m/min, so these checks catch an item written back without a pick.
    EXPECT_DOUBLE_EQ(litresPerMinute(settings.getBottomSAC().getValue()), 25.0);
    EXPECT_DOUBLE_EQ(metresPerMinute(settings.getDescentRate().getValue()), 12.0);
    EXPECT_EQ(settings.getGasSwitchStop().getValue(), 90);

    // Picked, imperial values are stored converted; back in metric they show rounded and stay.
    pick(facade->getMaxEnd(), "83");
    pick(facade->getBottomSac(), "0.87");
    pick(facade->getGasSwitchStop(), "2");
    facade->getOkCommand()();
    EXPECT_NEAR(settings.getMaxEND().getValue(), 83 * 0.3048, 1e-9);
    EXPECT_NEAR(litresPerMinute(settings.getBottomSAC().getValue()), 0.87 * 28.3, 1e-9);
    EXPECT_EQ(settings.getGasSwitchStop().getValue(), 120);
    // 83 ft is 25.2984 m and shows as 25; 0.87 cubic feet are 24.621 litres and show as 24, not
    // 25. The OK below must store neither of these shown numbers.
    switchTo(0);
    EXPECT_EQ(selected(facade->getMaxEnd()), "25");
    EXPECT_EQ(selected(facade->getBottomSac()), "24");
    facade->getOkCommand()();
    EXPECT_NEAR(settings.getMaxEND().getValue(), 83 * 0.3048, 1e-9);
    EXPECT_NEAR(litresPerMinute(settings.getBottomSAC().getValue()), 0.87 * 28.3, 1e-9);
}

// A value the user never picked follows the defaults of the chosen system, before and after an OK, so
// that there and back leaves the stored defaults exactly as they were; a value the user picked, also one
// equal to a default, is shown converted and kept.
TEST_F(ConfigurationFacadeTest, DefaultsFollowTheChosenSystemUntilTheUserPicksAValue)
{
    // No value has been chosen yet, so the switch brings the imperial defaults of 80 ft and 40
    // ft/min, where converting would show 82 and 39. The SAC cannot tell the two apart, as 0.88 is
    // also what 25 litres convert to.
    build(true);
    switchTo(1);
    EXPECT_EQ(selected(facade->getMaxEnd()), "80");
    EXPECT_EQ(selected(facade->getDescentRate()), "40");
    EXPECT_EQ(selected(facade->getBottomSac()), "0.88");
    EXPECT_EQ(selected(facade->getDecoSac()), "0.88");
    EXPECT_EQ(selected(facade->getLastDecoStop()), "10");
    switchTo(0);
    EXPECT_EQ(selected(facade->getMaxEnd()), "25");
    EXPECT_EQ(selected(facade->getBottomSac()), "25");

    // This OK stores 80 ft, which is 24.384 m, and ends the first start. The value still counts as
    // a default: back in metric it must show 25, where a conversion would show 24.
    switchTo(1);
    facade->getOkCommand()();
    EXPECT_FALSE(settings.getFirstStart());
    EXPECT_EQ(settings.getUnit().getValue(), 1);
    EXPECT_NEAR(settings.getMaxEND().getValue(), 80 * 0.3048, 1e-9);

    // The one value picked here, so it alone is converted: 50 ft/min is 15.24 m/min and shows as
    // 15, not as the metric default of 12.
    pick(facade->getDescentRate(), "50");
    switchTo(0);
    EXPECT_EQ(selected(facade->getMaxEnd()), "25");
    EXPECT_EQ(selected(facade->getBottomSac()), "25");
    EXPECT_EQ(selected(facade->getDecoSac()), "25");
    EXPECT_EQ(selected(facade->getDescentRate()), "15") << "50 ft/min was picked";
    facade->getOkCommand()();
    // Exactly what a run without a settings file starts with.
    FathomixSettings fresh(folder.file("fresh.xml"));
    // Compared without a tolerance on purpose: the defaults must come back as the very same
    // numbers, not as the result of a conversion there and back.
    EXPECT_EQ(settings.getMaxEND().getValue(), fresh.getMaxEND().getValue());
    EXPECT_EQ(settings.getBottomSAC().getValue(), fresh.getBottomSAC().getValue());
    EXPECT_EQ(settings.getDecoSAC().getValue(), fresh.getDecoSAC().getValue());
    EXPECT_NEAR(metresPerMinute(settings.getDescentRate().getValue()), 50 * 0.3048, 1e-9);

    switchTo(1);
    EXPECT_EQ(selected(facade->getMaxEnd()), "80");
    EXPECT_EQ(selected(facade->getDescentRate()), "50");

    // 80 ft on purpose: 24.384 m in metric, and the settings remember the choice while it is 80 ft.
    pick(facade->getMaxEnd(), "100");
    // 80 is already selected as the default, so the detour over 100 makes picking it a real change
    // of the selection.
    pick(facade->getMaxEnd(), "80");
    facade->getOkCommand()();
    // The choice is remembered for each value separately, so choosing the maximum END does not
    // turn the SAC into a chosen value.
    EXPECT_TRUE(settings.getChosenSettings().maxEnd);
    EXPECT_FALSE(settings.getChosenSettings().bottomSac);
    switchTo(0);
    EXPECT_EQ(selected(facade->getMaxEnd()), "24");
    EXPECT_EQ(selected(facade->getBottomSac()), "25");
    facade->getOkCommand()();
    EXPECT_NEAR(settings.getMaxEND().getValue(), 80 * 0.3048, 1e-9);
    switchTo(1);
    EXPECT_EQ(selected(facade->getMaxEnd()), "80");
}

// A value picked before the first OK of a first start is the user's, not a default.
TEST_F(ConfigurationFacadeTest, AValuePickedAtAFirstStartIsConverted)
{
    build(true);
    // 30 m is 98.43 ft and shows as 98, while the untouched descent rate takes its default of 40.
    // The OK in imperial must still store 30 m, since 98 ft would be 29.8704 m.
    pick(facade->getMaxEnd(), "30");
    switchTo(1);
    EXPECT_EQ(selected(facade->getMaxEnd()), "98");
    EXPECT_EQ(selected(facade->getDescentRate()), "40");
    facade->getOkCommand()();
    EXPECT_DOUBLE_EQ(settings.getMaxEND().getValue(), 30.0);
}

TEST_F(ConfigurationFacadeTest, OkWritesEverySettingInOrderAndCancelReloadsTheCopy)
{
    build(false);
    // Every value set below differs from the stored one. A setting that stayed equal would publish
    // nothing and be missing from the log.
    switchTo(1);
    pick(facade->getMaxEnd(), "100");
    pick(facade->getBottomSac(), "0.5");
    pick(facade->getDecoSac(), "0.6");
    pick(facade->getGasSwitchStop(), "2");
    pick(facade->getLastDecoStop(), "20");
    pick(facade->getDescentRate(), "60");
    pick(facade->getMaxPpo2Bottom(), "1.2");
    pick(facade->getMaxPpo2Deco(), "1.5");
    pick(facade->getGasReserveBottom(), "40");
    pick(facade->getGasReserveDeco(), "30");
    facade->getPersonalMode().setSelection(4);
    facade->getAltitudeMode().setSelection(1);
    facade->getIncludesDescent().setValue(false);
    facade->getShowAutomatically().setValue(true);
    facade->getAddCylinderCommand()();
    // Nothing reaches the settings before OK.
    EXPECT_EQ(settings.getUnit().getValue(), 0);
    EXPECT_EQ(settings.getGasReserveBottom().getValue(), 33);

    {
        // Comparing the whole list checks three things at once: each setting is written, each
        // publishes exactly once, and the unit comes before the values.
        SettingsLog log(settings);
        facade->getOkCommand()();
        EXPECT_EQ(log.events,
                  (std::vector<std::string>{
                      "unit", "bottom SAC", "deco SAC", "max END", "gas switch stop", "last stop", "descent",
                      "ppO2 bottom", "ppO2 deco", "reserve bottom", "reserve deco", "personal mode",
                      "altitude mode", "includes descent", "show automatically", "cylinders"}));
    }
    EXPECT_EQ(settings.getUnit().getValue(), 1);
    EXPECT_EQ(ITextModel::getString(rootUnits.getLengthUnitText()), "ft");
    EXPECT_NEAR(settings.getMaxEND().getValue(), 30.48, 1e-9);
    EXPECT_EQ(settings.getGasSwitchStop().getValue(), 120);
    EXPECT_DOUBLE_EQ(settings.getMaxPPO2Deco().getValue(), 1.5);
    EXPECT_EQ(settings.getGasReserveDeco().getValue(), 30);
    EXPECT_EQ(settings.getPersonalMode().getSelection(), 4);
    EXPECT_FALSE(settings.getIncludesDescent().getValue());
    EXPECT_EQ(settings.getCylinders().getValue()->size(), 1u);
    {
        // Equal values publish nothing, so after one OK the copy and the settings must agree
        // exactly, including those values converted from feet and cubic feet.
        SettingsLog log(settings);
        facade->getOkCommand()();
        EXPECT_TRUE(log.events.empty()) << "a second OK writes equal values";
    }

    // Edits after the OK, in the other unit system, are thrown away by Cancel.
    switchTo(0);
    pick(facade->getMaxEnd(), "45");
    pick(facade->getGasReserveDeco(), "10");
    facade->getPersonalMode().setSelection(0);
    facade->getAddCylinderCommand()();
    // Cancel has to bring back the unit system along with the values: 30.48 m must appear as 100
    // ft again, and the second cylinder must be gone.
    facade->getCancelCommand()();
    EXPECT_EQ(facade->getUnitSystem().getSelection(), 1);
    EXPECT_EQ(facade->getUnit().getValue(), 1);
    EXPECT_EQ(ITextModel::getString(facade->getLengthUnitText()), "ft");
    EXPECT_EQ(selected(facade->getMaxEnd()), "100");
    EXPECT_EQ(selected(facade->getGasReserveDeco()), "30");
    EXPECT_EQ(facade->getPersonalMode().getSelection(), 4);
    EXPECT_EQ(facade->getCylinders().getValue()->size(), 1u);
    EXPECT_EQ(selected(facade->getGasSwitchStop()), "2");
}

// A switch rounds the values through the display units; Cancel takes the stored ones back exactly.
TEST_F(ConfigurationFacadeTest, CancelRestoresTheStoredValuesExactly)
{
    // Values that suffer from a switch: 24.9936 m is exactly 82 ft but no whole metre, 0.21 m/s is
    // 12.6 m/min, and 18 litres per minute are about 0.636 cubic feet.
    settings.getMaxEND().setValue(24.9936);
    settings.getDescentRate().setValue(0.21);
    settings.getDecoSAC().setValue(0.0003);
    build(false);
    switchTo(1);
    switchTo(0);
    facade->getCancelCommand()();
    // Attached after the Cancel so that it hears the OK alone. An empty log means the reloaded
    // copy equals the stored values.
    SettingsLog log(settings);
    facade->getOkCommand()();
    EXPECT_TRUE(log.events.empty());
    EXPECT_DOUBLE_EQ(settings.getMaxEND().getValue(), 24.9936);
    EXPECT_DOUBLE_EQ(settings.getDescentRate().getValue(), 0.21);
    EXPECT_DOUBLE_EQ(settings.getDecoSAC().getValue(), 0.0003);
}

TEST_F(ConfigurationFacadeTest, ReserveColoursWarnBelowTheirLimitsAndApplyOnlyOnOk)
{
    const int red = 0x8080FF;
    const int white = 0xFFFFFF;
    // One below the limit of 30, so the colour is already red when the facade is built, both for
    // the edited and for the applied value.
    settings.getGasReserveBottom().setValue(29);
    build(false);
    EXPECT_EQ(facade->getGasReserveBottomColor().getValue(), red);
    EXPECT_EQ(facade->getAppliedGasReserveBottomColor().getValue(), red);
    EXPECT_EQ(facade->getGasReserveDecoColor().getValue(), white);

    struct Case
    {
        const char* bottom;
        const char* deco;
        int bottomColor;
        int decoColor;
    };
    // The limits themselves, 30 and 20, are still white and one less is red. The last pair gives
    // the two reserves different colours, so neither can be following the other.
    const Case cases[] = {{"30", "20", white, white}, {"29", "19", red, red}, {"66", "10", white, red}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bottom) + " " + c.deco);
        pick(facade->getGasReserveBottom(), c.bottom);
        pick(facade->getGasReserveDeco(), c.deco);
        EXPECT_EQ(facade->getGasReserveBottomColor().getValue(), c.bottomColor);
        EXPECT_EQ(facade->getGasReserveDecoColor().getValue(), c.decoColor);
    }
    // The applied colours still belong to the stored reserves, although the edited ones have just
    // become white and red.
    EXPECT_EQ(facade->getAppliedGasReserveBottomColor().getValue(), red);
    EXPECT_EQ(facade->getAppliedGasReserveDecoColor().getValue(), white);

    facade->getOkCommand()();
    EXPECT_EQ(facade->getAppliedGasReserveBottomColor().getValue(), white);
    EXPECT_EQ(facade->getAppliedGasReserveDecoColor().getValue(), red);

    pick(facade->getGasReserveBottom(), "10");
    pick(facade->getGasReserveDeco(), "50");
    // The edits to 10 and 50 had the opposite colours, red and white, so the checks below fail if
    // Cancel restores the numbers without the colours.
    facade->getCancelCommand()();
    EXPECT_EQ(facade->getGasReserveBottomColor().getValue(), white);
    EXPECT_EQ(facade->getGasReserveDecoColor().getValue(), red);
    EXPECT_EQ(selected(facade->getGasReserveBottom()), "66");
}

// The settings file does not limit the unit system; any value but 1 shows metric units.
TEST_F(ConfigurationFacadeTest, UnitSystemOutsideTheListEditsInMetric)
{
    settings.getUnit().setValue(5);
    settings.getCylinders().setValue(
        Halvex::SwToolkit::makeSharedVector<Cylinder>({{"Twin", 1, 0.024, 232000}}));
    build(false);
    // The stored 5 has no item in the list, so the picker falls back to the metric one and the
    // lengths and cylinders follow it.
    EXPECT_EQ(facade->getUnitSystem().getSelection(), 0);
    EXPECT_EQ(ITextModel::getString(facade->getLengthUnitText()), "m");
    EXPECT_EQ(facade->getCylinderMinMax().getValue(),
              (IConfigurationFacade::CylinderMinMaxData{1, 50, 100, 360}));
    // Cylinders are edited in display units: the stored 0.024 and 232000 appear as 24 and 232.
    EXPECT_EQ(*facade->getCylinders().getValue(), (std::vector<Cylinder>{{"Twin", 1, 24, 232}}));
    facade->getAddCylinderCommand()();
    // The number in the name is the new cylinder's place in the list, counted from 1; its other
    // values match those of the first.
    EXPECT_EQ(facade->getCylinders().getValue()->back(), (Cylinder{"Cylinder #2", 1, 24, 232}));
    // Cancel reads the 5 from the settings again and must take the same fallback as the
    // construction did.
    facade->getCancelCommand()();
    EXPECT_EQ(facade->getUnitSystem().getSelection(), 0);
    EXPECT_EQ(selected(facade->getMaxEnd()), "25");
}

} // namespace
