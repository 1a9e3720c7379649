#pragma once

#include "testsupport/PseudoTerminal.h"
#include "testsupport/ScriptedChannel.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace Halvex::TestSupport {

// A dive computer of the newer family on the master side of a pseudo-terminal, as it speaks the
// packet protocol: it answers the model query and reads and writes its memory image; a derived model
// answers its own commands. Requests with a wrong checksum go unanswered, and a frame left unfinished
// for a pause is dropped, as a computer's receiver times out. Faults can be put on the next replies.
class SimulatedDiveComputer : public PtyPeer
{
public:
    enum class Fault
    {
        None,
        NoReply,
        WrongCommand, // the reply carries another command
        BadChecksum,
        OversizedLength, // the header announces 508 bytes
        PartialBody,     // the header is whole, half of the body comes
        StaleByteBefore, // a stray byte goes out right before the reply
        ChangedReadBack  // a reply with data comes with its last byte changed
    };
    static constexpr unsigned ALWAYS = ~0u;

    struct Request
    {
        std::uint8_t command = 0;
        Bytes payload;
    };

    static constexpr std::size_t MEMORY_SIZE = 0x20000;

    SimulatedDiveComputer(PseudoTerminal& terminalP, std::uint8_t modelIdP);
    ~SimulatedDiveComputer() override;

    // The fault for the next timesP replies it applies to.
    void injectFault(Fault faultP, unsigned timesP = 1);
    // From the first request with that command on, nothing is answered or stored, as when the cable
    // is pulled while the host sends it; the requests are still heard.
    void fallSilentAt(std::uint8_t commandP);
    // Every well-formed request heard, in order.
    std::vector<Request> requests() const;
    std::size_t requestCount(std::uint8_t commandP) const;

    Bytes memory(std::size_t addressP, std::size_t sizeP) const;
    void setMemory(std::size_t addressP, const Bytes& bytesP);

    // The replies to bytes heard, as the line would carry them; what the pseudo-terminal hears goes
    // through here too.
    Bytes hear(const Bytes& bytesP);

protected:
    // Runs with the computer's lock held, on its thread or in hear(): the reply payload to a command, or none
    // to stay silent. The base answers the model query, memory commands, sleep and history reset.
    virtual std::optional<Bytes> answer(std::uint8_t commandP, const Bytes& payloadP);

    // Must be called at the end of the most derived constructor and the start of its destructor.
    using PtyPeer::start;
    using PtyPeer::stop;

private:
    void onReceived(const unsigned char* dataP, std::size_t countP) override;
    void reply(std::uint8_t commandP, const Bytes& payloadP);
    std::optional<Bytes> memoryCommand(std::uint8_t commandP, const Bytes& payloadP);

    mutable std::mutex m_lock;
    std::uint8_t m_modelId;
    Bytes m_input;
    std::chrono::steady_clock::time_point m_lastInput;
    Fault m_fault = Fault::None;
    unsigned m_faultTimes = 0;
    std::optional<std::uint8_t> m_silentFrom;
    bool m_silent = false;
    std::vector<Request> m_requests;
    Bytes m_memory;
    Bytes m_output; // the replies to what is being heard
};

using CspLoopback = Loopback<SimulatedDiveComputer>;

// The trimix computer: eight mixtures, twenty alarms and the tissue-calculation setting, stored as
// the wire carries them.
class SimulatedTriona : public SimulatedDiveComputer
{
public:
    static constexpr std::uint8_t MODEL_ID = 21;

    explicit SimulatedTriona(PseudoTerminal& terminalP, std::uint8_t modelIdP = MODEL_ID);
    ~SimulatedTriona() override;

    Bytes mixtureBlock() const;
    void setMixtureBlock(const Bytes& blockP);
    // {index, enabled, value high, value low}
    Bytes alarmPacket(std::uint8_t indexP) const;
    void setAlarmPacket(const Bytes& packetP);
    // {0, altitude, personal + 2}
    Bytes tissuePacket() const;
    void setTissuePacket(const Bytes& packetP);

protected:
    std::optional<Bytes> answer(std::uint8_t commandP, const Bytes& payloadP) override;

private:
    mutable std::mutex m_settingsLock;
    Bytes m_mixtures = Bytes(48, 0);
    std::vector<Bytes> m_alarms;
    Bytes m_tissue{0, 0, 2};
};

} // namespace Halvex::TestSupport
