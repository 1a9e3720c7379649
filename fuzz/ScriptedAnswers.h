#pragma once

#include "communication/IChannel.h"
#include "testsupport/ScriptedChannel.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace Halvex::Fuzz {

using TestSupport::Bytes;

// The answers a dive computer gives to the requests of one session, in the form a fuzzer varies: each
// answer is its length (two bytes, high byte first) and its bytes; a last answer cut short keeps what
// there is of it. A scripted channel replays them, one for each request written.
std::vector<Bytes> splitAnswers(const std::uint8_t* dataP, std::size_t sizeP);
Bytes joinAnswers(const std::vector<Bytes>& answersP);

// Keeps, for every write, what the channel below had at once in answer: the script a scripted
// channel replays. Made for channels that answer as they are written to (the simulated computers'
// loopbacks).
class RecordingChannel : public Communication::IChannel
{
public:
    explicit RecordingChannel(Communication::IChannel& innerP) : m_inner(innerP) {}

    bool write(const unsigned char* dataP, unsigned lengthP) override;
    unsigned read(unsigned char* destP, unsigned lengthP, unsigned timeoutMsP) override;

    const std::vector<Bytes>& answers() const { return m_answers; }

private:
    Communication::IChannel& m_inner;
    std::vector<Bytes> m_answers;
    std::deque<std::uint8_t> m_waiting;
};

} // namespace Halvex::Fuzz
