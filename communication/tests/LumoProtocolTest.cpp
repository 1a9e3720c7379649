/*
 * Exercises a protocol with a mirror of the device's memory, write access and profile streams
 * against a simulated computer, and checks the serial line settings beneath it. Requests pass from
 * the protocol through a loopback channel into the simulator, which records the frames it hears
 * and can be told to misbehave. Most checks therefore look at two things, the data delivered and
 * the frames it took. The last test leaves the simulator aside and opens a port on a
 * pseudo-terminal.
 */
#include "communication/LumoProtocol.h"
#include "communication/LumoPort.h"
#include "communication/TermiosSettings.h"
#include "testsupport/PseudoTerminal.h"
#include "testsupport/ScriptedChannel.h"
#include "testsupport/SimulatedLumo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <numeric>

using namespace Halvex;
using Halvex::Communication::LumoProtocol;
using Halvex::TestSupport::Bytes;
using Halvex::TestSupport::LumoLoopback;
using Halvex::TestSupport::ScriptedChannel;
using Halvex::TestSupport::SimulatedLumo;

namespace {

Bytes withCheck(Bytes bytesP)
{
    // The check byte is the XOR of all bytes before it: 09 A5 is followed by AC. The start value
    // is a byte, which keeps the running result one as well.
    bytesP.push_back(std::accumulate(bytesP.begin(), bytesP.end(), std::uint8_t(0),
                                     [](std::uint8_t a, std::uint8_t b) { return std::uint8_t(a ^ b); }));
    return bytesP;
}

Bytes counting(std::size_t sizeP)
{
    Bytes bytes(sizeP);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t(1));
    return bytes;
}

class LumoProtocolTest : public ::testing::Test
{
protected:
    // Picks the recorded frames by their first byte, the command, so that a test can count one
    // kind of request whatever else was sent in between.
    std::vector<Bytes> framesOf(std::uint8_t commandP) const
    {
        std::vector<Bytes> frames;
        for (const Bytes& f : m_computer.frames()) {
            if (f[0] == commandP) {
                frames.push_back(f);
            }
        }
        return frames;
    }

    // The order matters: the channel is built on the computer and the protocol on the channel, and
    // members are initialised in the order of their declaration.
    SimulatedLumo m_computer{12};
    LumoLoopback m_channel{m_computer};
    LumoProtocol m_protocol{m_channel, 8192, 5};
};

} // namespace

TEST_F(LumoProtocolTest, MemoryIsReadInAlignedBlocksThroughTheMirror)
{
    m_computer.setMemory(8160, counting(32));
    std::uint8_t byte = 0;
    // Blocks are 27 bytes long and start at multiples of 27, so address 36 fetches 27 to 53. The
    // next read, 40 to 50, lies inside it.
    ASSERT_TRUE(m_protocol.readFrom(&byte, 36, 1));
    EXPECT_EQ(byte, 12);
    EXPECT_EQ(m_computer.frames(), (std::vector<Bytes>{withCheck({0x05, 0x00, 27, 27})}));
    std::uint8_t bytes[11];
    ASSERT_TRUE(m_protocol.readFrom(bytes, 40, 11));
    EXPECT_EQ(m_computer.frames().size(), 1u) << "held since the first read";

    std::uint8_t tail[10] = {};
    // The block at 8181 would end past the memory of 8192 bytes, so the request moves back to 8192
    // - 27 = 8165, or 0x1FE5. Seven of the ten bytes exist; the last, tail[6], is address 8191 and
    // holds the 32 that ends the counted values set from 8160.
    ASSERT_TRUE(m_protocol.readFrom(tail, 8185, 10)) << "clipped to the memory's end";
    EXPECT_EQ(m_computer.frames().back(), withCheck({0x05, 0x1F, 0xE5, 27})) << "the last block, at 8165";
    EXPECT_EQ(tail[6], 32);
    EXPECT_EQ(m_protocol.held().ranges().back().first, 8165u);

    const std::size_t frames = m_computer.frames().size();
    EXPECT_FALSE(m_protocol.readFrom(bytes, 8192, 1));
    EXPECT_FALSE(m_protocol.readFrom(nullptr, 0, 1));
    EXPECT_EQ(m_computer.frames().size(), frames);
}

TEST_F(LumoProtocolTest, WritesAreEnabledOnceUntilARequestFails)
{
    const Bytes data = counting(60);
    ASSERT_TRUE(m_protocol.writeTo(100, data.data(), 60));
    EXPECT_EQ(framesOf(0x07).size(), 1u);
    const std::vector<Bytes> writes = framesOf(0x06);
    ASSERT_EQ(writes.size(), 3u);
    // Writes are cut from their own start address and not at block borders: 60 bytes from 100 go
    // as 27, 27 and 6. All three addresses are below 256, so comparing the low address byte is
    // enough.
    const unsigned addresses[] = {100, 127, 154};
    const unsigned counts[] = {27, 27, 6};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(writes[i][2], addresses[i]);
        EXPECT_EQ(writes[i][3], counts[i]);
    }
    EXPECT_EQ(m_computer.memory(100, 60), data);
    std::uint8_t back[60];
    const std::size_t frames = m_computer.frames().size();
    ASSERT_TRUE(m_protocol.readFrom(back, 100, 60));
    EXPECT_EQ(Bytes(back, back + 60), data);
    EXPECT_EQ(m_computer.frames().size(), frames) << "written bytes are held";

    // Five swallowed requests use up exactly the five attempts the protocol was given. Address 500
    // was neither read nor written before, so the read cannot be served from the mirror.
    m_computer.injectFault(SimulatedLumo::Fault::NoReply, 5);
    EXPECT_FALSE(m_protocol.readFrom(back, 500, 1));
    // These five are also the only reads so far, which shows that the writes before them fetched
    // nothing.
    EXPECT_EQ(framesOf(0x05).size(), 5u) << "five attempts";
    // A single byte is enough to make the protocol ask for write access a second time.
    ASSERT_TRUE(m_protocol.writeTo(2000, data.data(), 1));
    EXPECT_EQ(framesOf(0x07).size(), 2u) << "the failed request took the write access";
}

TEST_F(LumoProtocolTest, ProfilesArriveAsPacketStreams)
{
    // Packets carry at most 32 bytes, so 70 bytes leave a short last packet while 64 fill whole
    // ones. Both lengths have to be put together correctly.
    const Bytes seventy = counting(70);
    const Bytes sixtyFour = counting(64);
    m_computer.setProfiles({seventy, sixtyFour});
    std::uint8_t buffer[200] = {};
    int status = -1;
    ASSERT_EQ(m_protocol.readFirstProfile(buffer, sizeof buffer, status), 70u);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Bytes(buffer, buffer + 70), Bytes(seventy.rbegin(), seventy.rend())) << "last byte first";
    ASSERT_EQ(m_protocol.readNextProfile(buffer, sizeof buffer, status), 64u);
    EXPECT_EQ(m_protocol.readNextProfile(buffer, sizeof buffer, status), 0u);
    EXPECT_EQ(status, 0) << "an empty packet: no further profile";
    EXPECT_EQ(m_computer.frames().back(), (Bytes{0x09, 0xA5, 0xAC}));

    EXPECT_EQ(m_protocol.readFirstProfile(nullptr, 100, status), 0u);
    // The three requests made before are the three frames recorded.
    EXPECT_EQ(m_computer.frames().size(), 3u) << "nothing sent without a destination";
}

TEST_F(LumoProtocolTest, ABrokenStreamEndsWithItsCause)
{
    struct Case
    {
        const char* name;
        SimulatedLumo::Fault fault;
        unsigned capacity;
        int status;
    };
    // The stream fails with a status that tells the cause, and the return value is 0 even when
    // good packets came first. In the last case 70 bytes meet room for 40.
    const Case cases[] = {
        {"length 33", SimulatedLumo::Fault::LongPacket, 200, 4},
        {"check byte", SimulatedLumo::Fault::BadCheck, 200, 6},
        {"silence", SimulatedLumo::Fault::NoProfileReply, 200, 7},
        {"more than the destination holds", SimulatedLumo::Fault::None, 40, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new simulator for each case keeps an injected fault and the write position of a stream
        // from reaching the next one.
        SimulatedLumo computer(12);
        LumoLoopback channel(computer);
        LumoProtocol protocol(channel, 8192, 5);
        computer.setProfiles({counting(70)});
        computer.injectFault(c.fault);
        // Eight marker bytes behind the stated capacity reveal a packet copied too far.
        Bytes buffer(c.capacity + 8, 0xEE);
        int status = 0;
        EXPECT_EQ(protocol.readFirstProfile(buffer.data(), c.capacity, status), 0u);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(Bytes(buffer.end() - 8, buffer.end()), Bytes(8, 0xEE)) << "nothing past the capacity";
    }

    // A whole packet and then nothing: what came is the profile.
    ScriptedChannel channel;
    LumoProtocol protocol(channel, 8192, 5);
    Bytes packets = withCheck(Bytes{0x08, 32});
    // The data goes in between the length and the old check byte, which is then computed again
    // over the whole packet. Thirty-two equal bytes cancel out in an XOR, so it stays 0x08 ^ 0x20
    // = 0x28.
    packets.insert(packets.begin() + 2, 32, 0x11);
    packets.back() = withCheck(Bytes(packets.begin(), packets.end() - 1)).back();
    channel.answer(packets);
    std::uint8_t buffer[64];
    int status = -1;
    // Silence after a complete packet ends the profile with status 0, whereas silence in place of
    // the first reply is an error with status 7.
    EXPECT_EQ(protocol.readFirstProfile(buffer, sizeof buffer, status), 32u);
    EXPECT_EQ(status, 0);
}

TEST(LumoPortTest, TheLineRunsAt2400BaudWithOddParityAndWaitsOutTheGuardTime)
{
    // Parity is checked on a bare attribute structure because the pseudo-terminal below would not
    // keep it; there the speed is what can be seen.
    termios attributes{};
    Communication::TermiosSettings::makeRaw(attributes);
    ASSERT_TRUE(Communication::TermiosSettings::applyConfiguration(
        attributes, Communication::LumoPort::lineConfiguration()));
    EXPECT_EQ(attributes.c_cflag & (PARENB | PARODD | CSIZE | CSTOPB), tcflag_t(PARENB | PARODD | CS8));
    EXPECT_EQ(cfgetospeed(&attributes), speed_t(B2400));

    TestSupport::PseudoTerminal pty;
    TestSupport::ConfiguredPorts ports({{77, "Communications Port", "", pty.slavePath()}});
    Communication::LumoPort port(77);
    ASSERT_TRUE(port.isOpen());
    EXPECT_EQ(pty.slaveSpeed(), speed_t(B2400));
    using Clock = std::chrono::steady_clock;
    // The clock starts after the port has opened, so the whole guard time has to pass within the
    // write.
    const auto start = Clock::now();
    const unsigned char byte = 0x55;
    ASSERT_TRUE(port.write(&byte, 1));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(Communication::LumoPort::GUARD_TIME))
        << "no request right after the port opened";
}
