/*
 * Builds the bytes of a dive computer's log for tests. ProfileWriter appends tagged records to one
 * growing byte string and returns itself so that calls chain. DiveLogImage keeps a memory image in
 * which entries form a doubly linked list inside a ring: adding an entry drops the oldest ones
 * until it fits, writes the links and the data, then rewrites the checksummed header from the
 * counters.
 */
#include "testsupport/DiveLogImage.h"

#include <stdexcept>

namespace Halvex::TestSupport {

namespace {

constexpr unsigned RING_SIZE = DiveLogImage::RING_END - DiveLogImage::RING_START;
constexpr std::uint16_t HEADER_AT = 400;
constexpr std::uint16_t SUM_AT = 408;

} // namespace

ProfileWriter& ProfileWriter::header(std::uint32_t versionP, const Bytes& headerBytesP, std::uint8_t maskP,
                                     const std::vector<Descriptor>& descriptorsP)
{
    // Record type 0, then the version with its low byte first: 0x01020304 goes out as 04 03 02 01.
    m_bytes.push_back(0);
    for (int i = 0; i < 4; ++i) {
        m_bytes.push_back(static_cast<std::uint8_t>(versionP >> (8 * i)));
    }
    m_bytes.insert(m_bytes.end(), headerBytesP.begin(), headerBytesP.end());
    m_bytes.push_back(static_cast<std::uint8_t>(descriptorsP.size()));
    m_bytes.push_back(maskP);
    for (const Descriptor& d : descriptorsP) {
        m_bytes.insert(m_bytes.end(), {static_cast<std::uint8_t>(d.code), d.interval, d.flags});
    }
    return *this;
}

ProfileWriter& ProfileWriter::samples(std::uint16_t firstP, const std::vector<Sample>& samplesP,
                                      const Layout& layoutP)
{
    m_bytes.push_back(1);
    put16(firstP);
    put16(static_cast<std::uint16_t>(samplesP.size()));
    // Intervals count from the running sample number, not from the start of this record: with
    // interval 4 and firstP 10, the third sample (12) is the first to carry the value. Intervals 0
    // and 1 both mean every sample, which also keeps zero out of the modulo.
    unsigned number = firstP;
    for (const Sample& s : samplesP) {
        const auto due = [&](unsigned parameterP) {
            const unsigned interval = layoutP.intervals[parameterP];
            return (layoutP.mask & (1u << parameterP)) != 0 && (interval <= 1 || number % interval == 0);
        };
        if (due(0)) {
            put16(s.depth);
        }
        if (due(1)) {
            put16(s.pressure);
        }
        if (due(2)) {
            m_bytes.push_back(static_cast<std::uint8_t>(s.temperature));
        }
        ++number;
    }
    return *this;
}

ProfileWriter& ProfileWriter::state(std::uint8_t stateP, std::uint8_t offsetP)
{
    return raw({2, stateP, offsetP});
}

ProfileWriter& ProfileWriter::alarm(std::uint8_t codeP, std::uint8_t offsetP)
{
    return raw({3, codeP, offsetP});
}

ProfileWriter& ProfileWriter::bookMark(std::uint8_t idP, std::uint8_t offsetP, std::uint16_t rawHeadingP)
{
    raw({4, idP, offsetP});
    put16(rawHeadingP);
    return *this;
}

ProfileWriter& ProfileWriter::gas(std::uint8_t oxygenP, std::uint8_t offsetP)
{
    return raw({5, oxygenP, offsetP});
}

ProfileWriter& ProfileWriter::gasHelium(std::uint8_t mixtureP, std::uint8_t heliumP, std::uint8_t oxygenP,
                                        std::uint8_t offsetP)
{
    return raw({6, mixtureP, heliumP, oxygenP, offsetP});
}

ProfileWriter& ProfileWriter::deviceData(std::uint8_t idP, std::uint8_t offsetP, const Bytes& dataP)
{
    // The length byte counts the id and the data but not the offset, so three data bytes give 4.
    raw({7, static_cast<std::uint8_t>(dataP.size() + 1), offsetP, idP});
    return raw(dataP);
}

ProfileWriter& ProfileWriter::raw(const Bytes& bytesP)
{
    m_bytes.insert(m_bytes.end(), bytesP.begin(), bytesP.end());
    return *this;
}

void ProfileWriter::put16(std::uint16_t valueP)
{
    m_bytes.push_back(static_cast<std::uint8_t>(valueP & 0xFF));
    m_bytes.push_back(static_cast<std::uint8_t>(valueP >> 8));
}

DiveLogImage::DiveLogImage(std::uint16_t startP)
    : m_memory(SIZE, 0), m_newest(startP), m_head(startP), m_tail(startP)
{
    // RING_END itself lies outside the ring, because advance() wraps the position after RING_END -
    // 1 to RING_START.
    if (startP < RING_START || startP >= RING_END) {
        throw std::invalid_argument("the log starts inside the ring");
    }
    writeHeader();
}

std::uint16_t DiveLogImage::advance(std::uint16_t positionP, unsigned stepsP)
{
    return static_cast<std::uint16_t>((positionP - RING_START + stepsP) % RING_SIZE + RING_START);
}

unsigned DiveLogImage::freeSpace() const
{
    // One byte stays unused, so that equal head and tail mean an empty ring, never a full one. A
    // head 100 bytes below the tail leaves 99 free.
    return m_head < m_tail ? m_tail - m_head - 1u : RING_SIZE - (m_head - m_tail) - 1u;
}

void DiveLogImage::put16(std::uint16_t addressP, std::uint16_t valueP)
{
    m_memory[addressP] = static_cast<std::uint8_t>(valueP & 0xFF);
    m_memory[addressP + 1] = static_cast<std::uint8_t>(valueP >> 8);
}

std::uint16_t DiveLogImage::get16(std::uint16_t positionP) const
{
    // The high byte may lie past the wrap, at RING_START, when the low one is the ring's last
    // byte.
    return static_cast<std::uint16_t>(m_memory[positionP] | (m_memory[advance(positionP, 1)] << 8));
}

void DiveLogImage::pokeRing(std::uint16_t positionP, const Bytes& bytesP)
{
    for (std::size_t i = 0; i < bytesP.size(); ++i) {
        m_memory[advance(positionP, static_cast<unsigned>(i))] = bytesP[i];
    }
}

void DiveLogImage::poke(std::uint16_t addressP, const Bytes& bytesP)
{
    std::copy(bytesP.begin(), bytesP.end(), m_memory.begin() + addressP);
}

std::uint16_t DiveLogImage::headerSum() const
{
    std::uint16_t sum = 0;
    for (unsigned k = 0; k < 8; ++k) {
        // Adds each byte's address to its value, modulo 65536, so eight zero bytes still sum to
        // 3228.
        sum = static_cast<std::uint16_t>(sum + m_memory[HEADER_AT + k] + HEADER_AT + k);
    }
    return sum;
}

void DiveLogImage::writeHeader()
{
    put16(HEADER_AT, m_newest);
    put16(HEADER_AT + 2, m_count);
    put16(HEADER_AT + 4, m_head);
    put16(HEADER_AT + 6, m_tail);
    // The sum is taken last, since it covers the four fields just stored.
    put16(SUM_AT, headerSum());
}

void DiveLogImage::dropOldest()
{
    // Bytes 2 and 3 of an entry hold the position of the next one. For the last remaining entry
    // that is the head, which leaves the ring empty.
    m_tail = get16(advance(m_tail, 2));
    --m_count;
    // The new oldest entry points back at itself.
    pokeRing(m_tail, {static_cast<std::uint8_t>(m_tail & 0xFF), static_cast<std::uint8_t>(m_tail >> 8)});
}

std::uint16_t DiveLogImage::addEntry(const Bytes& dataP)
{
    // Four bytes of links precede the data. The size check also guarantees that an emptied ring
    // can hold the entry, so the loop below may stop at a count of zero.
    const unsigned needed = static_cast<unsigned>(dataP.size()) + 4;
    if (needed >= RING_SIZE) {
        throw std::invalid_argument("an entry larger than the ring");
    }
    while (m_count > 0 && freeSpace() <= needed) {
        dropOldest();
    }
    const std::uint16_t link = m_head;
    // A first entry points back at itself, as the oldest one does after a drop. Its forward link
    // is the future head, where the next entry will begin.
    const std::uint16_t prev = m_count == 0 ? link : m_newest;
    const std::uint16_t next = advance(link, needed);
    if (m_count == 0) {
        m_tail = link;
    }
    pokeRing(link, {static_cast<std::uint8_t>(prev & 0xFF), static_cast<std::uint8_t>(prev >> 8),
                    static_cast<std::uint8_t>(next & 0xFF), static_cast<std::uint8_t>(next >> 8)});
    pokeRing(advance(link, 4), dataP);
    m_newest = link;
    m_head = next;
    ++m_count;
    writeHeader();
    return link;
}

void DiveLogImage::putObject(std::uint16_t addressP, const Bytes& dataP)
{
    // The XOR of the data goes into the byte right after it, so the object takes one byte more
    // than dataP; neither write wraps, and both must fit in the memory.
    std::uint8_t sum = 0;
    for (std::uint8_t b : dataP) {
        sum ^= b;
    }
    poke(addressP, dataP);
    m_memory[addressP + dataP.size()] = sum;
}

} // namespace Halvex::TestSupport
