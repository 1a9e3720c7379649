#include "device/TransferFacade.h"
#include "device/tests/FakeDevice.h"
#include "device/tests/TransferCore.h"
#include "testsupport/PopupLog.h"
#include "toolkit/TSubscription.h"

#include <gtest/gtest.h>

#include <iterator>

#include <memory>
#include <string>
#include <vector>

using namespace Halvex;
using namespace Halvex::Diving;
using Halvex::Diving::Testing::FakeDevice;
using DiveSettings = IDiveComputer::DiveSettings;
using Row = ITransferFacade::TransferData;
using Rows = ITransferFacade::Rows;

namespace {

std::string text(const ModelToolkit::ITextModel& modelP)
{
    return ModelToolkit::ITextModel::getString(modelP);
}

std::string selected(const ModelToolkit::ISelectionModel& modelP)
{
    return ModelToolkit::getString(modelP, modelP.getSelection());
}

void pick(ModelToolkit::ISelectionModel& modelP, const std::string& itemP)
{
    for (int i = 0; i < modelP.getCount(); ++i) {
        if (ModelToolkit::getString(modelP, i) == itemP) {
            modelP.setSelection(i);
            return;
        }
    }
    ADD_FAILURE() << "no item " << itemP;
}

// Every text a text model showed, in order.
struct TextLog
{
    explicit TextLog(ModelToolkit::ITextModel& modelP) : model(modelP) {}
    void changed(const ModelToolkit::ITextModel::Event&) { texts.push_back(text(model)); }

    ModelToolkit::ITextModel& model;
    std::vector<std::string> texts;
    SwToolkit::TSubscription<TextLog, const ModelToolkit::ITextModel::Event&> subscription{model, *this,
                                                                                           &TextLog::changed};
};

// A computer that holds an 18/45 trimix in slot 5 and nothing else.
DiveSettings computerWithTrimixInSlot5()
{
    DiveSettings held;
    for (DiveSettings::Mixture& mixture : held.mixtures) {
        mixture = {1.4, 0, 21, 0};
    }
    held.mixtures[4] = {1.2, 1, 18, 45};
    held.depthAlarm = 40.0;
    held.timeAlarm = 75 * 60;
    held.personal = 1;
    return held;
}

// The facade over the planner's core and a device without threads. The test is the main thread:
// simulations complete when it runs what they posted.
class TransferFacadeTest : public Testing::TransferCore
{
protected:
    DiveSettings transfer()
    {
        facade.getTransferCommand()();
        EXPECT_FALSE(device.handed.empty());
        return device.handed.empty() ? DiveSettings() : device.handed.back();
    }

    FakeDevice device;
    TransferFacade facade{device, settings, serie, units, samples};
    PopupLog popups;
};

} // namespace

// Before a computer was read the rows are empty and stay so whatever the plan does; the pickers offer
// what the computer takes.
TEST_F(TransferFacadeTest, NothingIsShownBeforeAComputerIsRead)
{
    EXPECT_EQ(facade.getTransferData().getValue(), Rows(8));
    EXPECT_EQ(text(facade.getStatusText()), "No device");
    EXPECT_EQ(text(facade.getStatusLine()), "No device");
    EXPECT_FALSE(facade.getConnected().getValue());
    setGas(1, PlannerMixture::PRIMARY, 32, 0, Cylinder::BOTTOM);
    EXPECT_EQ(facade.getTransferData().getValue(), Rows(8));

    ModelToolkit::ISelectionModel& depth = facade.getDepthAlarm();
    EXPECT_EQ(depth.getCount(), 118);
    EXPECT_EQ(ModelToolkit::getString(depth, 0), "3");
    EXPECT_EQ(ModelToolkit::getString(depth, 117), "120");
    EXPECT_EQ(text(facade.getDepthUnit()), "m");
    ModelToolkit::ISelectionModel& time = facade.getTimeAlarm();
    EXPECT_EQ(time.getCount(), 999) << "the computer takes 1 to 999 minutes";
    EXPECT_EQ(ModelToolkit::getString(time, 998), "999");
    EXPECT_EQ(text(facade.getPersonalMode()), "P0");
    EXPECT_EQ(text(facade.getAltitudeMode()), "A0");
    EXPECT_TRUE(facade.getDepthAlarmEnabled().getValue());
    EXPECT_TRUE(facade.getTimeAlarmEnabled().getValue());
}

// Each row is the plan's gas with the limit of its cylinder type; a slot the plan leaves off shows the
// computer's gas there, which a transfer keeps as a secondary gas.
TEST_F(TransferFacadeTest, RowsShowWhatATransferSends)
{
    setGas(0, PlannerMixture::PRIMARY, 21, 0, Cylinder::BOTTOM);
    setGas(1, PlannerMixture::PRIMARY, 18, 45, Cylinder::DECO);
    setGas(2, PlannerMixture::SECONDARY, 32, 0, Cylinder::TRAVEL);
    setGas(3, PlannerMixture::PRIMARY, 100, 0, Cylinder::DECO);
    for (std::uint32_t i = 4; i < DivePlan::NUMBER_OF_MIXTURES; ++i) {
        setGas(i, PlannerMixture::OFF, 21, 0, Cylinder::BOTTOM);
    }
    device.connect(computerWithTrimixInSlot5());
    EXPECT_TRUE(facade.getConnected().getValue());
    Rows expected{{"Mix1: Bottom 21", 1.4, "Primary"},
                  {"Mix2: Deco 18/45", 1.6, "Primary"},
                  {"Mix3: Travel 32", 1.4, "Secondary"},
                  {"Mix4: Deco 100", 1.6, "Primary"},
                  {"Mix5: Device 18/45", 1.2, "Secondary"},
                  {"", 0.0, "Off"},
                  {"", 0.0, "Off"},
                  {"", 0.0, "Off"}};
    EXPECT_EQ(facade.getTransferData().getValue(), expected);

    settings.getMaxPPO2Bottom().setValue(1.3);
    expected[0].pO2 = 1.3;
    expected[2].pO2 = 1.3;
    EXPECT_EQ(facade.getTransferData().getValue(), expected);

    const DiveSettings sent = transfer();
    EXPECT_EQ(sent.mixtures[0], (DiveSettings::Mixture{1.3, 1, 21, 0}));
    EXPECT_EQ(sent.mixtures[1], (DiveSettings::Mixture{1.6, 1, 18, 45}));
    EXPECT_EQ(sent.mixtures[2], (DiveSettings::Mixture{1.3, 2, 32, 0}));
    EXPECT_EQ(sent.mixtures[4], (DiveSettings::Mixture{1.2, 2, 18, 45}));
    EXPECT_EQ(sent.mixtures[5], (DiveSettings::Mixture{1.4, 0, 21, 0}));

    // A failed store disconnects: the rows stay as they were.
    device.store(IDiveComputer::TransferFailed, IDiveComputer::WriteFailed);
    setGas(0, PlannerMixture::PRIMARY, 28, 0, Cylinder::BOTTOM);
    EXPECT_EQ(facade.getTransferData().getValue(), expected);
}

// The alarms follow the plan at every connect and simulation; a picked value lasts until then. The
// switches are committed by the page and kept.
TEST_F(TransferFacadeTest, TheAlarmsFollowThePlan)
{
    edit(45.5, 3661);
    ASSERT_EQ(samples.getPlannedTime(), 3661u) << "61 minutes and a second";
    device.connect(computerWithTrimixInSlot5());
    EXPECT_EQ(selected(facade.getTimeAlarm()), "61");
    EXPECT_EQ(selected(facade.getDepthAlarm()), "46") << "45.5 m, as the depth plan shows it";
    facade.getDepthAlarmEnabled().setValue(false);
    settings.getPersonalMode().setSelection(4);
    settings.getAltitudeMode().setSelection(2);
    EXPECT_EQ(text(facade.getPersonalMode()), "P2");
    EXPECT_EQ(text(facade.getAltitudeMode()), "A2");

    DiveSettings sent = transfer();
    EXPECT_EQ(sent.timeAlarm, 3661);
    EXPECT_TRUE(sent.timeAlarmOn);
    EXPECT_DOUBLE_EQ(sent.depthAlarm, 45.5) << "the plan's depth, not the picker's whole metres";
    EXPECT_FALSE(sent.depthAlarmOn);
    EXPECT_EQ(sent.personal, 4);
    EXPECT_EQ(sent.altitude, 2);

    pick(facade.getDepthAlarm(), "30");
    pick(facade.getTimeAlarm(), "45");
    sent = transfer();
    EXPECT_DOUBLE_EQ(sent.depthAlarm, 30.0);
    EXPECT_EQ(sent.timeAlarm, 45 * 60);

    edit(150.0, 1200);
    EXPECT_EQ(selected(facade.getDepthAlarm()), "120");
    sent = transfer();
    EXPECT_DOUBLE_EQ(sent.depthAlarm, 120.0);
    EXPECT_EQ(sent.timeAlarm, static_cast<int>(samples.getPlannedTime()));
    EXPECT_FALSE(sent.depthAlarmOn);
}

// Imperial units: the depth picker goes from 10 to 394 ft, and the alarm sent stays the metres it was.
TEST_F(TransferFacadeTest, TheDepthPickerFollowsTheUnitSystem)
{
    edit(45.5, 3661);
    device.connect(computerWithTrimixInSlot5());
    settings.getUnit().setValue(IMPERIAL_SYSTEM);
    ModelToolkit::ISelectionModel& depth = facade.getDepthAlarm();
    EXPECT_EQ(depth.getCount(), 385);
    EXPECT_EQ(ModelToolkit::getString(depth, 0), "10");
    EXPECT_EQ(ModelToolkit::getString(depth, 384), "394");
    EXPECT_EQ(selected(depth), "149");
    EXPECT_EQ(text(facade.getDepthUnit()), "ft");
    EXPECT_DOUBLE_EQ(transfer().depthAlarm, 45.5);

    pick(depth, "100");
    EXPECT_NEAR(transfer().depthAlarm, 30.48, 1e-9);
}

// The picker shows the plan's depth as every page shows a depth, whole units rounded once, whether the
// plan changed before or after the unit switch; the alarm sent is the plan's depth all the same.
TEST_F(TransferFacadeTest, TheDepthAlarmReadsAsThePlansDepthReadsElsewhere)
{
    struct Case
    {
        double metres;
        int system;
        const char* shown;
    };
    for (const Case& c : {Case{60.0, IMPERIAL_SYSTEM, "197"}, Case{45.5, IMPERIAL_SYSTEM, "149"},
                          Case{39.9288, IMPERIAL_SYSTEM, "131"}, Case{45.5, METRIC_SYSTEM, "46"},
                          Case{39.9288, METRIC_SYSTEM, "40"}}) {
        SCOPED_TRACE(c.metres);
        settings.getUnit().setValue(c.system);
        edit(c.metres, 1200);
        device.connect(computerWithTrimixInSlot5());
        EXPECT_EQ(selected(facade.getDepthAlarm()), c.shown);
        EXPECT_DOUBLE_EQ(transfer().depthAlarm, c.metres);
        settings.getUnit().setValue(1 - c.system);
        settings.getUnit().setValue(c.system);
        EXPECT_EQ(selected(facade.getDepthAlarm()), c.shown) << "after a switch and back";
        EXPECT_DOUBLE_EQ(transfer().depthAlarm, c.metres);
    }
}

// Only a store, which the user starts, ends in a popup: every verified one in the success message, a
// failed one in the failure message with what failed. A failed search only changes the status line.
TEST_F(TransferFacadeTest, OnlyTransfersTheUserStartedEndInAPopup)
{
    device.connect(computerWithTrimixInSlot5());
    EXPECT_EQ(text(facade.getStatusText()), "Transfer");

    TextLog captions(facade.getStatusText());
    for (int i = 0; i < 2; ++i) {
        device.store(IDiveComputer::TransferOk);
    }
    const std::vector<std::string> once{"Writing data...", "Verifying data...", "Transfer"};
    EXPECT_EQ(captions.texts,
              (std::vector<std::string>{once[0], once[1], once[2], once[0], once[1], once[2]}));
    ASSERT_EQ(popups.shown.size(), 2u);
    for (const Popup& popup : popups.shown) {
        EXPECT_EQ(popup.type, Popup::INFORMATION);
        EXPECT_EQ(popup.text, "Transfer completed successfully!");
        EXPECT_EQ(popup.buttons, Popup::OK);
        EXPECT_EQ(popup.answer, nullptr);
    }

    struct Case
    {
        int failure;
        const char* said;
    };
    const Case cases[] = {
        {IDiveComputer::NotFound, "No dive computer answered. Nothing was written."},
        {IDiveComputer::Refused, "A value is outside what the dive computer accepts. Nothing was written."},
        {IDiveComputer::WriteFailed,
         "Writing to the dive computer failed. It may hold part of the new settings."},
        {IDiveComputer::VerifyFailed,
         "The settings could not be read back from the dive computer to verify them."},
        {IDiveComputer::Differed, "The dive computer holds other settings than were written."},
        {IDiveComputer::OtherModel,
         "The connected dive computer is a model the planner cannot write to. Nothing was written."},
    };
    for (const Case& c : cases) {
        popups.shown.clear();
        device.connect(computerWithTrimixInSlot5());
        device.store(IDiveComputer::TransferFailed, c.failure);
        ASSERT_EQ(popups.shown.size(), 1u) << c.said;
        EXPECT_EQ(popups.shown[0].type, Popup::ERROR);
        EXPECT_EQ(popups.shown[0].text, std::string("Transfer failed! Please try again.\n") + c.said);
        EXPECT_EQ(text(facade.getStatusLine()), c.said);
        EXPECT_FALSE(facade.getConnected().getValue());
    }

    popups.shown.clear();
    const std::string last = std::end(cases)[-1].said;
    device.report(IDiveComputer::Searching);
    EXPECT_EQ(text(facade.getStatusLine()), last + "\nSearching device...");
    device.report(IDiveComputer::Reading);
    EXPECT_EQ(text(facade.getStatusLine()), last + "\nReading data...");
    device.report(IDiveComputer::TransferFailed, IDiveComputer::ReadFailed);
    EXPECT_EQ(text(facade.getStatusLine()), "The settings could not be read from the dive computer.");
    EXPECT_TRUE(popups.shown.empty());
}

// A failure stays on the status line, above what the device does, through the searches that follow,
// however fast they come, until one reads the computer.
TEST_F(TransferFacadeTest, TheLastFailureStaysUntilASearchReadsTheComputer)
{
    const std::string readFailed = "The settings could not be read from the dive computer.";
    const std::string writeFailed =
        "Writing to the dive computer failed. It may hold part of the new settings.";
    struct Step
    {
        int status;
        int failure;
        std::string line;
    };
    const Step steps[] = {
        {IDiveComputer::Searching, IDiveComputer::NoFailure, "Searching device..."},
        {IDiveComputer::Reading, IDiveComputer::NoFailure, "Reading data..."},
        {IDiveComputer::TransferFailed, IDiveComputer::ReadFailed, readFailed},
        {IDiveComputer::Searching, IDiveComputer::NoFailure, readFailed + "\nSearching device..."},
        {IDiveComputer::NoDevice, IDiveComputer::NoFailure, readFailed + "\nNo device"},
        {IDiveComputer::Searching, IDiveComputer::NoFailure, readFailed + "\nSearching device..."},
        {IDiveComputer::Reading, IDiveComputer::NoFailure, readFailed + "\nReading data..."},
        {IDiveComputer::Ready, IDiveComputer::NoFailure, ""},
        {IDiveComputer::Writing, IDiveComputer::NoFailure, ""},
        {IDiveComputer::TransferFailed, IDiveComputer::WriteFailed, writeFailed},
        {IDiveComputer::Searching, IDiveComputer::NoFailure, writeFailed + "\nSearching device..."},
        {IDiveComputer::NoDevice, IDiveComputer::NoFailure, writeFailed + "\nNo device"},
        {IDiveComputer::Searching, IDiveComputer::NoFailure, writeFailed + "\nSearching device..."},
        {IDiveComputer::Reading, IDiveComputer::NoFailure, writeFailed + "\nReading data..."},
        {IDiveComputer::Ready, IDiveComputer::NoFailure, ""},
    };
    for (const Step& step : steps) {
        device.report(step.status, step.failure);
        EXPECT_EQ(text(facade.getStatusLine()), step.line) << "status " << step.status;
    }
}

// A gas that the computer holds switched on with values that cannot be transferred is shown as the
// computer holds it and marked, the status line says that a transfer switches it off, and only then
// does a transfer send it off. A gas the plan puts into such a slot replaces it, as any other.
TEST_F(TransferFacadeTest, AGasTheComputerHoldsButCannotTakeIsShownBeforeATransferSwitchesItOff)
{
    setBottomAndDecoGases();
    for (std::uint32_t i = 2; i < DivePlan::NUMBER_OF_MIXTURES; ++i) {
        setGas(i, PlannerMixture::OFF, 21, 0, Cylinder::BOTTOM);
    }
    DiveSettings held = computerWithTrimixInSlot5();
    held.mixtures[6] = {2.0, 1, 32, 0, false}; // above what the computer takes
    held.mixtures[7] = {1.4, 5, 5, 0, false};  // no such state, too little oxygen
    device.connect(held);
    Rows rows = facade.getTransferData().getValue();
    EXPECT_EQ(rows[4], (Row{"Mix5: Device 18/45", 1.2, "Secondary"}));
    EXPECT_EQ(rows[6], (Row{"Mix7: Device 32", 2.0, "Not accepted"}));
    EXPECT_EQ(rows[7], (Row{"Mix8: Device 5", 1.4, "Not accepted"}));
    const std::string mix7 =
        "The dive computer holds Mix7 with values that cannot be transferred. A transfer "
        "switches it off.";
    const std::string mix8 =
        "The dive computer holds Mix8 with values that cannot be transferred. A transfer "
        "switches it off.";
    EXPECT_EQ(text(facade.getStatusLine()), mix7 + "\n" + mix8);

    setGas(7, PlannerMixture::PRIMARY, 50, 0, Cylinder::DECO);
    EXPECT_EQ(facade.getTransferData().getValue()[7], (Row{"Mix8: Deco 50", 1.6, "Primary"}));
    EXPECT_EQ(text(facade.getStatusLine()), mix7);

    const DiveSettings sent = transfer();
    EXPECT_EQ(sent.mixtures[4], (DiveSettings::Mixture{1.2, 2, 18, 45}));
    EXPECT_EQ(sent.mixtures[6], (DiveSettings::Mixture{1.4, 0, 21, 0})) << "switched off, as the page said";
    EXPECT_EQ(sent.mixtures[7], (DiveSettings::Mixture{1.6, 1, 50, 0}));
    EXPECT_EQ(facade.getTransferData().getValue()[6], (Row{"", 0.0, "Off"}));
    EXPECT_EQ(text(facade.getStatusLine()), "");
}
