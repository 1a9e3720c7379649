/*
 * Converts a session's answers between a list and one run of bytes, and records them from a live
 * channel. RecordingChannel passes each write on, drains the reply at once and keeps it twice: in
 * the list for the script, and in a queue that read serves to the caller.
 */
#include "fuzz/ScriptedAnswers.h"

#include <algorithm>

namespace Halvex::Fuzz {

std::vector<Bytes> splitAnswers(const std::uint8_t* dataP, std::size_t sizeP)
{
    std::vector<Bytes> answers;
    std::size_t at = 0;
    // A lone byte at the end cannot hold a length and is dropped. The bytes 00 03 41 42 give one
    // answer of two bytes.
    while (at + 2 <= sizeP) {
        const std::size_t length = (std::size_t(dataP[at]) << 8) | dataP[at + 1];
        at += 2;
        const std::size_t taken = std::min(length, sizeP - at);
        answers.emplace_back(dataP + at, dataP + at + taken);
        at += taken;
    }
    return answers;
}

Bytes joinAnswers(const std::vector<Bytes>& answersP)
{
    Bytes joined;
    for (const Bytes& answer : answersP) {
        joined.push_back(static_cast<std::uint8_t>(answer.size() >> 8));
        joined.push_back(static_cast<std::uint8_t>(answer.size() & 0xFF));
        joined.insert(joined.end(), answer.begin(), answer.end());
    }
    return joined;
}

bool RecordingChannel::write(const unsigned char* dataP, unsigned lengthP)
{
    const bool written = m_inner.write(dataP, lengthP);
    Bytes answer;
    unsigned char block[512];
    while (const unsigned n = m_inner.read(block, sizeof block, 0)) {
        answer.insert(answer.end(), block, block + n);
    }
    m_waiting.insert(m_waiting.end(), answer.begin(), answer.end());
    // An empty answer is kept too, so that answers and writes stay paired.
    m_answers.push_back(std::move(answer));
    return written;
}

unsigned RecordingChannel::read(unsigned char* destP, unsigned lengthP, unsigned)
{
    return TestSupport::takeWaiting(m_waiting, destP, lengthP);
}

} // namespace Halvex::Fuzz
