#pragma once

#include "communication/IChannel.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace Halvex::TestSupport {

using Bytes = std::vector<std::uint8_t>;

// A CSP frame: command, length (high byte first), payload and the XOR of the bytes from
// checksumStartP on.
Bytes cspFrame(std::uint8_t commandP, const Bytes& payloadP, unsigned checksumStartP = 0);

// Moves up to lengthP waiting bytes into destP, as a read that does not wait for more; returns how
// many it moved.
unsigned takeWaiting(std::deque<std::uint8_t>& waitingP, unsigned char* destP, unsigned lengthP);

// A simulated computer as a channel in the same process: a write is answered at once and reads
// return what is waiting, without waiting for more.
template <class Computer>
class Loopback : public Communication::IChannel
{
public:
    explicit Loopback(Computer& computerP) : m_computer(computerP) {}

    bool write(const unsigned char* dataP, unsigned lengthP) override
    {
        const Bytes reply = m_computer.hear(Bytes(dataP, dataP + lengthP));
        m_input.insert(m_input.end(), reply.begin(), reply.end());
        return true;
    }

    unsigned read(unsigned char* destP, unsigned lengthP, unsigned) override
    {
        return takeWaiting(m_input, destP, lengthP);
    }

private:
    Computer& m_computer;
    std::deque<std::uint8_t> m_input;
};

// A channel that plays a script: every write is recorded and makes the next scripted answer
// arrive; reads return at once with what has arrived.
class ScriptedChannel : public Communication::IChannel
{
public:
    // The answer to the next write that has none yet; an empty one means silence.
    void answer(const Bytes& bytesP) { m_answers.push_back(bytesP); }
    // Bytes waiting in the input now, before any write.
    void arrive(const Bytes& bytesP) { m_input.insert(m_input.end(), bytesP.begin(), bytesP.end()); }
    void failWrites(bool failP) { m_failWrites = failP; }

    const std::vector<Bytes>& writes() const { return m_writes; }
    std::size_t waiting() const { return m_input.size(); }

    bool write(const unsigned char* dataP, unsigned lengthP) override;
    unsigned read(unsigned char* destP, unsigned lengthP, unsigned timeoutMsP) override;

private:
    std::vector<Bytes> m_writes;
    std::deque<Bytes> m_answers;
    std::deque<std::uint8_t> m_input;
    bool m_failWrites = false;
};

} // namespace Halvex::TestSupport
