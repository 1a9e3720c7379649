/*
 * Runs port selection, the driver factory and whole sessions against simulated dive computers
 * behind pseudo-terminals. A ConfiguredPorts table gives each terminal's slave path a port number
 * and names, a simulator answers on the terminal, and a DiveComputer or a driver from
 * DiveComputerAbs::create is opened by port and model name. The checks compare port, name, error
 * and settings with what the simulator received. The service access text is set through a static
 * function and outlives a test, so tests that set it clear it again.
 */
#include "divecomputer/DiveComputer.h"
#include "divecomputer/CaughtException.h"
#include "divecomputer/PortSelection.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/PseudoTerminal.h"
#include "testsupport/SimulatedDiveComputer.h"
#include "testsupport/SimulatedLumo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

using namespace Halvex;
using Halvex::Communication::PortEntry;
using Halvex::TestSupport::Bytes;
using Halvex::TestSupport::ConfiguredPorts;
using Halvex::TestSupport::PseudoTerminal;
using Halvex::TestSupport::SimulatedDiveComputer;
using Halvex::TestSupport::SimulatedLumo;
using Halvex::TestSupport::SimulatedTriona;
using Mixture = DiveProfile::Mixture;
using AlarmData = DiveComputerAbs::AlarmData;
using TissueCalcSetting = DiveComputerAbs::TissueCalcSetting;

// The expected order 12, 7, 1 drops three entries for different reasons: 4 is Bluetooth, 9 carries
// the maker's name but is not the cable, and 3 cannot be opened. Port 12 counts as the cable
// although its words are split and cased differently, and it comes before 7 although the table
// lists it later.
TEST(PortSelectionTest, TheMakersCableComesFirstAndOtherPortsOfTheMakerOrBluetoothNever)
{
    PseudoTerminal cable;
    PseudoTerminal plain;
    PseudoTerminal bluetooth;
    PseudoTerminal otherMaker;
    PseudoTerminal secondCable;
    ConfiguredPorts ports({
        {7, "Halvex", "USB Serial Port", cable.slavePath()},
        {1, "Communications Port", "", plain.slavePath()},
        {4, "Generic", "BlueTooth Link", bluetooth.slavePath()},
        {9, "Halvex", "USB Serial Port v2", otherMaker.slavePath()},
        {3, "Modem", "", "/dev/no-such-device"}, // cannot be opened now
        {12, "HALVEX USB", "serial port", secondCable.slavePath()},
    });
    std::vector<int> ordered{99};
    getOrderedPorts(ordered);
    EXPECT_EQ(ordered, (std::vector<int>{12, 7, 1}));

    struct Case
    {
        int port;
        bool usable;
        bool maker;
    };
    // These two checks go by the listing, unlike the ordered search: port 3 is usable although its
    // device does not open, and port 9 is the maker's although the search leaves it out. Ports 5
    // and 0 are not in the table.
    const Case cases[] = {{7, true, true},  {1, true, false},  {4, false, false}, {9, true, true},
                          {3, true, false}, {5, false, false}, {0, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(isUsablePort(c.port), c.usable) << c.port;
        EXPECT_EQ(isMakerPort(c.port), c.maker) << c.port;
    }
}

// A catch-all that goes on with a failure code leaves a line saying what it caught.
TEST(CaughtExceptionTest, TheLogSaysWhatWasCaught)
{
    struct Case
    {
        std::function<void()> thrower;
        std::string line;
    };
    const Case cases[] = {
        {[] { throw std::runtime_error("readFrom(410, 120) failed"); },
         "Reading the dive log's headers threw: readFrom(410, 120) failed"},
        {[] { throw std::bad_alloc(); }, "Reading the dive log's headers threw: std::bad_alloc"},
        {[] { throw 7; }, "Reading the dive log's headers threw an exception that is no std::exception"},
    };
    for (const Case& c : cases) {
        const Halvex::TestSupport::ErrorLogCapture log;
        try {
            c.thrower();
        } catch (...) {
            // The call gets only the context text, so it has to look up the exception in flight by
            // itself; that works only while a handler is active.
            logCaughtException("Reading the dive log's headers");
        }
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    }
}

namespace {

constexpr int CABLE = 7;
constexpr int PLAIN = 1;
constexpr int BLUETOOTH = 4;

class DiveComputerTest : public ::testing::Test
{
protected:
    // Both terminals stand before m_ports because members are built in declaration order and the
    // table asks them for their slave paths.
    PseudoTerminal m_cablePty;
    PseudoTerminal m_plainPty;
    ConfiguredPorts m_ports{{{CABLE, "Halvex", "USB Serial Port", m_cablePty.slavePath()},
                             {PLAIN, "Communications Port", "", m_plainPty.slavePath()},
                             {BLUETOOTH, "Bluetooth Serial", "", "/dev/null"}}};
};

} // namespace

TEST_F(DiveComputerTest, TheFactoryBuildsOnlyWhatTheNameAndThePortAllow)
{
    SimulatedTriona onCable(m_cablePty);
    // A Triona answers on the plain port too, so the refusal there cannot come from a silent line;
    // the empty request list at the end shows that it came before anything was sent.
    SimulatedTriona onPlain(m_plainPty);
    struct Case
    {
        int port;
        const char* name;
        bool open;
        std::uint8_t error;
    };
    const Case cases[] = {
        {CABLE, "triona", true, DiveComputerAbs::NoError},
        {PLAIN, "Triona", false, DiveComputerAbs::ModelRefused}, // not on the maker's cable
        {CABLE, "Trion", false, DiveComputerAbs::ModelRefused},
        // Probing: found by the second creator; the failed echo-line query before it left its error.
        {CABLE, "", true, DiveComputerAbs::NoDevice},
        {BLUETOOTH, "Triona", false, DiveComputerAbs::InvalidArgument},
        {3, "Triona", false, DiveComputerAbs::InvalidArgument}, // not listed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.port << " " << c.name);
        DiveComputer computer(c.port, c.name);
        // The error alone does not tell whether a computer opened: the probing case is open and
        // still carries NoDevice. One that did not open can still be called; it reports port 0,
        // and getMixtures returns false.
        EXPECT_EQ(computer.isOpen(), c.open);
        EXPECT_EQ(computer.getError(), c.error);
        EXPECT_EQ(computer.getPort(), c.open ? unsigned(c.port) : 0u);
        EXPECT_STREQ(computer.getName(), c.open ? "Triona" : "");
        Mixture mixtures[DiveProfile::MIXTURES];
        EXPECT_EQ(computer.getMixtures(mixtures), c.open);
    }
    EXPECT_TRUE(onPlain.requests().empty()) << "the plain port was never spoken to";
}

TEST(ModelNameTest, TheServiceModelIsReachedOnlyByItsAccessText)
{
    EXPECT_EQ(DiveComputerAbs::mapModelName(nullptr), "");
    EXPECT_EQ(DiveComputerAbs::mapModelName(""), "") << "no access text configured: nothing opens it";
    EXPECT_EQ(DiveComputerAbs::mapModelName("Triona"), "Triona");
    DiveComputerAbs::setServiceModeAccess("open-the-service!!");
    EXPECT_EQ(DiveComputerAbs::mapModelName("open-the-service!!"), "Nandor");
    // The access text is compared with case, while the factory accepts "triona" for Triona. A text
    // that does not match goes through unchanged as a model name.
    EXPECT_EQ(DiveComputerAbs::mapModelName("OPEN-THE-SERVICE!!"), "OPEN-THE-SERVICE!!");
    DiveComputerAbs::setServiceModeAccess("");
    EXPECT_EQ(DiveComputerAbs::mapModelName("open-the-service!!"), "open-the-service!!");
}

TEST_F(DiveComputerTest, ASessionWritesTheSettingsAndReadsThemBack)
{
    SimulatedTriona computer(m_cablePty);
    // Port 0 asks for a search over the ordered ports. The maker's cable, 7, comes before the
    // plain port, 1, so the session lands on 7.
    DiveComputer diveComputer(0, "Triona");
    ASSERT_TRUE(diveComputer.isOpen());
    EXPECT_EQ(diveComputer.getPort(), unsigned(CABLE));
    EXPECT_STREQ(diveComputer.getName(), "Triona");

    Mixture mixtures[DiveProfile::MIXTURES] = {};
    for (Mixture& m : mixtures) {
        m = Mixture{0, 21, 0, 14, 56};
    }
    mixtures[0] = Mixture{1, 18, 45, 14, 570};
    mixtures[1] = Mixture{2, 50, 0, 16, 220};
    const AlarmData depth{1, 4000};
    const AlarmData time{0, 75};
    const TissueCalcSetting setting{-1, 2};
    ASSERT_TRUE(diveComputer.setTissueCalcSetting(setting));
    ASSERT_TRUE(diveComputer.setMixtures(mixtures));
    ASSERT_TRUE(diveComputer.setAlarmData(DiveProfile::AlarmRecord::MaxDepth, depth));
    ASSERT_TRUE(diveComputer.setAlarmData(DiveProfile::AlarmRecord::DiveTime, time));
    // 4000 is 0x0FA0 and travels high byte first.
    EXPECT_EQ(computer.alarmPacket(9), (Bytes{9, 1, 0x0F, 0xA0}));
    EXPECT_EQ(computer.tissuePacket(), (Bytes{0, 2, 1}));

    Mixture readMixtures[DiveProfile::MIXTURES] = {};
    AlarmData readDepth;
    AlarmData readTime;
    TissueCalcSetting readSetting;
    ASSERT_TRUE(diveComputer.getMixtures(readMixtures));
    ASSERT_TRUE(diveComputer.getAlarmData(DiveProfile::AlarmRecord::MaxDepth, readDepth));
    ASSERT_TRUE(diveComputer.getAlarmData(DiveProfile::AlarmRecord::DiveTime, readTime));
    ASSERT_TRUE(diveComputer.getTissueCalcSetting(readSetting));
    EXPECT_EQ(std::memcmp(readMixtures, mixtures, sizeof mixtures), 0);
    EXPECT_EQ(std::memcmp(&readDepth, &depth, sizeof depth), 0);
    EXPECT_EQ(std::memcmp(&readTime, &time, sizeof time), 0);
    EXPECT_EQ(std::memcmp(&readSetting, &setting, sizeof setting), 0);

    // A computer that stored something else shows in the byte-for-byte compare.
    computer.injectFault(SimulatedDiveComputer::Fault::ChangedReadBack);
    // The read still reports success with the changed data, so the return value alone does not
    // tell a caller that the settings were stored as sent.
    ASSERT_TRUE(diveComputer.getMixtures(readMixtures));
    EXPECT_NE(std::memcmp(readMixtures, mixtures, sizeof mixtures), 0);

    // An invalid value writes nothing.
    const std::size_t requests = computer.requests().size();
    // The bad value sits in slot 7 behind valid ones. The unchanged request count shows that the
    // whole set is checked before its first byte goes out, so the computer is not left with half a
    // set.
    mixtures[7].m_oxygen = 7;
    EXPECT_FALSE(diveComputer.setMixtures(mixtures));
    EXPECT_EQ(computer.requests().size(), requests);
}

TEST_F(DiveComputerTest, ASearchWithoutAnAnsweringComputerFindsNothing)
{
    SimulatedTriona computer(m_cablePty);
    computer.injectFault(SimulatedDiveComputer::Fault::BadChecksum, SimulatedDiveComputer::ALWAYS);
    DiveComputer diveComputer(0, "Triona");
    EXPECT_FALSE(diveComputer.isOpen());
    EXPECT_EQ(diveComputer.getError(), DiveComputerAbs::ModelRefused) << "the plain port was the last tried";
    EXPECT_EQ(diveComputer.getPort(), 0u);
    // A reply with a bad checksum is asked for again, three requests in all, before the port is
    // given up. A well-formed reply naming an unknown model is not repeated, as the count of 1 in
    // the next test shows.
    EXPECT_EQ(computer.requestCount(0x0F), 3u);
}

// A computer on the cable that answers with a model no driver knows: nothing opens, and the cause says a
// computer of an unknown model answered, whatever the ports tried after the cable say.
TEST_F(DiveComputerTest, ASearchThatMeetsAnUnknownModelSaysSo)
{
    SimulatedTriona computer(m_cablePty, 30);
    DiveComputer diveComputer(0, "Triona");
    EXPECT_FALSE(diveComputer.isOpen());
    // In the search above, the plain port's ModelRefused replaced the cable's error. UnknownModel
    // has to survive that same later refusal.
    EXPECT_EQ(diveComputer.getError(), DiveComputerAbs::UnknownModel);
    EXPECT_EQ(diveComputer.getPort(), 0u);
    EXPECT_EQ(computer.requestCount(0x0F), 1u);
}

// A computer of an unknown model on the cable, then one that opens on the plain port: the search finds
// the second, and the first one's cause no longer stands.
TEST_F(DiveComputerTest, AComputerFoundAfterAnUnknownModelCarriesNoCauseOfIt)
{
    SimulatedLumo unknown(99);
    TestSupport::LumoPtyPeer cable(m_cablePty, unknown);
    SimulatedLumo pelmo(1);
    TestSupport::LumoPtyPeer plain(m_plainPty, pelmo);
    DiveComputer diveComputer(0, "Pelmo");
    ASSERT_TRUE(diveComputer.isOpen());
    EXPECT_EQ(diveComputer.getPort(), unsigned(PLAIN));
    EXPECT_STREQ(diveComputer.getName(), "Pelmo");
    EXPECT_EQ(diveComputer.getError(), DiveComputerAbs::NoError);
}

// Each driver on a pseudo-terminal of its own: a pseudo-terminal keeps no parity bit, and the kernel
// refuses to set parity again on one whose other settings already match.
TEST(ModelFactoryTest, TheOlderFamilysServiceModelOpensOnlyWithItsAccessText)
{
    for (const bool access : {false, true}) {
        SCOPED_TRACE(access);
        PseudoTerminal pty;
        ConfiguredPorts ports({{PLAIN, "Communications Port", "", pty.slavePath()}});
        SimulatedLumo computer(13);
        TestSupport::LumoPtyPeer line(pty, computer);
        DiveComputerAbs::setServiceModeAccess("open-the-service!!");
        std::uint8_t error = 0;
        std::unique_ptr<DiveComputerAbs> driver(
            DiveComputerAbs::create(PLAIN, &error, access ? "open-the-service!!" : "Nandor"));
        // Cleared before the first check, so that the text does not reach later tests whatever the
        // checks say.
        DiveComputerAbs::setServiceModeAccess("");
        // One frame in both passes: the computer is asked for its model even when the name given
        // is Nandor itself, and the refusal comes after that contact.
        EXPECT_EQ(computer.frames().size(), 1u) << "the model byte was read";
        EXPECT_EQ(driver != nullptr, access);
        EXPECT_EQ(error, access ? DiveComputerAbs::NoError : DiveComputerAbs::ModelRefused);
        if (driver) {
            EXPECT_STREQ(driver->getName(), "Nandor");
        }
    }
}
