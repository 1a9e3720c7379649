/*
 * Plays an older dive computer over a protocol in which the command byte decides how long a frame
 * is. hear() collects bytes, cuts and checks frames, records them and joins the answers, which
 * answer() makes from the memory image and profileStream() from the stored dives. Write enabling
 * and the position among the dives carry over from one request to the next. The private methods
 * count on hear() holding m_lock, and LumoPtyPeer only passes bytes between the terminal and a
 * computer it does not own.
 */
#include "testsupport/SimulatedLumo.h"

#include <algorithm>

namespace Halvex::TestSupport {

namespace {

constexpr std::uint8_t READ_BLOCK = 0x05;
constexpr std::uint8_t WRITE_BLOCK = 0x06;
constexpr std::uint8_t WRITE_ENABLE = 0x07;
constexpr std::uint8_t FIRST_PROFILE = 0x08;
constexpr std::uint8_t NEXT_PROFILE = 0x09;
constexpr std::uint8_t SLEEP = 0x0B;
constexpr std::size_t BLOCK = 27;

std::uint8_t xorOf(const Bytes& bytesP, std::size_t countP)
{
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < countP; ++i) {
        sum ^= bytesP[i];
    }
    return sum;
}

Bytes withCheck(Bytes bytesP)
{
    bytesP.push_back(xorOf(bytesP, bytesP.size()));
    return bytesP;
}

// The size of a frame by its first bytes; 0 while it cannot be told yet.
std::size_t frameSize(const Bytes& inputP)
{
    switch (inputP[0]) {
    case READ_BLOCK:
        return 5;
    case WRITE_BLOCK:
        // Command, two address bytes, count, data and check byte: a count of 27 makes 32 bytes.
        // Below four bytes the count has not arrived.
        return inputP.size() < 4 ? 0 : 5 + inputP[3];
    default:
        return 3;
    }
}

} // namespace

SimulatedLumo::SimulatedLumo(std::uint8_t modelByteP) : m_memory(MEMORY_SIZE, 0)
{
    m_memory[36] = modelByteP;
}

Bytes LumoDive::bytes() const
{
    Bytes b = head;
    // The default head has 14 bytes, so two zeros are added; with an empty stream the dive is 16 +
    // 1 + 4 = 21 bytes.
    b.resize(START, 0);
    b.insert(b.end(), stream.begin(), stream.end());
    b.push_back(0x80);
    b.insert(b.end(), endValues.begin(), endValues.end());
    return b;
}

void SimulatedLumo::setMemory(std::size_t addressP, const Bytes& bytesP)
{
    std::lock_guard lock(m_lock);
    std::copy(bytesP.begin(), bytesP.end(), m_memory.begin() + static_cast<std::ptrdiff_t>(addressP));
}

Bytes SimulatedLumo::memory(std::size_t addressP, std::size_t sizeP) const
{
    std::lock_guard lock(m_lock);
    const auto begin = m_memory.begin() + static_cast<std::ptrdiff_t>(addressP);
    return Bytes(begin, begin + static_cast<std::ptrdiff_t>(sizeP));
}

void SimulatedLumo::setProfiles(std::vector<Bytes> profilesP)
{
    std::lock_guard lock(m_lock);
    m_profiles = std::move(profilesP);
}

void SimulatedLumo::injectFault(Fault faultP, unsigned timesP)
{
    std::lock_guard lock(m_lock);
    m_fault = faultP;
    m_faultTimes = timesP;
}

std::vector<Bytes> SimulatedLumo::frames() const
{
    std::lock_guard lock(m_lock);
    return m_frames;
}

bool SimulatedLumo::takeFault(Fault faultP)
{
    // A count is used up only where the matching fault is asked for, so a pending fault waits
    // through replies it does not concern.
    if (m_fault != faultP || m_faultTimes == 0) {
        return false;
    }
    --m_faultTimes;
    return true;
}

Bytes SimulatedLumo::hear(const Bytes& bytesP)
{
    std::lock_guard lock(m_lock);
    m_input.insert(m_input.end(), bytesP.begin(), bytesP.end());
    Bytes out;
    while (!m_input.empty()) {
        const std::size_t size = frameSize(m_input);
        if (size == 0 || m_input.size() < size) {
            break;
        }
        const Bytes frame(m_input.begin(), m_input.begin() + static_cast<std::ptrdiff_t>(size));
        m_input.erase(m_input.begin(), m_input.begin() + static_cast<std::ptrdiff_t>(size));
        if (xorOf(frame, size - 1) != frame.back()) {
            // With the check failed, the frame's size is in doubt as well, so the bytes after it
            // go too.
            m_input.clear();
            break;
        }
        m_frames.push_back(frame);
        const Bytes reply = answer(frame);
        out.insert(out.end(), reply.begin(), reply.end());
    }
    return out;
}

Bytes SimulatedLumo::answer(const Bytes& frameP)
{
    const std::uint8_t command = frameP[0];
    if (command == FIRST_PROFILE || command == NEXT_PROFILE) {
        return profileStream(command);
    }
    // Comes before the command is carried out, so a write that meets this fault is not stored; one
    // that meets BadCheck below is.
    if (takeFault(Fault::NoReply)) {
        return {};
    }
    Bytes reply;
    switch (command) {
    case READ_BLOCK: {
        const std::size_t address = (std::size_t(frameP[1]) << 8) | frameP[2];
        // A read is exactly 27 bytes, so the last valid address is 8192 - 27 = 8165.
        if (frameP[3] != BLOCK || address + BLOCK > MEMORY_SIZE) {
            return {};
        }
        reply = {READ_BLOCK, frameP[1], frameP[2], frameP[3]};
        reply.insert(reply.end(), m_memory.begin() + static_cast<std::ptrdiff_t>(address),
                     m_memory.begin() + static_cast<std::ptrdiff_t>(address + BLOCK));
        break;
    }
    case WRITE_BLOCK: {
        const std::size_t address = (std::size_t(frameP[1]) << 8) | frameP[2];
        const std::size_t count = frameP[3];
        if (!m_writeEnabled || count > BLOCK || address + count > MEMORY_SIZE) {
            return {};
        }
        std::copy(frameP.begin() + 4, frameP.begin() + 4 + static_cast<std::ptrdiff_t>(count),
                  m_memory.begin() + static_cast<std::ptrdiff_t>(address));
        reply = {WRITE_BLOCK, frameP[1], frameP[2], frameP[3]};
        break;
    }
    case WRITE_ENABLE:
        // Stays set from here on; SLEEP needs it as well as writes.
        m_writeEnabled = true;
        reply = {WRITE_ENABLE, frameP[1]};
        break;
    case SLEEP:
        if (!m_writeEnabled) {
            return {};
        }
        reply = {SLEEP, frameP[1]};
        break;
    default:
        return {};
    }
    reply = withCheck(reply);
    if (takeFault(Fault::BadCheck)) {
        reply.back() ^= 0xFF;
    }
    return reply;
}

Bytes SimulatedLumo::profileStream(std::uint8_t commandP)
{
    // Returns before m_nextProfile moves, so a repeated NEXT_PROFILE gets the dive that went
    // unanswered.
    if (takeFault(Fault::NoProfileReply)) {
        return {};
    }
    m_nextProfile = commandP == FIRST_PROFILE ? 0 : m_nextProfile + 1;
    Bytes data;
    // Past the last dive data stays empty, and the answer is a single packet of length 0.
    if (m_nextProfile < m_profiles.size()) {
        data = m_profiles[m_nextProfile];
        std::reverse(data.begin(), data.end());
    }
    Bytes stream;
    std::size_t offset = 0;
    // A packet with fewer than 32 data bytes ends the stream: 70 bytes go as 32, 32 and 6, and 64
    // as 32, 32 and an empty one.
    do {
        const std::size_t length = std::min<std::size_t>(32, data.size() - offset);
        Bytes packet{commandP, static_cast<std::uint8_t>(length)};
        packet.insert(packet.end(), data.begin() + static_cast<std::ptrdiff_t>(offset),
                      data.begin() + static_cast<std::ptrdiff_t>(offset + length));
        packet = withCheck(packet);
        if (takeFault(Fault::BadCheck)) {
            packet.back() ^= 0xFF;
        }
        if (takeFault(Fault::LongPacket)) {
            // Set after the check byte was computed, so that no longer matches either; the data
            // keeps its real length.
            packet[1] = 33;
        }
        stream.insert(stream.end(), packet.begin(), packet.end());
        offset += length;
        if (length < 32) {
            break;
        }
    } while (true);
    return stream;
}

LumoPtyPeer::LumoPtyPeer(PseudoTerminal& terminalP, SimulatedLumo& computerP)
    : PtyPeer(terminalP), m_computer(computerP)
{
    // From here on input can reach m_computer, a reference, so the computer must outlive this
    // peer.
    start();
}

LumoPtyPeer::~LumoPtyPeer()
{
    stop();
}

void LumoPtyPeer::onReceived(const unsigned char* dataP, std::size_t countP)
{
    const Bytes reply = m_computer.hear(Bytes(dataP, dataP + countP));
    if (!reply.empty()) {
        send(reply);
    }
}

} // namespace Halvex::TestSupport
