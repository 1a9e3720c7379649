#pragma once

#include "communication/IChannel.h"
#include "testsupport/PseudoTerminal.h"
#include "testsupport/ScriptedChannel.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace Halvex::TestSupport {

// One logged dive of the older family as the driver reads it: the header bytes, the sample stream,
// the end mark and four values. The computer's system data tells the driver those lengths.
struct LumoDive
{
    static constexpr std::uint8_t START = 16; // bytes before the samples
    static constexpr std::uint8_t END = 5;    // the end mark and four values

    // The system data of a computer whose dives are laid out so.
    static Bytes systemData() { return {0, 0, 0, 0, START, END, 0, 0, 0, 0, 0}; }

    Bytes head{30, 1, 5, 20, 0x47, 7, 0, 55, 0xFE, 23, 7, 9, 14, 30};
    Bytes stream;
    Bytes endValues{0xFF, 3, 10, 0x83};

    Bytes bytes() const;
};

// A dive computer of the older family as it answers the link protocol: its 8192-byte memory (the
// model byte at 36), and its logged dives, sent as packet streams last byte first. Writes need the
// write-enable command first. Frames with a wrong check byte go unanswered.
class SimulatedLumo
{
public:
    enum class Fault
    {
        None,
        NoReply,
        BadCheck,      // of a reply or a profile packet
        LongPacket,    // a profile packet announces 33 bytes
        NoProfileReply // a profile request goes unanswered
    };
    static constexpr std::size_t MEMORY_SIZE = 8192;

    explicit SimulatedLumo(std::uint8_t modelByteP);

    void setMemory(std::size_t addressP, const Bytes& bytesP);
    Bytes memory(std::size_t addressP, std::size_t sizeP) const;
    // The dives in the order the computer sends them, each as the driver reads it after reversal.
    void setProfiles(std::vector<Bytes> profilesP);
    // The fault for the next timesP replies it applies to.
    void injectFault(Fault faultP, unsigned timesP = 1);

    // Every complete frame heard, in order.
    std::vector<Bytes> frames() const;
    // The bytes to send in answer to what was heard.
    Bytes hear(const Bytes& bytesP);

private:
    Bytes answer(const Bytes& frameP);
    Bytes profileStream(std::uint8_t commandP);
    bool takeFault(Fault faultP);

    mutable std::mutex m_lock;
    Bytes m_memory;
    std::vector<Bytes> m_profiles;
    std::size_t m_nextProfile = 0;
    bool m_writeEnabled = false;
    Bytes m_input;
    std::vector<Bytes> m_frames;
    Fault m_fault = Fault::None;
    unsigned m_faultTimes = 0;
};

using LumoLoopback = Loopback<SimulatedLumo>;

// The simulated computer on the master side of a pseudo-terminal.
class LumoPtyPeer : public PtyPeer
{
public:
    LumoPtyPeer(PseudoTerminal& terminalP, SimulatedLumo& computerP);
    ~LumoPtyPeer() override;

protected:
    void onReceived(const unsigned char* dataP, std::size_t countP) override;

private:
    SimulatedLumo& m_computer;
};

} // namespace Halvex::TestSupport
