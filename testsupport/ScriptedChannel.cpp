/*
 * Builds checksummed frames and plays scripted answers: each successful write moves one queued
 * answer into the input, which reads drain without waiting.
 */
#include "testsupport/ScriptedChannel.h"

#include <algorithm>

namespace Halvex::TestSupport {

Bytes cspFrame(std::uint8_t commandP, const Bytes& payloadP, unsigned checksumStartP)
{
    Bytes frame(payloadP.size() + 3);
    frame[0] = commandP;
    frame[1] = static_cast<std::uint8_t>(payloadP.size() >> 8);
    frame[2] = static_cast<std::uint8_t>(payloadP.size() & 0xFF);
    std::copy(payloadP.begin(), payloadP.end(), frame.begin() + 3);
    std::uint8_t sum = 0;
    // Command 0x01 with payload 10 20 gives 01 00 02 10 20 and checksum 0x33; starting at 1 leaves
    // out the command and gives 0x32.
    for (std::size_t i = checksumStartP; i < frame.size(); ++i) {
        sum ^= frame[i];
    }
    frame.push_back(sum);
    return frame;
}

bool ScriptedChannel::write(const unsigned char* dataP, unsigned lengthP)
{
    m_writes.emplace_back(dataP, dataP + lengthP);
    // A failed write is still recorded but uses up no answer, so the script resumes where it
    // stood.
    if (m_failWrites) {
        return false;
    }
    if (!m_answers.empty()) {
        m_input.insert(m_input.end(), m_answers.front().begin(), m_answers.front().end());
        m_answers.pop_front();
    }
    return true;
}

unsigned takeWaiting(std::deque<std::uint8_t>& waitingP, unsigned char* destP, unsigned lengthP)
{
    unsigned n = 0;
    while (n < lengthP && !waitingP.empty()) {
        destP[n++] = waitingP.front();
        waitingP.pop_front();
    }
    return n;
}

unsigned ScriptedChannel::read(unsigned char* destP, unsigned lengthP, unsigned)
{
    return takeWaiting(m_input, destP, lengthP);
}

} // namespace Halvex::TestSupport
