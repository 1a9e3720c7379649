#pragma once

#include "testsupport/ScriptedChannel.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Halvex::TestSupport {

// The blocks of one logged dive of the newer family, in the order they are added.
class ProfileWriter
{
public:
    struct Descriptor
    {
        char code;             // 'd', 'h' or 't'
        std::uint8_t interval; // a sample carries the value on every interval-th number
        std::uint8_t flags;    // bits 2-6 index the divisor table
    };
    struct Sample
    {
        std::uint16_t depth = 0;
        std::uint16_t pressure = 0;
        std::int8_t temperature = 0;
    };
    // Which values a sample carries, in the order depth, pressure, temperature.
    struct Layout
    {
        std::uint8_t mask = 0x07;
        std::array<std::uint8_t, 3> intervals{1, 1, 5};
    };

    // The header block: the version tag, the model's header bytes, then the parameter count, the mask
    // and the descriptors.
    ProfileWriter& header(std::uint32_t versionP, const Bytes& headerBytesP, std::uint8_t maskP,
                          const std::vector<Descriptor>& descriptorsP);
    // A sample block numbered from firstP; each sample carries the values the layout makes due.
    ProfileWriter& samples(std::uint16_t firstP, const std::vector<Sample>& samplesP, const Layout& layoutP);
    ProfileWriter& state(std::uint8_t stateP, std::uint8_t offsetP);
    ProfileWriter& alarm(std::uint8_t codeP, std::uint8_t offsetP);
    ProfileWriter& bookMark(std::uint8_t idP, std::uint8_t offsetP, std::uint16_t rawHeadingP);
    ProfileWriter& gas(std::uint8_t oxygenP, std::uint8_t offsetP);
    ProfileWriter& gasHelium(std::uint8_t mixtureP, std::uint8_t heliumP, std::uint8_t oxygenP,
                             std::uint8_t offsetP);
    // The length byte counts the id and the data.
    ProfileWriter& deviceData(std::uint8_t idP, std::uint8_t offsetP, const Bytes& dataP);
    ProfileWriter& raw(const Bytes& bytesP);

    const Bytes& bytes() const { return m_bytes; }

private:
    void put16(std::uint16_t valueP);

    Bytes m_bytes;
};

// A memory image of a newer-family computer with its dive log: the log header with its sum at 400,
// and the ring of entries from 410 to 32765, written as the computer writes it.
class DiveLogImage
{
public:
    static constexpr std::size_t SIZE = 32768;
    static constexpr std::uint16_t RING_START = 410;
    static constexpr std::uint16_t RING_END = 32766;

    // An empty log whose first entry will stand at startP.
    explicit DiveLogImage(std::uint16_t startP = RING_START);

    // Appends an entry, dropping the oldest ones while the ring has no room for it; returns the
    // position of its link.
    std::uint16_t addEntry(const Bytes& dataP);
    // A persistent object: the bytes and their XOR.
    void putObject(std::uint16_t addressP, const Bytes& dataP);

    // Raw changes, as a broken computer would leave them.
    void poke(std::uint16_t addressP, const Bytes& bytesP);
    // Bytes at a ring position, wrapping at the ring's end.
    void pokeRing(std::uint16_t positionP, const Bytes& bytesP);
    void writeHeader();

    const Bytes& memory() const { return m_memory; }
    std::uint16_t newest() const { return m_newest; }
    std::uint16_t count() const { return m_count; }
    std::uint16_t head() const { return m_head; }
    std::uint16_t tail() const { return m_tail; }
    std::uint16_t headerSum() const;

    static std::uint16_t advance(std::uint16_t positionP, unsigned stepsP);

private:
    unsigned freeSpace() const;
    void put16(std::uint16_t addressP, std::uint16_t valueP);
    std::uint16_t get16(std::uint16_t positionP) const;
    void dropOldest();

    Bytes m_memory;
    std::uint16_t m_newest;
    std::uint16_t m_count = 0;
    std::uint16_t m_head;
    std::uint16_t m_tail;
};

} // namespace Halvex::TestSupport
