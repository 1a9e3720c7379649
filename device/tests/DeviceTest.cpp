#include "device/Device.h"
#include "device/DeviceRecords.h"
#include "device/tests/ScriptedComputer.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FakeMainThread.h"
#include "toolkit/TSubscription.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Halvex;
using namespace Halvex::Diving;
using Halvex::Diving::Testing::ScriptedComputer;
using Halvex::TestSupport::ErrorLogCapture;
using Halvex::TestSupport::FakeMainThread;
using DiveSettings = IDiveComputer::DiveSettings;
using Mixture = DiveProfile::Mixture;
using Script = ScriptedComputer::Script;
using Calls = std::vector<std::string>;

namespace {

// Short, so that the cases do not wait long for their search. That a search's result is taken before
// the next search looks at the connected flag does not hang on it: connect() holds the timer meanwhile.
constexpr std::uint32_t PERIOD = 200;

// A computer holding two gases, the alarms and conservatism P-1 at altitude A1.
DeviceRecords computerSettings()
{
    DeviceRecords records;
    for (Mixture& mixture : records.mixtures) {
        mixture = Mixture{0, 21, 0, 14, 0};
    }
    records.mixtures[0] = Mixture{1, 18, 45, 14, 570};
    records.mixtures[1] = Mixture{2, 50, 0, 16, 220};
    records.depthAlarm = {1, 4000};
    records.timeAlarm = {0, 75};
    records.tissueSettings = {-1, 1};
    return records;
}

Script computerWith(const DeviceRecords& recordsP)
{
    Script script;
    script.held = recordsP;
    return script;
}

// What the planner hands over: a 21/35 bottom gas and a 50 % deco gas, the rest off.
DiveSettings plannedSettings()
{
    DiveSettings settings;
    for (DiveSettings::Mixture& mixture : settings.mixtures) {
        mixture = {1.4, 0, 21, 0};
    }
    settings.mixtures[0] = {1.4, 1, 21, 35};
    settings.mixtures[1] = {1.6, 1, 50, 0};
    settings.depthAlarm = 45.5;
    settings.depthAlarmOn = true;
    settings.timeAlarm = 3661;
    settings.timeAlarmOn = true;
    settings.personal = 2;
    settings.altitude = 0;
    return settings;
}

const Calls ALL_WRITTEN_AND_READ{"setTissueCalcSetting", "setMixtures", "setDepthAlarm",
                                 "setTimeAlarm",         "getMixtures", "getTissueCalcSetting",
                                 "getDepthAlarm",        "getTimeAlarm"};

// The device object over a scripted computer, with the test as its main thread.
class DeviceTest : public ::testing::Test
{
protected:
    ~DeviceTest() override { stop(); }

    // Back to no device and a fresh computer, for the next case of a table.
    void reset()
    {
        stop();
        computer = std::make_unique<ScriptedComputer>();
        statuses.clear();
    }

    Device& open(std::uint32_t periodP = PERIOD)
    {
        closeDevice();
        device = std::make_unique<Device>(computer->factory(), periodP);
        m_statusLog.emplace(device->getStatus(), *this, &DeviceTest::statusChanged);
        return *device;
    }

    // Runs what the worker posts until the status has changed countP times in all.
    void runStatuses(std::size_t countP)
    {
        while (statuses.size() < countP) {
            ASSERT_TRUE(mainThread.waitForPosted())
                << "statuses so far: " << ::testing::PrintToString(statuses);
            mainThread.runPending();
        }
    }

    // A search that reads the computer.
    void connect(const DeviceRecords& heldP = computerSettings())
    {
        Script script = computerWith(heldP);
        script.holdClose = true;
        computer->queue(script);
        open().start();
        runStatuses(3);
        ASSERT_EQ(statuses,
                  (std::vector<int>{IDiveComputer::Searching, IDiveComputer::Reading, IDiveComputer::Ready}));
        ASSERT_TRUE(device->getConnected().getValue());
        statuses.clear();
        computer->letClose();
    }

    void closeDevice()
    {
        m_statusLog.reset();
        device.reset();
    }

    DiveSettings settings() const
    {
        DiveSettings result;
        device->getSettings(result);
        return result;
    }

    FakeMainThread mainThread;
    std::unique_ptr<ScriptedComputer> computer = std::make_unique<ScriptedComputer>();
    std::unique_ptr<Device> device;
    std::vector<int> statuses;

private:
    using IntEvent = const ModelToolkit::IValueModel<int>::Event&;

    // A search that found no computer is already waiting for the next one; the computer lets it go.
    void stop()
    {
        computer->release();
        closeDevice();
        mainThread.discardPending();
    }
    void statusChanged(IntEvent) { statuses.push_back(device->getStatus().getValue()); }

    std::optional<SwToolkit::TSubscription<DeviceTest, IntEvent>> m_statusLog;
};

} // namespace

// The sequences a search posts, and what the device object holds afterwards.
TEST_F(DeviceTest, SearchesPostTheirSequence)
{
    Script absent;
    absent.open = false;
    Script otherModel = computerWith(computerSettings());
    otherModel.name = "Trion";
    Script alarmNotRead = computerWith(computerSettings());
    alarmNotRead.failing = "getDepthAlarm";
    struct Case
    {
        const char* name;
        Script script;
        std::vector<int> statuses;
        int failure;
        Calls calls;
        std::string logged; // the device call logged as failed
    };
    const std::vector<Case> cases{
        {"no computer", absent, {2, 0}, IDiveComputer::NoFailure, {}, ""},
        {"another model", otherModel, {2, 0}, IDiveComputer::NoFailure, {}, ""},
        {"an alarm not read",
         alarmNotRead,
         {2, 3, 7},
         IDiveComputer::ReadFailed,
         {"getMixtures", "getTissueCalcSetting", "getDepthAlarm"},
         "Reading the depth alarm from the dive computer failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ErrorLogCapture log;
        computer->queue(c.script);
        open().start();
        runStatuses(c.statuses.size());
        EXPECT_EQ(std::vector<int>(statuses.begin(), statuses.begin() + c.statuses.size()), c.statuses);
        EXPECT_FALSE(device->getConnected().getValue());
        EXPECT_EQ(device->getFailure().getValue(), c.failure);
        EXPECT_EQ(computer->calls(), c.calls);
        EXPECT_EQ(settings(), DiveSettings()) << "nothing was read";
        const std::string text = log.text();
        EXPECT_EQ(text.find("VERIFY("), std::string::npos)
            << "a failed read is no broken assertion: " << text;
        if (!c.logged.empty()) {
            EXPECT_NE(text.find(c.logged), std::string::npos) << text;
        }
        reset();
    }
}

// A computer found and read: Ready and connected, its settings converted; later searches leave it alone.
TEST_F(DeviceTest, ASearchReadsTheComputerOnce)
{
    connect();
    const DiveSettings read = settings();
    EXPECT_EQ(read.mixtures[0], (DiveSettings::Mixture{1.4, 1, 18, 45}));
    EXPECT_EQ(read.mixtures[1], (DiveSettings::Mixture{1.6, 2, 50, 0}));
    EXPECT_EQ(read.mixtures[7], (DiveSettings::Mixture{1.4, 0, 21, 0}));
    EXPECT_DOUBLE_EQ(read.depthAlarm, 40.0);
    EXPECT_TRUE(read.depthAlarmOn);
    EXPECT_EQ(read.timeAlarm, 75 * 60);
    EXPECT_FALSE(read.timeAlarmOn);
    EXPECT_EQ(read.personal, 1);
    EXPECT_EQ(read.altitude, 1);

    std::this_thread::sleep_for(std::chrono::milliseconds(3 * PERIOD));
    EXPECT_EQ(mainThread.pendingCount(), 0u);
    EXPECT_EQ(computer->connections(), 1u);
}

// Values the computer sends are checked before they are used: a gas it could not have been given is
// kept as read but marked as not accepted while it is switched on, so that the user sees it, and taken
// as an unused one while it is off; the rest is brought within range, and each finding is logged.
TEST_F(DeviceTest, WhatTheComputerSendsIsCheckedBeforeUse)
{
    const ErrorLogCapture log;
    DeviceRecords odd = computerSettings();
    odd.mixtures[2] = Mixture{0, 0, 0, 0, 0};        // a slot never filled
    odd.mixtures[3] = Mixture{5, 32, 0, 14, 0};      // no such state
    odd.mixtures[4] = Mixture{2, 32, 0, 20, 0};      // 2.0 bar
    odd.mixtures[5] = Mixture{1, 21, 35, 14, 60000}; // only the depth it works out itself is odd
    odd.tissueSettings = {7, -1};
    odd.depthAlarm = {1, 0};
    odd.timeAlarm = {1, 5000};
    connect(odd);

    const DiveSettings read = settings();
    const DiveSettings::Mixture unused{1.4, 0, 21, 0};
    EXPECT_EQ(read.mixtures[2], unused);
    EXPECT_EQ(read.mixtures[3], (DiveSettings::Mixture{1.4, 5, 32, 0, false}));
    EXPECT_EQ(read.mixtures[4], (DiveSettings::Mixture{2.0, 2, 32, 0, false}));
    EXPECT_EQ(read.mixtures[5], (DiveSettings::Mixture{1.4, 1, 21, 35}));
    EXPECT_EQ(read.personal, 4);
    EXPECT_EQ(read.altitude, 0);
    EXPECT_DOUBLE_EQ(read.depthAlarm, 3.0);
    EXPECT_EQ(read.timeAlarm, 999 * 60);
    for (const char* line :
         {"mix3 is out of range - state: 0, O2%: 0, He%: 0, ppO2: 0; taken as an unused gas",
          "mix4 is out of range - state: 5, O2%: 32, He%: 0, ppO2: 14; shown as not accepted",
          "mix5 is out of range - state: 2, O2%: 32, He%: 0, ppO2: 20; shown as not accepted",
          "tissue setting is out of range - personal: 7", "depth alarm 0 is out of range; taken as 300",
          "dive time alarm 5000 is out of range; taken as 999"}) {
        EXPECT_NE(log.text().find(line), std::string::npos) << line;
    }
    EXPECT_EQ(log.text().find("mix6"), std::string::npos);
}

// The sequences a store posts, the calls it makes, and what it leaves connected.
TEST_F(DeviceTest, StoresWriteThenVerifyByteForByte)
{
    struct Case
    {
        const char* name;
        bool open;
        std::string failing;
        std::function<void(DeviceRecords&)> whenRead;
        std::vector<int> statuses;
        int failure;
        Calls calls;
        const char* logged = nullptr; // the step logged as failed, or what answered
        std::string model = "Triona";
        bool unknownModel = false;
    };
    const Calls upToMixtures(ALL_WRITTEN_AND_READ.begin(), ALL_WRITTEN_AND_READ.begin() + 2);
    const Calls upToReadBackTissue(ALL_WRITTEN_AND_READ.begin(), ALL_WRITTEN_AND_READ.begin() + 6);
    const std::vector<Case> cases{
        {"verified", true, "", nullptr, {4, 5, 6}, IDiveComputer::NoFailure, ALL_WRITTEN_AND_READ},
        {"no computer", false, "", nullptr, {4, 7}, IDiveComputer::NotFound, {}},
        {"another model",
         true,
         "",
         nullptr,
         {4, 7},
         IDiveComputer::OtherModel,
         {},
         "A dive computer of another model answered: Trion",
         "Trion"},
        {"a model the planner does not know",
         false,
         "",
         nullptr,
         {4, 7},
         IDiveComputer::OtherModel,
         {},
         "A dive computer of a model the planner does not know answered",
         "Triona",
         true},
        {"a write fails",
         true,
         "setMixtures",
         nullptr,
         {4, 7},
         IDiveComputer::WriteFailed,
         upToMixtures,
         "Writing the gas mixtures to the dive computer failed"},
        {"a read-back fails",
         true,
         "getTissueCalcSetting",
         nullptr,
         {4, 5, 7},
         IDiveComputer::VerifyFailed,
         upToReadBackTissue,
         "Reading the tissue setting back from the dive computer failed"},
        {"a value differs",
         true,
         "",
         [](DeviceRecords& r) { r.timeAlarm.m_enabled = 0; },
         {4, 5, 7},
         IDiveComputer::Differed,
         ALL_WRITTEN_AND_READ},
        {"only the depth the computer works out differs",
         true,
         "",
         [](DeviceRecords& r) {
             for (Mixture& m : r.mixtures) {
                 m.m_mod = 570;
             }
         },
         {4, 5, 6},
         IDiveComputer::NoFailure,
         ALL_WRITTEN_AND_READ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connect();
        Script script = computerWith(computerSettings());
        script.open = c.open;
        script.name = c.model;
        script.unknownModel = c.unknownModel;
        script.failing = c.failing;
        script.whenRead = c.whenRead;
        computer->queue(script);
        const std::size_t before = computer->calls().size();
        const ErrorLogCapture log;
        device->setSettings(plannedSettings());
        runStatuses(c.statuses.size());
        const std::string text = log.text();
        EXPECT_EQ(text.find("VERIFY("), std::string::npos) << text;
        if (c.logged) {
            EXPECT_NE(text.find(c.logged), std::string::npos) << text;
        }
        EXPECT_EQ(statuses, c.statuses);
        EXPECT_EQ(device->getConnected().getValue(), c.failure == IDiveComputer::NoFailure);
        EXPECT_EQ(device->getFailure().getValue(), c.failure);
        const Calls calls = computer->calls();
        EXPECT_EQ(Calls(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end()), c.calls);

        reset();
    }
}

// A failed dive-time alarm call logs its own text, as the error logs have always written it.
TEST_F(DeviceTest, FailedDiveTimeAlarmCallsLogTheirTexts)
{
    struct Case
    {
        const char* name;
        bool store;
        const char* failing;
        std::vector<int> statuses;
        const char* logged;
    };
    const Case cases[] = {
        {"search",
         false,
         "getTimeAlarm",
         {2, 3, 7},
         "Reading the dive time alarm from the dive computer failed: "
         "device.getAlarmData(DiveProfile::AlarmRecord::DiveTime ,timeAlarm)"},
        {"store",
         true,
         "setTimeAlarm",
         {4, 7},
         "Writing the dive time alarm to the dive computer failed: "
         "device.setAlarmData(DiveProfile::AlarmRecord::DiveTime,timeAlarm)"},
        {"read-back",
         true,
         "getTimeAlarm",
         {4, 5, 7},
         "Reading the dive time alarm back from the dive computer failed: "
         "device.getAlarmData(DiveProfile::AlarmRecord::DiveTime ,verifyTimeAlarm)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.store) {
            connect();
        }
        const ErrorLogCapture log;
        Script script = computerWith(computerSettings());
        script.failing = c.failing;
        computer->queue(script);
        if (c.store) {
            device->setSettings(plannedSettings());
        } else {
            open().start();
        }
        runStatuses(c.statuses.size());
        EXPECT_EQ(statuses, c.statuses);
        const std::vector<std::string> lines = log.lines();
        ASSERT_EQ(lines.size(), 1u) << log.text();
        EXPECT_EQ(lines[0].rfind(c.logged, 0), 0u) << lines[0];
        reset();
    }
}

// How a settings record becomes the computer's records: tenths of a bar and centimetres rounded half
// away from zero, whole minutes cut, the conservatism index shifted, no maximum operating depth.
TEST(DeviceRecordsTest, SettingsBecomeTheComputersRecords)
{
    DiveSettings settings = plannedSettings();
    settings.mixtures[2] = {1.45, 2, 18, 45};
    settings.mixtures[3] = {1.449, 1, 32, 0};
    settings.personal = 0;
    settings.altitude = 2;
    settings.timeAlarm = 90;
    settings.timeAlarmOn = false;
    const DeviceRecords records = DeviceRecords::fromSettings(settings);
    EXPECT_EQ(records.mixtures[0], (Mixture{1, 21, 35, 14, 0}));
    EXPECT_EQ(records.mixtures[1], (Mixture{1, 50, 0, 16, 0}));
    EXPECT_EQ(records.mixtures[2], (Mixture{2, 18, 45, 15, 0}));
    EXPECT_EQ(records.mixtures[3], (Mixture{1, 32, 0, 14, 0}));
    // Copies: the records are packed, and the checks would bind references to their unaligned fields.
    const unsigned int depthAlarm = records.depthAlarm.m_value;
    const int depthAlarmEnabled = records.depthAlarm.m_enabled;
    const unsigned int timeAlarm = records.timeAlarm.m_value;
    const int timeAlarmEnabled = records.timeAlarm.m_enabled;
    EXPECT_EQ(depthAlarm, 4550u);
    EXPECT_EQ(depthAlarmEnabled, 1);
    EXPECT_EQ(timeAlarm, 1u);
    EXPECT_EQ(timeAlarmEnabled, 0);
    const int personal = records.tissueSettings.m_personal;
    const int altitude = records.tissueSettings.m_altitude;
    EXPECT_EQ(personal, -2);
    EXPECT_EQ(altitude, 2);
    EXPECT_TRUE(records.isAccepted());

    // And back, as a later search reads them: 90 s went out as one minute.
    const DiveSettings read = records.toSettings();
    EXPECT_EQ(read.timeAlarm, 60);
    EXPECT_EQ(read.personal, 0);
    EXPECT_DOUBLE_EQ(read.mixtures[2].ppO2, 1.5);
}

// The depth alarm is kept within what the computer takes when it is handed in.
TEST_F(DeviceTest, TheDepthAlarmIsKeptWithinItsRange)
{
    const struct
    {
        double given;
        double kept;
    } cases[] = {{2.0, 3.0}, {150.0, 120.0}, {std::numeric_limits<double>::quiet_NaN(), 3.0}, {45.5, 45.5}};
    open();
    for (const auto& c : cases) {
        DiveSettings given = plannedSettings();
        given.depthAlarm = c.given;
        device->setSettings(given);
        EXPECT_EQ(settings().depthAlarm, c.kept) << c.given;
    }
}

// The whole record is checked before anything is written: a value the computer refuses ends the store
// before a connection is even opened, so the computer is never left half-written.
TEST_F(DeviceTest, ARefusedValueWritesNothing)
{
    const struct
    {
        const char* name;
        void (*change)(DiveSettings&);
    } cases[] = {
        {"a gas of 7 % oxygen",
         [](DiveSettings& s) {
             s.mixtures[5] = {1.4, 1, 7, 60};
         }},
        {"an unused slot never filled", [](DiveSettings& s) { s.mixtures[7] = {}; }},
        {"1000 minutes", [](DiveSettings& s) { s.timeAlarm = 1000 * 60; }},
        {"no conservatism chosen", [](DiveSettings& s) { s.personal = -1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ErrorLogCapture log;
        connect();
        DiveSettings given = plannedSettings();
        c.change(given);
        device->setSettings(given);
        runStatuses(2);
        EXPECT_EQ(statuses, (std::vector<int>{IDiveComputer::Writing, IDiveComputer::TransferFailed}));
        EXPECT_EQ(device->getFailure().getValue(), IDiveComputer::Refused);
        EXPECT_EQ(computer->connections(), 1u) << "only the search's";
        EXPECT_NE(log.text().find("Settings refused before writing"), std::string::npos);

        reset();
    }
}

// A second start only logs. Shutting down does not wait out the timer's period, and a search under way
// gives up between two requests instead of reading on.
TEST_F(DeviceTest, ThreadsStartOnceAndEndPromptly)
{
    {
        const ErrorLogCapture log;
        open(60 * 60 * 1000).start();
        device->start();
        const std::vector<std::string> lines = log.lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].rfind("VERIFY(m_thread.start()) failed", 0), 0u) << lines[0];
        EXPECT_EQ(lines[1].rfind("VERIFY(m_timer.start()) failed", 0), 0u) << lines[1];
        closeDevice(); // returns although the first search is an hour away
    }

    // The shutdown comes while the first request is under way, and waits for it to end.
    Script slow = computerWith(computerSettings());
    slow.callsLastUntilStopped = true;
    computer->queue(slow);
    open(10).start();
    ASSERT_TRUE(computer->waitForCall("getMixtures"));
    closeDevice();
    EXPECT_EQ(computer->calls(), Calls{"getMixtures"});
}
