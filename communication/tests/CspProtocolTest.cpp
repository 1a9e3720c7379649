/*
 * Checks the framing, retries, memory transfers and caching of a request and reply protocol
 * against a scripted channel, so that the bytes on the line can be compared exactly. A test first
 * queues replies with answer, then makes the call, then looks at writes to see what was sent.
 * Queued answers outlast the draining that comes before a request, while bytes given with arrive
 * are waiting at once and count as stale input to the next request. The helpers build the expected
 * frames: command, two length bytes with the high one first, payload, and an XOR check byte.
 */
#include "communication/CspProtocol.h"
#include "testsupport/ScriptedChannel.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace Halvex::Communication;
using Halvex::TestSupport::Bytes;
using Halvex::TestSupport::cspFrame;
using Halvex::TestSupport::ScriptedChannel;

namespace {

class Progress : public Halvex::SwToolkit::IObserver<int>
{
public:
    void notify(int percentP) override { values.push_back(percentP); }
    std::vector<int> values;
};

Bytes sequence(std::size_t sizeP, std::uint8_t firstP = 0)
{
    Bytes bytes(sizeP);
    // The counter is a byte and wraps, so in a sequence of 300 the value 255 is followed by 0.
    // Data that starts at its own address modulo 256 therefore shows by its value where it came
    // from.
    std::iota(bytes.begin(), bytes.end(), firstP);
    return bytes;
}

Bytes joined(Bytes aP, const Bytes& bP)
{
    aP.insert(aP.end(), bP.begin(), bP.end());
    return aP;
}

// A memory read's reply: the echoed parameters, then the data.
Bytes readReply(std::uint8_t commandP, const Bytes& parametersP, const Bytes& dataP)
{
    return cspFrame(commandP, joined(parametersP, dataP));
}

} // namespace

TEST(CspProtocolTest, RequestFramesCarryLengthPayloadAndChecksum)
{
    ScriptedChannel channel;
    CspProtocol withHeader(channel, 120, true, false, 1);
    ScriptedChannel channel2;
    // The fourth argument decides whether the command enters the checksum. For the empty request
    // 0x0B the check byte is 0x0B with it and 0x00 without it.
    CspProtocol withoutHeader(channel2, 120, true, true, 1);

    channel.answer(cspFrame(0x0B, {}));
    EXPECT_TRUE(withHeader.command(0x0B, nullptr, 0));
    channel2.answer(cspFrame(0x0B, {}, 3));
    EXPECT_TRUE(withoutHeader.command(0x0B, nullptr, 0));
    const Bytes payload{0x01, 0x02, 0x04};
    channel.answer(cspFrame(0x34, {0xAA, 0xBB}));
    Bytes reply(2);
    EXPECT_TRUE(withHeader.command(0x34, payload.data(), 3, reply.data(), 2));

    EXPECT_EQ(channel.writes()[0], (Bytes{0x0B, 0x00, 0x00, 0x0B})) << "an empty request sums to its command";
    EXPECT_EQ(channel2.writes()[0], (Bytes{0x0B, 0x00, 0x00, 0x00}));
    // The check byte is written out as its parts: command 0x34, length 0x03, and 0x01 ^ 0x02 ^
    // 0x04 = 0x07 for the payload.
    EXPECT_EQ(channel.writes()[1], (Bytes{0x34, 0x00, 0x03, 0x01, 0x02, 0x04, 0x34 ^ 0x03 ^ 0x07}));
    EXPECT_EQ(reply, (Bytes{0xAA, 0xBB}));

    const Bytes tooLong(509, 0);
    // The limit holds in both directions: 509 bytes are refused as a payload and, in the next
    // call, as a wanted reply.
    EXPECT_FALSE(withHeader.command(0x31, tooLong.data(), 509));
    EXPECT_FALSE(withHeader.command(0x30, nullptr, 0, reply.data(), 509));
    EXPECT_EQ(channel.writes().size(), 2u) << "refused without touching the line";
}

TEST(CspProtocolTest, EveryBrokenReplyFailsTheAttemptAndIsRetried)
{
    const Bytes good = cspFrame(0x30, {1, 2, 3, 4});
    Bytes badChecksum = good;
    badChecksum.back() ^= 0x40;
    Bytes longest = cspFrame(0x30, Bytes(507, 9));
    Bytes tooLong = longest;
    // 507 is 0x01FB, so changing the low length byte to 0xFC makes 0x01FC, one more than the data
    // the frame carries.
    tooLong[2] = 0xFC; // announces 508
    struct Case
    {
        const char* name;
        Bytes reply;
        bool accepted;
    };
    // A reply may be longer than the caller wants, as the one with 507 bytes shows, but not
    // shorter: three bytes for a wanted four fail although the frame itself is valid. The short
    // body lacks the check byte and the last data byte; the header case stops after the first
    // length byte.
    const Case cases[] = {
        {"good", good, true},
        {"longest reply", longest, true},
        {"another command", cspFrame(0x31, {1, 2, 3, 4}), false},
        {"bad checksum", badChecksum, false},
        {"length past the frame", tooLong, false},
        {"short body", Bytes(good.begin(), good.end() - 2), false},
        {"fewer bytes than wanted", cspFrame(0x30, {1, 2, 3}), false},
        {"header only", Bytes(good.begin(), good.begin() + 2), false},
        {"silence", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedChannel channel;
        CspProtocol protocol(channel, 120, true, false, 3);
        std::uint32_t failures = 0;
        protocol.setErrorCounter(&failures);
        // One reply for each of the three attempts allowed. An accepted reply uses up just the
        // first, which the single write confirms.
        for (int i = 0; i < 3; ++i) {
            channel.answer(c.reply);
        }
        Bytes out(4, 0);
        EXPECT_EQ(protocol.command(0x30, nullptr, 0, out.data(), 4), c.accepted);
        EXPECT_EQ(channel.writes().size(), c.accepted ? 1u : 3u);
        EXPECT_EQ(failures, c.accepted ? 0u : 3u);
        if (c.accepted) {
            // The data starts behind the command and the two length bytes, at offset 3. Of the
            // longest reply the first four bytes are delivered.
            EXPECT_EQ(out, Bytes(c.reply.begin() + 3, c.reply.begin() + 7));
        }
    }
}

TEST(CspProtocolTest, StaleInputIsDrainedBeforeARequestAndABadReplyIsRetried)
{
    ScriptedChannel channel;
    CspProtocol protocol(channel, 120, true, false, 3);
    std::uint32_t failures = 0;
    protocol.setErrorCounter(&failures);
    channel.arrive(Bytes(600, 0x55)); // more than one drain read
    channel.answer(cspFrame(0x0F, {21, 0, 0, 0}));
    Bytes model(4);
    EXPECT_TRUE(protocol.command(0x0F, nullptr, 0, model.data(), 4));
    EXPECT_EQ(model[0], 21);
    // Drained bytes are not an error: the counter moves for a failed attempt, not for stale input.
    EXPECT_EQ(failures, 0u);

    // A bad reply the first time: its leftovers are drained before the second attempt.
    Bytes bad = cspFrame(0x0F, {21, 0, 0, 0});
    bad.back() ^= 1;
    // The extra byte lies behind the complete bad frame. Were it still there at the second
    // attempt, the good reply would be read one byte out of step.
    bad.push_back(0x77);
    channel.answer(bad);
    channel.answer(cspFrame(0x0F, {22, 0, 0, 0}));
    EXPECT_TRUE(protocol.command(0x0F, nullptr, 0, model.data(), 4));
    EXPECT_EQ(model[0], 22);
    EXPECT_EQ(failures, 1u);
}

TEST(CspProtocolTest, MemoryTransfersAreCutIntoPacketsAndSplitAt64KiB)
{
    ScriptedChannel channel;
    CspProtocol protocol(channel, 120, true, false, 1);
    const Bytes data = sequence(10, 0xD0);
    channel.answer(cspFrame(0x06, {0xFF, 0xFB, 5}));
    channel.answer(cspFrame(0x16, {0x00, 0x01, 0x00, 0x00, 5}));
    // Ten bytes from 0xFFFB cross the 64 KiB boundary after five, at 0xFFFB + 5 = 0x10000. The
    // first part goes out as command 0x06 with a two-byte address, the second as 0x16 with a
    // four-byte one, although all ten would fit into one packet of 120.
    ASSERT_TRUE(protocol.writeTo(0xFFFB, data.data(), 10));
    ASSERT_EQ(channel.writes().size(), 2u);
    EXPECT_EQ(channel.writes()[0],
              cspFrame(0x06, joined({0xFF, 0xFB, 5}, Bytes(data.begin(), data.begin() + 5))));
    EXPECT_EQ(channel.writes()[1],
              cspFrame(0x16, joined({0x00, 0x01, 0x00, 0x00, 5}, Bytes(data.begin() + 5, data.end()))));

    ScriptedChannel readChannel;
    CspProtocol reader(readChannel, 120, true, false, 1);
    Progress progress;
    reader.setReadProgressObserver(&progress);
    const Bytes memory = sequence(300);
    readChannel.answer(readReply(0x05, {0x01, 0x00, 120}, Bytes(memory.begin(), memory.begin() + 120)));
    readChannel.answer(readReply(0x05, {0x01, 0x78, 120}, Bytes(memory.begin() + 120, memory.begin() + 240)));
    readChannel.answer(readReply(0x05, {0x01, 0xF0, 60}, Bytes(memory.begin() + 240, memory.end())));
    Bytes out(300);
    // 300 bytes are read as 120, 120 and 60, from 0x100, 0x178 and 0x1F0.
    ASSERT_TRUE(reader.readFrom(out.data(), 0x100, 300));
    EXPECT_EQ(out, memory);
    ASSERT_EQ(readChannel.writes().size(), 3u);
    EXPECT_EQ(readChannel.writes()[2], cspFrame(0x05, {0x01, 0xF0, 60}));
    // Progress is told between packets: 120 of 300 is 40 percent and 240 is 80. No 100 follows the
    // last packet.
    EXPECT_EQ(progress.values, (std::vector<int>{40, 80}));
}

TEST(CspProtocolTest, AddressBytesFollowTheConfiguredOrder)
{
    ScriptedChannel channel;
    CspProtocol protocol(channel, 120, false, false, 1);
    Bytes out(1);
    channel.answer(readReply(0x05, {0x34, 0x12, 1}, {7}));
    // With the low byte first, the four-byte address still sends its upper half before its lower
    // one: 0x01023456 becomes 02 01 for 0x0102 and 56 34 for 0x3456.
    channel.answer(readReply(0x15, {0x02, 0x01, 0x56, 0x34, 1}, {8}));
    ASSERT_TRUE(protocol.readFrom(out.data(), 0x1234, 1));
    ASSERT_TRUE(protocol.readFrom(out.data(), 0x01023456, 1));
    EXPECT_EQ(out[0], 8);
    EXPECT_EQ(channel.writes()[0], cspFrame(0x05, {0x34, 0x12, 1}));
    EXPECT_EQ(channel.writes()[1], cspFrame(0x15, {0x02, 0x01, 0x56, 0x34, 1}));
}

TEST(CspProtocolTest, CacheAsksOnlyForBlocksItDoesNotHold)
{
    ScriptedChannel channel;
    CachingCspProtocol protocol(channel, 32768, 120, true, false, 1);
    const Bytes block = sequence(120, 120);
    channel.answer(readReply(0x05, {0x00, 120, 120}, block));
    std::uint8_t byte = 0;
    // Address 130 lies in the block from 120 to 239, which is fetched whole. Its bytes equal their
    // addresses, hence the expected value 130.
    ASSERT_TRUE(protocol.readFrom(&byte, 130, 1));
    EXPECT_EQ(byte, 130);
    Bytes range(76);
    ASSERT_TRUE(protocol.readFrom(range.data(), 125, 76)); // 125 to 200, held
    EXPECT_EQ(range, Bytes(block.begin() + 5, block.begin() + 81));
    EXPECT_EQ(channel.writes().size(), 1u);

    // Cut at the end of the image; the last block ends there.
    channel.answer(readReply(0x05, {0x7F, 0x88, 120}, sequence(120)));
    Bytes tail(100, 0xEE);
    // The call succeeds although eight of the 100 bytes asked for exist; the caller's buffer stays
    // as it was behind them.
    ASSERT_TRUE(protocol.readFrom(tail.data(), 32760, 100));
    EXPECT_EQ(channel.writes().back(), cspFrame(0x05, {0x7F, 0x88, 120}));
    EXPECT_EQ(Bytes(tail.begin(), tail.begin() + 8), sequence(8, 112));
    EXPECT_EQ(tail[8], 0xEE) << "only the part inside the image is copied";

    // Writes go to the device and the image; a read of them needs no traffic.
    const Bytes text = sequence(40, 65);
    channel.answer(cspFrame(0x06, {0x01, 0x5E, 40}));
    // Nothing around address 350 (0x015E) was read before, so the later read without traffic shows
    // that the written bytes themselves count as held, without their whole block.
    ASSERT_TRUE(protocol.writeTo(350, text.data(), 40));
    Bytes back(40);
    const std::size_t before = channel.writes().size();
    ASSERT_TRUE(protocol.readFrom(back.data(), 350, 40));
    EXPECT_EQ(back, text);
    EXPECT_EQ(channel.writes().size(), before);

    EXPECT_FALSE(protocol.writeTo(32768, text.data(), 1));
    EXPECT_FALSE(protocol.readFrom(back.data(), 40000, 1));
    EXPECT_EQ(channel.writes().size(), before) << "outside the image nothing is sent";

    protocol.clearCache();
    channel.answer(readReply(0x05, {0x00, 120, 120}, block));
    ASSERT_TRUE(protocol.readFrom(&byte, 130, 1));
    EXPECT_EQ(channel.writes().size(), before + 1) << "a cleared cache asks again";
}

TEST(CspProtocolTest, RawPacketsAreSentOnceAndReceivedOnlyWhole)
{
    ScriptedChannel channel;
    CspProtocol protocol(channel, 120, true, false, 3);
    const Bytes data{1, 2, 3};
    // No reply is queued: a raw write succeeds without one, unlike a command.
    EXPECT_TRUE(protocol.write(data.data(), 3));
    EXPECT_EQ(channel.writes().back(), cspFrame(0xF3, data));

    // The packet has to arrive by itself, as a raw read sends no request that could release a
    // queued answer.
    channel.arrive(cspFrame(0xF3, {9, 8}));
    Bytes in(2);
    EXPECT_EQ(protocol.read(in.data(), 2, 100), 2u);
    EXPECT_EQ(in, (Bytes{9, 8}));
    // A whole, correct frame with another command than 0xF3 does not count as a raw packet, and
    // the read reports no bytes.
    channel.arrive(cspFrame(0xF2, {9, 8}));
    EXPECT_EQ(protocol.read(in.data(), 2, 100), 0u);
    EXPECT_EQ(protocol.read(in.data(), 0, 100), 0u);
    EXPECT_EQ(protocol.read(nullptr, 2, 100), 0u);
}
