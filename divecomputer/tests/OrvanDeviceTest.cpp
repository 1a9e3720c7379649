/*
 * Runs OrvanDevice and its protocol classes against a simulated computer at the far end of a
 * pseudo terminal, so that requests cross a real serial port interface. The fixture maps two port
 * numbers to two terminals, and a test starts a simulator on one of them before it opens a device
 * there, because the constructor already sends the model query. What the device did is judged from
 * its results, the log and the simulator's count of requests. Two tests leave the device out and
 * drive the protocol directly, to show how faults and stray bytes are handled.
 */
#include "divecomputer/orvan/OrvanDevice.h"
#include "communication/Lumo2Port.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/PseudoTerminal.h"
#include "testsupport/SimulatedDiveComputer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

using namespace Halvex;
using Halvex::TestSupport::Bytes;
using Halvex::TestSupport::ConfiguredPorts;
using Halvex::TestSupport::ErrorLogCapture;
using Halvex::TestSupport::PseudoTerminal;
using Halvex::TestSupport::SimulatedDiveComputer;
using Halvex::TestSupport::SimulatedTriona;

namespace {

// Port numbers made up for the tests; the fixture ties them to the terminals, and the log shows
// this one as COM1200.
constexpr unsigned PORT = 1200;
constexpr unsigned OTHER_PORT = 1201;
constexpr std::uint8_t MODEL_QUERY = 0x0F;

// Compares whole lines, so the expected text must match a logged line from start to end.
bool logHas(const ErrorLogCapture& logP, const std::string& lineP)
{
    const auto lines = logP.lines();
    return std::find(lines.begin(), lines.end(), lineP) != lines.end();
}

// The maker's cable, and how many received bytes wait in its port.
class WatchedLumo2Port : public Communication::Lumo2Port
{
public:
    using Lumo2Port::Lumo2Port;

    // Waits until at least countP bytes wait; false after ten seconds.
    bool waitForWaiting(unsigned countP)
    {
        // A steady clock, so that a change of the system time can neither shorten nor stretch the
        // wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Looks at the count without reading, so the bytes are still in the port when the wait
        // ends.
        while (port().available() < countP) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

class OrvanDeviceTest : public ::testing::Test
{
protected:
    // Both terminals are declared before the port table, whose initializer asks them for their
    // paths; members are built in the order of declaration.
    PseudoTerminal m_pty;
    PseudoTerminal m_otherPty;
    ConfiguredPorts m_ports{
        {{static_cast<int>(PORT), "Halvex", "USB Serial Port", m_pty.slavePath()},
         {static_cast<int>(OTHER_PORT), "Halvex", "USB Serial Port", m_otherPty.slavePath()}}};
};

} // namespace

TEST_F(OrvanDeviceTest, TheModelQueryPicksTheModelDevice)
{
    struct Case
    {
        std::uint8_t modelId;
        bool silent;
        bool open;
        const char* name;
        const char* trace;
        std::uint8_t error;
    };
    // A computer that answers with a model no driver knows is told from none answering.
    const Case cases[] = {
        {21, false, true, "Triona", nullptr, DiveComputerAbs::NoError},
        {16, false, true, "Ardel2", nullptr, DiveComputerAbs::NoError},
        {13, false, false, "No device", "Unknown device 13found on COM1200", DiveComputerAbs::UnknownModel},
        {21, true, false, "No device", "Can not find Varrin device on COM1200", DiveComputerAbs::NoDevice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.modelId));
        // Built before the device and destroyed after it on every pass, so there is a computer to
        // answer the query made by the constructor.
        SimulatedTriona computer(m_pty, c.modelId);
        if (c.silent) {
            computer.injectFault(SimulatedDiveComputer::Fault::NoReply, SimulatedDiveComputer::ALWAYS);
        }
        ErrorLogCapture log;
        // The clock starts right before construction, as the guard time is spent inside the
        // constructor.
        const auto start = std::chrono::steady_clock::now();
        OrvanDevice device(PORT, false);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500))
            << "the first request waits out the guard time";
        EXPECT_EQ(device.isOpen(), c.open);
        EXPECT_STREQ(device.getName(), c.name);
        EXPECT_EQ(device.getError(), c.error);
        // A device that failed to open is not registered, although the object exists.
        EXPECT_EQ(OrvanDevice::openDevice(), c.open ? &device : nullptr);
        // Silence uses up all three attempts, while an answer with an unknown model is a valid
        // reply and is not asked for again.
        EXPECT_EQ(computer.requestCount(MODEL_QUERY), c.silent ? 3u : 1u);
        if (c.trace) {
            EXPECT_TRUE(logHas(log, c.trace)) << log.text();
        }
    }
    // Each device of the loop has gone out of scope, and its destructor must have cleared the
    // registration.
    EXPECT_EQ(OrvanDevice::openDevice(), nullptr);
    std::uint8_t byte = 0;
    EXPECT_FALSE(OrvanDevice::readCallback(0, &byte, 1)) << "no device open";
}

TEST_F(OrvanDeviceTest, OnlyOneDeviceIsOpenAtATime)
{
    SimulatedTriona first(m_pty);
    SimulatedTriona second(m_otherPty);
    auto open = std::make_unique<OrvanDevice>(PORT, false);
    ASSERT_TRUE(open->isOpen());
    {
        // The refusal sets no error, so isOpen() is the only sign of it that the caller gets.
        OrvanDevice another(OTHER_PORT, false);
        EXPECT_FALSE(another.isOpen());
        EXPECT_EQ(another.getError(), DiveComputerAbs::NoError);
        EXPECT_TRUE(second.requests().empty()) << "the second device never asks";
    }
    EXPECT_EQ(OrvanDevice::openDevice(), open.get()) << "the first keeps working";
    // Destroying the first device frees the place, so a device on the other port can open now.
    open.reset();
    OrvanDevice next(OTHER_PORT, false);
    EXPECT_TRUE(next.isOpen());
}

TEST_F(OrvanDeviceTest, MemoryIsReadThroughTheImageUntilTheHistoryIsReset)
{
    SimulatedTriona computer(m_pty);
    computer.setMemory(OrvanDevice::SERIAL_NUMBER_AT, {0x78, 0x56, 0x34, 0x12});
    OrvanDevice device(PORT, false);
    ASSERT_TRUE(device.isOpen());

    DiveComputerAbs::DeviceInfo info;
    ASSERT_TRUE(device.getDeviceInfo(info));
    EXPECT_EQ(info.m_model, 21);
    EXPECT_EQ(info.m_identification[2], 3);
    EXPECT_EQ(info.m_serialNumber, 0x12345678u);

    DiveComputerAbs::PersonalInfo text;
    // Longer than the field: 39 characters are kept, which with the terminating zero makes forty
    // bytes.
    text.set("A diver whose name is longer than the forty characters");
    ASSERT_TRUE(device.setPersonalInfo(text));
    EXPECT_EQ(computer.memory(OrvanDevice::PERSONAL_INFO_AT, 5), (Bytes{'A', ' ', 'd', 'i', 'v'}));
    // Counted after the write and before the read, so an equal count shows that the read caused no
    // traffic.
    const std::size_t requests = computer.requests().size();
    DiveComputerAbs::PersonalInfo back;
    ASSERT_TRUE(device.getPersonalInfo(back));
    EXPECT_EQ(std::string(back.c_str()), std::string(text.c_str()));
    EXPECT_EQ(std::string(back.c_str()).size(), 39u);
    EXPECT_EQ(computer.requests().size(), requests) << "written bytes are read from the image";

    ASSERT_TRUE(device.resetHistory());
    ASSERT_TRUE(device.getPersonalInfo(back));
    // The one extra request allows for the reset itself; anything beyond it must come from reading
    // the text again.
    EXPECT_GT(computer.requests().size(), requests + 1) << "after a reset the device is asked again";

    ErrorLogCapture log;
    unsigned char buffer[16];
    // 32760 + 16 = 32776 lies past the 32768 bytes of memory, and the log names both ends of the
    // range.
    EXPECT_FALSE(device.readMemory(buffer, 32760, 16));
    EXPECT_EQ(device.getError(), DiveComputerAbs::InvalidArgument);
    EXPECT_TRUE(logHas(log, "Invalid range: [32760, 32776]")) << log.text();
    EXPECT_FALSE(device.writeMemory(0, nullptr, 1));
    EXPECT_EQ(device.getError(), DiveComputerAbs::InvalidArgument);

    // The dive-log readers' road: through the open device, and a failure thrown at them.
    std::uint8_t serial[4] = {};
    EXPECT_TRUE(OrvanDevice::readCallback(OrvanDevice::SERIAL_NUMBER_AT, serial, 4));
    EXPECT_EQ(serial[3], 0x12);
    // The fault is permanent, so the protocol's retries cannot hide it.
    computer.injectFault(SimulatedDiveComputer::Fault::BadChecksum, SimulatedDiveComputer::ALWAYS);
    try {
        // The address must not be in the image yet, or the read would be answered without using
        // the faulty line. A failed read throws here, whereas the call without an open device
        // returned false.
        OrvanDevice::readCallback(1000, serial, 4);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "readFrom(1000, 4failed");
    }
    EXPECT_EQ(device.getError(), DiveComputerAbs::CommunicationFailed);

    EXPECT_TRUE(device.sleep()) << "a computer that goes to sleep need not answer";
    // The bad checksums are still switched on, so all three attempts fail, and sleep() reports
    // success nevertheless.
    EXPECT_EQ(computer.requestCount(OrvanDevice::Sleep), 3u);
}

// Each fault the computer can show once, and whether the protocol's retries get over it, on the
// maker's cable.
class CspFaultTest
    : public OrvanDeviceTest,
      public ::testing::WithParamInterface<std::tuple<SimulatedDiveComputer::Fault, unsigned, bool>>
{};

TEST_P(CspFaultTest, RetriesGetOverAFaultOrFailAfterTheLastAttempt)
{
    const auto [fault, times, succeeds] = GetParam();
    SimulatedTriona computer(m_pty);
    Communication::Lumo2Port channel(PORT);
    // The last argument is the number of attempts, which the request counts below depend on.
    Communication::CachingCspProtocol protocol(channel, 32768, 120, true, false, 3);
    protocol.setTimeout(300);
    // The protocol is given the address of this counter, which therefore has to live as long as
    // commands are sent.
    std::uint32_t failures = 0;
    protocol.setErrorCounter(&failures);

    computer.injectFault(fault, times);
    std::uint8_t model[4] = {};
    EXPECT_EQ(protocol.command(MODEL_QUERY, nullptr, 0, model, 4), succeeds);
    // A fault shown once costs one failed attempt, so the second request succeeds: 2 requests and
    // 1 failure. A permanent one gives 3 of each.
    EXPECT_EQ(computer.requestCount(MODEL_QUERY), succeeds ? 2u : 3u);
    EXPECT_EQ(failures, succeeds ? 1u : 3u);
    if (succeeds) {
        EXPECT_EQ(model[0], SimulatedTriona::MODEL_ID);
    }
}

using Fault = SimulatedDiveComputer::Fault;
// Each tuple holds the fault, how often it is shown and whether the command must succeed. A bad
// checksum and a partial body appear both ways, once and permanently, to show both sides of the
// retry limit.
INSTANTIATE_TEST_SUITE_P(
    Faults, CspFaultTest,
    ::testing::Values(
        std::make_tuple(Fault::NoReply, 1u, true), std::make_tuple(Fault::WrongCommand, 1u, true),
        std::make_tuple(Fault::BadChecksum, 1u, true), std::make_tuple(Fault::OversizedLength, 1u, true),
        std::make_tuple(Fault::PartialBody, 1u, true), std::make_tuple(Fault::StaleByteBefore, 1u, true),
        std::make_tuple(Fault::BadChecksum, SimulatedDiveComputer::ALWAYS, false),
        std::make_tuple(Fault::PartialBody, SimulatedDiveComputer::ALWAYS, false)));

TEST_F(OrvanDeviceTest, AStrayByteWaitingBeforeARequestIsDrained)
{
    SimulatedTriona computer(m_pty);
    WatchedLumo2Port channel(PORT);
    Communication::CspProtocol protocol(channel, 120, true, false, 3);
    std::uint32_t failures = 0;
    protocol.setErrorCounter(&failures);
    computer.send({0xA5, 0x5A});
    // Without this wait the bytes could arrive after the draining and be taken for the start of
    // the reply.
    ASSERT_TRUE(channel.waitForWaiting(2));
    std::uint8_t model[4] = {};
    EXPECT_TRUE(protocol.command(MODEL_QUERY, nullptr, 0, model, 4));
    // No failure is counted, so the bytes were removed before the request and not overcome by a
    // retry, as happens with a stale byte that comes just ahead of the reply.
    EXPECT_EQ(failures, 0u);
    EXPECT_EQ(model[0], SimulatedTriona::MODEL_ID);
}
