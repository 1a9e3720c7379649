/*
 * Plays a dive computer on a serial line: bytes are cut into frames, requests are carried out
 * against stored state, and reply frames go back. A frame is a command byte, a two-byte length
 * with the high byte first, the payload and an XOR check byte. onReceived() hands input to hear(),
 * which records a request, asks the virtual answer() for a payload and lets reply() frame it, with
 * a fault if one is pending. m_lock is held along that path; SimulatedTriona keeps its settings
 * under a second lock, taken inside the first.
 */
#include "testsupport/SimulatedDiveComputer.h"

#include <algorithm>

namespace Halvex::TestSupport {

namespace {

constexpr std::uint8_t MODEL_QUERY = 0x0F;
constexpr std::uint8_t SLEEP = 0x0B;
constexpr std::uint8_t RESET_HISTORY = 0x20;
constexpr std::uint8_t READ_16 = 0x05;
constexpr std::uint8_t WRITE_16 = 0x06;
constexpr std::uint8_t READ_32 = 0x15;
constexpr std::uint8_t WRITE_32 = 0x16;
constexpr auto INTER_FRAME_PAUSE = std::chrono::milliseconds(50);

} // namespace

SimulatedDiveComputer::SimulatedDiveComputer(PseudoTerminal& terminalP, std::uint8_t modelIdP)
    : PtyPeer(terminalP), m_modelId(modelIdP), m_memory(MEMORY_SIZE, 0)
{}

SimulatedDiveComputer::~SimulatedDiveComputer()
{
    stop();
}

void SimulatedDiveComputer::injectFault(Fault faultP, unsigned timesP)
{
    std::lock_guard lock(m_lock);
    m_fault = faultP;
    m_faultTimes = timesP;
}

void SimulatedDiveComputer::fallSilentAt(std::uint8_t commandP)
{
    std::lock_guard lock(m_lock);
    m_silentFrom = commandP;
}

std::vector<SimulatedDiveComputer::Request> SimulatedDiveComputer::requests() const
{
    std::lock_guard lock(m_lock);
    return m_requests;
}

std::size_t SimulatedDiveComputer::requestCount(std::uint8_t commandP) const
{
    std::lock_guard lock(m_lock);
    return static_cast<std::size_t>(std::count_if(m_requests.begin(), m_requests.end(),
                                                  [&](const Request& r) { return r.command == commandP; }));
}

Bytes SimulatedDiveComputer::memory(std::size_t addressP, std::size_t sizeP) const
{
    std::lock_guard lock(m_lock);
    return Bytes(m_memory.begin() + addressP, m_memory.begin() + addressP + sizeP);
}

void SimulatedDiveComputer::setMemory(std::size_t addressP, const Bytes& bytesP)
{
    std::lock_guard lock(m_lock);
    std::copy(bytesP.begin(), bytesP.end(), m_memory.begin() + addressP);
}

void SimulatedDiveComputer::onReceived(const unsigned char* dataP, std::size_t countP)
{
    const Bytes replies = hear(Bytes(dataP, dataP + countP));
    if (!replies.empty()) {
        send(replies);
    }
}

Bytes SimulatedDiveComputer::hear(const Bytes& bytesP)
{
    std::lock_guard lock(m_lock);
    m_output.clear();
    const auto now = std::chrono::steady_clock::now();
    // A frame may arrive over several calls, so an unfinished one waits in m_input; after more
    // than 50 ms without input it is dropped and the new bytes start a frame.
    if (now - m_lastInput > INTER_FRAME_PAUSE) {
        m_input.clear();
    }
    m_lastInput = now;
    m_input.insert(m_input.end(), bytesP.begin(), bytesP.end());
    // Four bytes is the smallest frame, one with an empty payload. A length of 0x00 0x03 makes the
    // whole frame 7 bytes.
    while (m_input.size() >= 4) {
        const std::size_t length = (std::size_t(m_input[1]) << 8) | m_input[2];
        if (m_input.size() < length + 4) {
            break;
        }
        const Bytes frame(m_input.begin(), m_input.begin() + length + 4);
        m_input.erase(m_input.begin(), m_input.begin() + length + 4);
        std::uint8_t sum = 0;
        for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
            sum ^= frame[i];
        }
        if (sum != frame.back()) {
            // After a failed check the length may be wrong too, so the next frame's start is
            // unknown and the rest is discarded. Replies already in m_output still go out.
            m_input.clear();
            break;
        }
        const Bytes payload(frame.begin() + 3, frame.end() - 1);
        m_requests.push_back({frame[0], payload});
        m_silent = m_silent || m_silentFrom == frame[0];
        // Comes after the recording and before answer(), so requests to a silent computer are
        // counted but change no memory or settings.
        if (m_silent) {
            continue;
        }
        if (const std::optional<Bytes> replyPayload = answer(frame[0], payload)) {
            reply(frame[0], *replyPayload);
        }
    }
    return m_output;
}

void SimulatedDiveComputer::reply(std::uint8_t commandP, const Bytes& payloadP)
{
    Fault fault = Fault::None;
    // ChangedReadBack waits for a reply with a payload, which also makes payload.back() below
    // valid; an empty reply does not use up a count.
    if (m_faultTimes > 0 && (m_fault != Fault::ChangedReadBack || !payloadP.empty())) {
        fault = m_fault;
        if (m_faultTimes != ALWAYS) {
            --m_faultTimes;
        }
    }
    Bytes payload = payloadP;
    // Done before framing, so the check byte agrees with the changed data and only comparing the
    // data reveals it.
    if (fault == Fault::ChangedReadBack) {
        payload.back() ^= 0x01;
    }
    Bytes frame = cspFrame(fault == Fault::WrongCommand ? std::uint8_t(commandP ^ 0x80) : commandP, payload);
    switch (fault) {
    case Fault::NoReply:
        // answer() has already carried out the command, so a write is stored although its reply is
        // lost.
        return;
    case Fault::BadChecksum:
        frame.back() ^= 0xFF;
        break;
    case Fault::OversizedLength:
        frame[1] = 0x01;
        frame[2] = 0xFC;
        break;
    case Fault::PartialBody:
        // Keeps the three header bytes and half the payload, without the check byte: 5 bytes for a
        // 4-byte payload, 3 for an empty one.
        frame.resize(3 + payload.size() / 2);
        break;
    case Fault::StaleByteBefore:
        frame.insert(frame.begin(), 0xA5);
        break;
    default:
        break;
    }
    m_output.insert(m_output.end(), frame.begin(), frame.end());
}

std::optional<Bytes> SimulatedDiveComputer::answer(std::uint8_t commandP, const Bytes& payloadP)
{
    switch (commandP) {
    case MODEL_QUERY:
        return Bytes{m_modelId, 0x01, 0x02, 0x03};
    case SLEEP:
    case RESET_HISTORY:
        return Bytes{};
    case READ_16:
    case WRITE_16:
    case READ_32:
    case WRITE_32:
        return memoryCommand(commandP, payloadP);
    default:
        return std::nullopt;
    }
}

std::optional<Bytes> SimulatedDiveComputer::memoryCommand(std::uint8_t commandP, const Bytes& payloadP)
{
    // Addresses most significant byte first, as the newer family sends them.
    const bool wide = commandP == READ_32 || commandP == WRITE_32;
    // An address of 4 or 2 bytes, then one count byte. For READ_16, {0x01, 0x20, 0x10} means 16
    // bytes from 0x0120; the reply is those 3 bytes and then 16 of data.
    const std::size_t parameters = wide ? 5 : 3;
    if (payloadP.size() < parameters) {
        return std::nullopt;
    }
    std::size_t address = 0;
    for (std::size_t i = 0; i + 1 < parameters; ++i) {
        address = (address << 8) | payloadP[i];
    }
    const std::size_t count = payloadP[parameters - 1];
    if (address + count > m_memory.size()) {
        return std::nullopt;
    }
    Bytes reply(payloadP.begin(), payloadP.begin() + static_cast<std::ptrdiff_t>(parameters));
    if (commandP == WRITE_16 || commandP == WRITE_32) {
        if (payloadP.size() != parameters + count) {
            return std::nullopt;
        }
        std::copy(payloadP.begin() + static_cast<std::ptrdiff_t>(parameters), payloadP.end(),
                  m_memory.begin() + static_cast<std::ptrdiff_t>(address));
        return reply;
    }
    reply.insert(reply.end(), m_memory.begin() + static_cast<std::ptrdiff_t>(address),
                 m_memory.begin() + static_cast<std::ptrdiff_t>(address + count));
    return reply;
}

SimulatedTriona::SimulatedTriona(PseudoTerminal& terminalP, std::uint8_t modelIdP)
    : SimulatedDiveComputer(terminalP, modelIdP)
{
    // The alarms are filled before start(), because from then on answer() can run on the peer's
    // thread and read them.
    for (std::uint8_t i = 0; i < 20; ++i) {
        m_alarms.push_back({i, 0, 0, 0});
    }
    start();
}

SimulatedTriona::~SimulatedTriona()
{
    // Stops while the settings still exist; the base destructor's stop() comes only after they are
    // destroyed, too late for a running answer().
    stop();
}

Bytes SimulatedTriona::mixtureBlock() const
{
    std::lock_guard lock(m_settingsLock);
    return m_mixtures;
}

void SimulatedTriona::setMixtureBlock(const Bytes& blockP)
{
    std::lock_guard lock(m_settingsLock);
    m_mixtures = blockP;
}

Bytes SimulatedTriona::alarmPacket(std::uint8_t indexP) const
{
    std::lock_guard lock(m_settingsLock);
    return m_alarms.at(indexP);
}

void SimulatedTriona::setAlarmPacket(const Bytes& packetP)
{
    std::lock_guard lock(m_settingsLock);
    m_alarms.at(packetP.at(0)) = packetP;
}

Bytes SimulatedTriona::tissuePacket() const
{
    std::lock_guard lock(m_settingsLock);
    return m_tissue;
}

void SimulatedTriona::setTissuePacket(const Bytes& packetP)
{
    std::lock_guard lock(m_settingsLock);
    m_tissue = packetP;
}

std::optional<Bytes> SimulatedTriona::answer(std::uint8_t commandP, const Bytes& payloadP)
{
    // Taken with m_lock already held by hear(). The accessors above take this lock alone, so the
    // two are not locked in reverse order.
    std::lock_guard lock(m_settingsLock);
    switch (commandP) {
    case 0x30:
        return m_mixtures;
    case 0x31:
        if (payloadP.size() != 48) {
            return std::nullopt;
        }
        m_mixtures = payloadP;
        return Bytes{};
    case 0x32:
        if (payloadP.size() != 1 || payloadP[0] >= m_alarms.size()) {
            return std::nullopt;
        }
        return m_alarms[payloadP[0]];
    case 0x33:
        if (payloadP.size() != 4 || payloadP[0] >= m_alarms.size()) {
            return std::nullopt;
        }
        // Stored whole, index included, so command 0x32 returns it unchanged: after {3, 1, 0, 40},
        // asking for {3} gives those four bytes.
        m_alarms[payloadP[0]] = payloadP;
        return Bytes{};
    case 0x34:
        if (payloadP.size() != 1) {
            return std::nullopt;
        }
        return m_tissue;
    case 0x35:
        if (payloadP.size() != 3) {
            return std::nullopt;
        }
        m_tissue = payloadP;
        return Bytes{};
    default:
        return SimulatedDiveComputer::answer(commandP, payloadP);
    }
}

} // namespace Halvex::TestSupport
