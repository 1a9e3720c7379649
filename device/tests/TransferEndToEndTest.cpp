#include "device/Device.h"
#include "device/DiveComputerConnection.h"
#include "device/TransferFacade.h"
#include "device/tests/TransferCore.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/PopupLog.h"
#include "testsupport/PseudoTerminal.h"
#include "testsupport/SimulatedDiveComputer.h"
#include "toolkit/TSubscription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Halvex;
using namespace Halvex::Diving;
using Halvex::TestSupport::Bytes;
using Halvex::TestSupport::SimulatedDiveComputer;
using Halvex::TestSupport::SimulatedTriona;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::uint32_t PERIOD = 200; // ms
constexpr std::uint8_t WRITE_TISSUE_SETTING = 0x35;

std::string text(const ModelToolkit::ITextModel& modelP)
{
    return ModelToolkit::ITextModel::getString(modelP);
}

// The planner from the device object up, with the trimix computer on the maker's cable as a
// pseudo-terminal. The test is the main thread.
class TransferEndToEndTest : public Testing::TransferCore
{
protected:
    TransferEndToEndTest()
    {
        // The computer as it comes: every slot empty but the fifth, which holds 18/45 at 1.2 bar.
        Bytes block(48, 0);
        const Bytes trimix{1, 18, 45, 12, 0x3A, 0x02};
        std::copy(trimix.begin(), trimix.end(), block.begin() + 4 * 6);
        computer->setMixtureBlock(block);
        // 45.5 m for 61 minutes and a second.
        setBottomAndDecoGases();
        edit(45.5, 3661);
    }

    // Runs what the workers post, as the main thread would, until the condition holds. The time-out
    // is generous: under a sanitizer on a busy machine one search of the ports takes many seconds.
    bool runUntil(const std::function<bool()>& conditionP,
                  std::chrono::seconds timeoutP = std::chrono::seconds(120))
    {
        const Clock::time_point end = Clock::now() + timeoutP;
        while (!conditionP()) {
            if (Clock::now() > end) {
                return false;
            }
            mainThread.waitForPosted(1, std::chrono::milliseconds(50));
            mainThread.runPending();
        }
        return true;
    }

    void connect()
    {
        device.start();
        ASSERT_TRUE(runUntil([this] { return facade.getConnected().getValue(); }))
            << text(facade.getStatusLine());
    }

    void captionChanged(const ModelToolkit::ITextModel::Event&)
    {
        captions.push_back(text(facade.getStatusText()));
    }
    void statusLineChanged(const ModelToolkit::ITextModel::Event&)
    {
        statusLines.push_back(text(facade.getStatusLine()));
    }

    TestSupport::PseudoTerminal cable;
    TestSupport::ConfiguredPorts ports{{{7, "Halvex", "USB Serial Port", cable.slavePath()}}};
    std::optional<SimulatedTriona> computer{std::in_place, cable};
    Device device{&DiveComputerConnection::open, PERIOD};
    TransferFacade facade{device, settings, serie, units, samples};
    PopupLog popups;
    std::vector<std::string> captions;
    // Every status line shown: a search that finds nothing says "No device" only until the next one
    // starts, which may be in the same pass of the main thread.
    std::vector<std::string> statusLines;
    SwToolkit::TSubscription<TransferEndToEndTest, const ModelToolkit::ITextModel::Event&> m_captionLog{
        facade.getStatusText(), *this, &TransferEndToEndTest::captionChanged};
    SwToolkit::TSubscription<TransferEndToEndTest, const ModelToolkit::ITextModel::Event&> m_statusLog{
        facade.getStatusLine(), *this, &TransferEndToEndTest::statusLineChanged};
};

} // namespace

// Connect, see the eight rows, transfer: the computer receives the plan's gases, the alarms and the
// conservatism, the button passes through writing and verifying, and a verified write says so.
TEST_F(TransferEndToEndTest, APlanIsWrittenAndVerified)
{
    connect();
    const ITransferFacade::Rows rows = facade.getTransferData().getValue();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0], (ITransferFacade::TransferData{"Mix1: Bottom 21/35", 1.4, "Primary"}));
    EXPECT_EQ(rows[1], (ITransferFacade::TransferData{"Mix2: Deco 50", 1.6, "Primary"}));
    EXPECT_EQ(rows[4], (ITransferFacade::TransferData{"Mix5: Device 18/45", 1.2, "Secondary"}));
    EXPECT_EQ(rows[7], (ITransferFacade::TransferData{"", 0.0, "Off"}));

    facade.getTransferCommand()();
    ASSERT_TRUE(runUntil([this] { return !popups.shown.empty(); }));
    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(popups.shown[0].type, Popup::INFORMATION);
    EXPECT_EQ(popups.shown[0].text, "Transfer completed successfully!");
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Writing data..."), captions.end());
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Verifying data..."), captions.end());
    EXPECT_EQ(text(facade.getStatusText()), "Transfer");
    EXPECT_TRUE(facade.getConnected().getValue());

    // The slots the computer left empty go back as unused air, so that it takes them.
    Bytes expected;
    const Bytes unused{0, 21, 0, 14, 0, 0};
    for (const Bytes& entry : {Bytes{1, 21, 35, 14, 0, 0}, Bytes{1, 50, 0, 16, 0, 0}, unused, unused,
                               Bytes{2, 18, 45, 12, 0, 0}, unused, unused, unused}) {
        expected.insert(expected.end(), entry.begin(), entry.end());
    }
    EXPECT_EQ(computer->mixtureBlock(), expected);
    EXPECT_EQ(computer->alarmPacket(9), (Bytes{9, 1, 0x11, 0xC6})) << "4550 cm";
    EXPECT_EQ(computer->alarmPacket(8), (Bytes{8, 1, 0, 61})) << "61 minutes";
    EXPECT_EQ(computer->tissuePacket(), (Bytes{0, 0, 2})) << "P0 at A0";
}

// A computer that reads back something else than it was given fails the transfer.
TEST_F(TransferEndToEndTest, AChangedReadBackFailsTheTransfer)
{
    connect();
    computer->injectFault(SimulatedDiveComputer::Fault::ChangedReadBack, SimulatedDiveComputer::ALWAYS);
    facade.getTransferCommand()();
    ASSERT_TRUE(runUntil([this] { return !popups.shown.empty(); }));
    computer->injectFault(SimulatedDiveComputer::Fault::None, 0);
    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(popups.shown[0].type, Popup::ERROR);
    EXPECT_EQ(popups.shown[0].text, "Transfer failed! Please try again.\n"
                                    "The dive computer holds other settings than were written.");
    EXPECT_FALSE(facade.getConnected().getValue());
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Verifying data..."), captions.end());
}

// The cable pulled during a transfer: the failure popup, then the page waits for a computer again and
// the searches find none, without further popups; the failure stays on the status line meanwhile.
TEST_F(TransferEndToEndTest, UnpluggingDuringATransferFailsItCleanly)
{
    connect();
    // The cable comes out as the last setting is sent: however late this thread looks, the host is
    // still writing then.
    computer->fallSilentAt(WRITE_TISSUE_SETTING);
    facade.getTransferCommand()();
    const Clock::time_point end = Clock::now() + std::chrono::seconds(20);
    while (computer->requestCount(WRITE_TISSUE_SETTING) == 0 && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The adapter's device node goes with it, as when a USB cable is pulled: the freed terminal's
    // number may soon serve another test's terminal, which the searches must not find. The line hangs
    // up; the computer's thread ends before the line is closed.
    TestSupport::ConfiguredPorts unplugged{
        {{7, "Halvex", "USB Serial Port", cable.slavePath() + "-unplugged"}}};
    computer.reset();
    cable.closeMaster();

    ASSERT_TRUE(runUntil([this] { return !popups.shown.empty(); }));
    EXPECT_EQ(popups.shown[0].type, Popup::ERROR);
    EXPECT_EQ(popups.shown[0].text,
              "Transfer failed! Please try again.\n"
              "Writing to the dive computer failed. It may hold part of the new settings.");
    EXPECT_FALSE(facade.getConnected().getValue());
    const std::size_t shownBefore = statusLines.size();
    const std::string noneFound =
        "Writing to the dive computer failed. It may hold part of the new settings.\n"
        "No device";
    ASSERT_TRUE(runUntil([&] {
        return std::find(statusLines.begin() + shownBefore, statusLines.end(), noneFound) !=
               statusLines.end();
    })) << (statusLines.empty() ? std::string() : statusLines.back());
    EXPECT_EQ(popups.shown.size(), 1u);
}

// Another computer on the cable by the time of the transfer, of a model the planner knows or of one it
// does not: the transfer fails saying that the connected computer is a model the planner cannot write
// to, as the log says, and nothing but the model query reaches that computer.
TEST_F(TransferEndToEndTest, AComputerOfAnotherModelIsSaidToBeOne)
{
    constexpr std::uint8_t MODEL_QUERY = 0x0F;
    const struct
    {
        const char* name;
        std::uint8_t modelId;
        const char* logged;
    } cases[] = {
        {"a model the planner knows", 15, "A dive computer of another model answered: Morvik"},
        {"a model the planner does not know", 30,
         "A dive computer of a model the planner does not know answered"},
    };
    device.start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        computer.reset();
        computer.emplace(cable);
        ASSERT_TRUE(runUntil([this] { return facade.getConnected().getValue(); }));
        popups.shown.clear();
        computer.reset();
        computer.emplace(cable, c.modelId);
        const Halvex::TestSupport::ErrorLogCapture log;
        facade.getTransferCommand()();
        ASSERT_TRUE(runUntil([this] { return !popups.shown.empty(); }));
        EXPECT_EQ(popups.shown[0].type, Popup::ERROR);
        EXPECT_EQ(popups.shown[0].text, "Transfer failed! Please try again.\n"
                                        "The connected dive computer is a model the planner cannot write "
                                        "to. Nothing was written.");
        EXPECT_FALSE(facade.getConnected().getValue());
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
        for (const SimulatedDiveComputer::Request& request : computer->requests()) {
            EXPECT_EQ(request.command, MODEL_QUERY);
        }
    }
}

// The computer holds a gas switched on at a ppO2 it does not take: the page shows it as held and not
// accepted, and a transfer that switches it off leaves the slot unused on the computer.
TEST_F(TransferEndToEndTest, AGasOutOfRangeOnTheComputerIsShownAndSwitchedOff)
{
    Bytes block = computer->mixtureBlock();
    const Bytes tooRich{1, 32, 0, 25, 0, 0}; // 2.5 bar
    std::copy(tooRich.begin(), tooRich.end(), block.begin() + 6 * 6);
    computer->setMixtureBlock(block);
    connect();
    EXPECT_EQ(facade.getTransferData().getValue()[6],
              (ITransferFacade::TransferData{"Mix7: Device 32", 2.5, "Not accepted"}));
    EXPECT_EQ(
        text(facade.getStatusLine()),
        "The dive computer holds Mix7 with values that cannot be transferred. A transfer switches it off.");

    facade.getTransferCommand()();
    ASSERT_TRUE(runUntil([this] { return !popups.shown.empty(); }));
    EXPECT_EQ(popups.shown[0].text, "Transfer completed successfully!");
    const Bytes written = computer->mixtureBlock();
    EXPECT_EQ(Bytes(written.begin() + 6 * 6, written.begin() + 7 * 6), (Bytes{0, 21, 0, 14, 0, 0}));
    EXPECT_EQ(Bytes(written.begin() + 4 * 6, written.begin() + 5 * 6), (Bytes{2, 18, 45, 12, 0, 0}));
}

// Closing while a search probes the maker's cable and nothing answers: the probe is woken, not waited
// out, and asks no more.
TEST(DeviceShutdownTest, AProbeUnderWayEndsWithTheDeviceObject)
{
    constexpr std::uint8_t MODEL_QUERY = 0x0F;
    TestSupport::FakeMainThread mainThread;
    TestSupport::PseudoTerminal cable;
    TestSupport::ConfiguredPorts ports{{{7, "Halvex", "USB Serial Port", cable.slavePath()}}};
    SimulatedTriona computer(cable);
    computer.fallSilentAt(MODEL_QUERY);
    auto device = std::make_unique<Device>(&DiveComputerConnection::open, 10);
    device->start();
    const Clock::time_point end = Clock::now() + std::chrono::seconds(60);
    while (computer.requestCount(MODEL_QUERY) == 0 && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(computer.requestCount(MODEL_QUERY), 1u);

    const Clock::time_point closing = Clock::now();
    device.reset();
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - closing).count(), 1000)
        << "a probe asks three times and waits half a second for each answer";
    EXPECT_LT(computer.requestCount(MODEL_QUERY), 3u);
    mainThread.discardPending();
}
