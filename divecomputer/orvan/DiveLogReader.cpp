/*
 * Reads a dive log kept as a ring of linked entries and turns it into notifier calls. After
 * installCallbacks, diveLogInit must load the log header, since the profile search relies on its
 * positions and count. diveLogOpenProfile then finds an entry by its links and reads its header
 * block, and repeated diveLogReadNext calls move one shared cursor, m_browse, through the blocks.
 * A read or skip that would pass the entry's end puts the cursor at that end, so the following
 * call returns false. A const config selects each model's variations, and one static reader per
 * model keeps its state between callers.
 */
#include "divecomputer/orvan/DiveLogReader.h"

#include "divecomputer/orvan/ParamNotifier.h"
#include "toolkit/DebugTrace.h"
#include "toolkit/ErrorLog.h"

#include <cstring>
#include <ios>

namespace Halvex {

using namespace DiveLogLayout;

namespace {

constexpr std::uint16_t NO_VALUE_16 = 0xFFFF;
// As a signed byte this marker would be -128, so that temperature cannot be reported.
constexpr std::uint16_t NO_VALUE_TEMPERATURE = 0x80;
// Two 16-bit ring positions stand before an entry's data: the previous entry's link, then the next
// one's.
constexpr unsigned LINK_SIZE = 4;
constexpr unsigned DESCRIPTOR_SIZE = 3;

// Takes the array by reference so that its length is deduced; a pointer would not compile.
template <class T, std::size_t N>
constexpr std::size_t ELEMENTS(const T (&)[N])
{
    return N;
}

} // namespace

// The config is held by reference and must outlive the reader. The reset also gives m_parameters
// its first values, as its fields have no defaults.
DiveLogReader::DiveLogReader(const DiveLogConfig& configP) : m_config(configP)
{
    reset();
}

// The log header and any open profile stay as they were, so diveLogInit has to run afterwards to
// read the new device's log.
void DiveLogReader::installCallbacks(MemoryCallback readP, MemoryCallback writeP)
{
    m_read = std::move(readP);
    m_write = std::move(writeP);
    // A position remembered in another computer's log means nothing in this one.
    m_remembered = false;
}

// Leaves an empty log header, so no profile can be found until diveLogInit runs again.
void DiveLogReader::reset()
{
    m_busy = false;
    m_header = LogHeader{};
    m_headerSum = 0;
    m_browse = BrowseState{};
    m_mask = 0xFF;
    m_versionTag = 0;
    const std::uint8_t staticIntervals[PARAMETERS] = {1, 1, 5};
    const char codes[PARAMETERS] = {'d', 'h', 't'};
    const std::uint8_t sizes[PARAMETERS] = {2, 2, 1};
    const std::uint16_t noValues[PARAMETERS] = {NO_VALUE_16, NO_VALUE_16, NO_VALUE_TEMPERATURE};
    // The index ties these tables together and is also the parameter's bit in m_mask. Where
    // headers supply the intervals they start at 0, which readSample treats like 1: present in
    // every sample.
    for (unsigned i = 0; i < PARAMETERS; ++i) {
        m_parameters[i] =
            Parameter{codes[i], sizes[i], noValues[i],
                      m_config.intervalsFromHeader ? std::uint8_t(0) : staticIntervals[i], noValues[i]};
    }
    m_readHeadBups[0] = m_readHeadBups[1] = BrowseState{};
    m_activeSlot = 0;
    m_profilesCounted = false;
    m_remembered = false;
    m_rememberedIndex = 0;
    m_rememberedPosition = 0;
}

// Works relative to RING_START so that the modulo wraps: one step from 32765 gives 32356 % 32356 =
// 0, which is position 410. A negative step count may go back by at most one ring length, because
// the size is added just once.
std::uint16_t DiveLogReader::advance(std::uint16_t positionP, long stepsP)
{
    if (stepsP < 0) {
        stepsP += RING_SIZE;
    }
    return static_cast<std::uint16_t>((positionP - RING_START + stepsP) % RING_SIZE + RING_START);
}

bool DiveLogReader::inRing(std::uint16_t positionP)
{
    return positionP >= RING_START && positionP < RING_END;
}

// One byte is always counted as not free, so equal head and tail mean an empty ring and never a
// full one.
unsigned DiveLogReader::freeSpace() const
{
    if (m_header.head < m_header.tail) {
        return m_header.tail - m_header.head - 1u;
    }
    return RING_SIZE - (m_header.head - m_header.tail) - 1u;
}

void DiveLogReader::emptyLog()
{
    m_header = LogHeader{};
    m_remembered = false;
}

bool DiveLogReader::readByte(std::uint16_t addressP, std::uint8_t& byteP)
{
    return m_read && m_read(addressP, &byteP, 1);
}

// The limit is the bytes in use plus the spare one, which stops a bad size from running round the
// ring. On failure the position stays at the byte that could not be read.
bool DiveLogReader::readRing(std::uint16_t& positionP, std::uint8_t* destP, unsigned sizeP)
{
    if (sizeP > RING_SIZE - freeSpace()) {
        return false;
    }
    for (unsigned i = 0; i < sizeP; ++i) {
        if (!readByte(positionP, destP[i])) {
            return false;
        }
        positionP = advance(positionP, 1);
    }
    return true;
}

// The cursor is checked and moved first, and the bytes are then read from the old offset. If the
// device read fails, the entry is exhausted too, so decoding cannot resume in the middle of a
// block.
bool DiveLogReader::readEntry(std::uint8_t* destP, unsigned sizeP)
{
    const unsigned offset = m_browse.offset;
    if (!skipEntry(sizeP)) {
        return false;
    }
    std::uint16_t position = advance(m_browse.start, offset);
    if (!readRing(position, destP, sizeP)) {
        m_browse.offset = m_browse.length;
        return false;
    }
    return true;
}

bool DiveLogReader::skipEntry(unsigned sizeP)
{
    if (!m_browse.open || m_browse.offset + sizeP > m_browse.length) {
        m_browse.offset = m_browse.length;
        return false;
    }
    m_browse.offset += sizeP;
    return true;
}

// Loads newest, count, head and tail, and accepts them when the sum matches and the three
// positions lie in the ring. The count is not checked here; the searches stop by themselves if it
// promises more entries than the links hold.
void DiveLogReader::diveLogInit()
{
    std::uint8_t bytes[8] = {};
    std::uint16_t sum = 0;
    bool ok = true;
    for (unsigned k = 0; k < 8 && ok; ++k) {
        ok = readByte(static_cast<std::uint16_t>(LOG_HEADER_AT + k), bytes[k]);
        // Each byte's address is added as well, so a header of zeros sums to 8 * 400 + 28 = 3228
        // and does not match a stored sum of zero.
        sum = static_cast<std::uint16_t>(sum + bytes[k] + LOG_HEADER_AT + k);
    }
    std::uint8_t stored[2] = {};
    ok = ok && m_read && m_read(LOG_SUM_AT, stored, 2);
    m_headerSum = littleEndian16(stored);
    const LogHeader header{littleEndian16(bytes), littleEndian16(bytes + 2), littleEndian16(bytes + 4),
                           littleEndian16(bytes + 6)};
    if (!ok || sum != m_headerSum || !inRing(header.newest) || !inRing(header.head) || !inRing(header.tail)) {
        emptyLog();
        return;
    }
    m_header = header;
}

// For family B this call also opens the gate in readEvent and readDeviceData: where events are
// gated, call it before reading a profile, or they are skipped without notice.
std::uint16_t DiveLogReader::diveLogNumberOfProfiles()
{
    if (!diveLogOkToRead()) {
        return 0;
    }
    if (m_config.familyB) {
        m_profilesCounted = true;
    }
    return m_header.count;
}

// Distances from the tail keep log order across the wrap, where raw positions do not: with the
// tail at 32000, position 500 gives 500 + 32356 - 32000 = 856.
unsigned DiveLogReader::fromTail(std::uint16_t positionP) const
{
    return (positionP + RING_SIZE - m_header.tail) % RING_SIZE;
}

// On success positionP has moved past the link to the entry's first data byte, which the searches
// return as the start. In an empty log the head's distance is 0, so no link passes.
bool DiveLogReader::readLink(std::uint16_t& positionP, std::uint16_t& prevP, std::uint16_t& nextP)
{
    const std::uint16_t link = positionP;
    std::uint8_t bytes[LINK_SIZE];
    if (!inRing(link) || !readRing(positionP, bytes, LINK_SIZE)) {
        return false;
    }
    prevP = littleEndian16(bytes);
    nextP = littleEndian16(bytes + 2);
    // Entries lie between the oldest one and the first free byte, each after the one before: a
    // link elsewhere is a broken log, not a place to read or a way back to where the walk was.
    return inRing(prevP) && inRing(nextP) && fromTail(link) + LINK_SIZE <= fromTail(nextP) &&
           fromTail(nextP) <= fromTail(m_header.head);
}

bool DiveLogReader::findProfile(std::uint16_t profileP, std::uint16_t& startP, std::uint16_t& endP)
{
    if (profileP >= m_header.count) {
        return false;
    }
    return m_config.rememberedSearch ? findRemembered(profileP, startP, endP)
                                     : findFromOldest(profileP, startP, endP);
}

bool DiveLogReader::findFromOldest(std::uint16_t profileP, std::uint16_t& startP, std::uint16_t& endP)
{
    std::uint16_t position = m_header.tail;
    for (unsigned index = 0; index <= profileP; ++index) {
        std::uint16_t prev = 0;
        std::uint16_t next = 0;
        if (!readLink(position, prev, next)) {
            return false;
        }
        if (index == profileP) {
            startP = position;
            endP = next;
            return true;
        }
        // An entry that names the newest as its predecessor lies after it, so the walk has left
        // the log even if the count promises more.
        if (prev == m_header.newest) {
            return false;
        }
        position = next;
    }
    return false;
}

// Walks from the last entry found towards the wanted one: from 7 to 5 it reads the links of 7, 6
// and 5, where a walk from the oldest would read six. With nothing remembered it starts at the
// newest. A failed search leaves the remembered entry unchanged.
bool DiveLogReader::findRemembered(std::uint16_t profileP, std::uint16_t& startP, std::uint16_t& endP)
{
    unsigned index = m_rememberedIndex;
    std::uint16_t position = m_rememberedPosition;
    if (!m_remembered) {
        index = m_header.count - 1u;
        position = m_header.newest;
    } else if (profileP == 0) {
        index = 0;
        position = m_header.tail;
    }
    // Each step moves one entry closer, so a log that loops cannot keep the walk going.
    for (unsigned steps = 0; steps <= m_header.count; ++steps) {
        const std::uint16_t linkPosition = position;
        std::uint16_t prev = 0;
        std::uint16_t next = 0;
        if (!readLink(position, prev, next)) {
            return false;
        }
        if (index == profileP) {
            m_remembered = true;
            m_rememberedIndex = static_cast<std::uint16_t>(index);
            m_rememberedPosition = linkPosition;
            startP = position;
            endP = next;
            return true;
        }
        if (prev == m_header.newest) {
            return false;
        }
        if (index < profileP) {
            position = next;
            if (++index >= m_header.count) {
                return false;
            }
        } else {
            // Going back must bring the walk nearer to the tail; readLink checks only the forward
            // link, so the back link is tested here.
            if (fromTail(prev) >= fromTail(linkPosition)) {
                return false;
            }
            position = prev;
            --index;
        }
    }
    return false;
}

bool DiveLogReader::switchBrowseState(unsigned slotP)
{
    const unsigned newHeadNr = slotP;
    const auto& readHeadBups = m_readHeadBups;
    if (!VERIFY(newHeadNr < ELEMENTS(readHeadBups))) {
        return false;
    }
    m_readHeadBups[m_activeSlot] = m_browse;
    m_browse = m_readHeadBups[newHeadNr];
    m_activeSlot = newHeadNr;
    return true;
}

// A failed search returns before any state changes, so a profile opened earlier stays open. Once
// the entry is found, the old state is replaced, and a bad header block or version leaves the
// reader with no open profile.
bool DiveLogReader::diveLogOpenProfile(std::uint16_t profileP)
{
    std::uint16_t start = 0;
    std::uint16_t end = 0;
    if (!diveLogOkToRead() || !findProfile(profileP, start, end)) {
        return false;
    }
    if (m_config.familyB) {
        // Reopening the same entry saves the outgoing state in its active slot; another entry
        // overwrites slot 0. Either way slot 0 becomes active, and the live state is rebuilt
        // below.
        if (start != m_browse.start) {
            m_browse.sampleNumber = 0;
            m_activeSlot = 0;
        }
        switchBrowseState(0);
    }
    m_browse = BrowseState{};
    m_browse.open = true;
    m_browse.start = start;
    m_browse.end = end;
    // Adding the ring size handles an entry that wraps: start 32760 and end 420 give 16 bytes, six
    // before the ring's end and ten after it.
    m_browse.length = (end + RING_SIZE - start) % RING_SIZE;
    m_mask = 0xFF;
    m_versionTag = 0;
    m_headerRead = false;
    // Clears values left by the previous profile, since readSample repeats the last value of a
    // parameter that is not in a sample. The intervals are kept.
    for (Parameter& parameter : m_parameters) {
        parameter.value = parameter.noValue;
    }
    if (!diveLogReadNext() || m_browse.blockId != HeaderBlock || !m_headerRead || !versionMatches()) {
        m_browse.open = false;
        return false;
    }
    return true;
}

bool DiveLogReader::versionMatches() const
{
    const std::uint32_t profileVersionTag = m_versionTag;
    const std::uint32_t ENCODE_PROFILEVERSION = m_config.profileVersion;
    if (m_config.versionReport == DiveLogConfig::VersionReport::None) {
        return profileVersionTag == ENCODE_PROFILEVERSION;
    }
    if (VERIFY(profileVersionTag == ENCODE_PROFILEVERSION)) {
        return true;
    }
    if (m_config.versionReport == DiveLogConfig::VersionReport::Plain) {
        DebugTrace() << "profileVersionTag: " << std::hex << profileVersionTag << ", "
                     << ENCODE_PROFILEVERSION << "\n";
    } else {
        DebugTrace() << "profileVersionTag: 0x" << std::hex << profileVersionTag
                     << ", ENCODE_PROFILEVERSION: 0x" << ENCODE_PROFILEVERSION << "\n";
    }
    return false;
}

bool DiveLogReader::diveLogReadProfileData(std::uint16_t offsetP, std::uint8_t* destP, std::uint8_t sizeP)
{
    if (!m_browse.open || !destP || unsigned(offsetP) + sizeP > m_browse.length) {
        return false;
    }
    std::uint16_t position = advance(m_browse.start, offsetP);
    return readRing(position, destP, sizeP);
}

bool DiveLogReader::readBlockId(std::uint8_t& idP)
{
    if (!m_browse.open || m_browse.offset >= m_browse.length) {
        return false;
    }
    std::uint8_t id = 0;
    if (!readEntry(&id, 1)) {
        return false;
    }
    const unsigned BLOCKIDS = m_config.blockIds;
    struct
    {
        unsigned idCode;
    } newIdBlock{id};
    // Blocks carry no common length field, so an unknown id leaves no way to find the next block.
    if (!VERIFY(newIdBlock.idCode < BLOCKIDS)) {
        return false;
    }
    idP = id;
    return true;
}

// The call that meets a sample block also delivers its first sample; later calls deliver one
// sample each until the count is reached, and then the next block id is read.
bool DiveLogReader::diveLogReadNext()
{
    if (!diveLogOkToRead()) {
        return false;
    }
    if (m_browse.inSamples && m_browse.nextSample < m_browse.sampleCount) {
        readSample();
        return true;
    }
    m_browse.inSamples = false;
    std::uint8_t id = 0;
    if (!readBlockId(id)) {
        return false;
    }
    m_browse.blockId = id;
    return dispatch(id);
}

// A block with a payload cut short still returns true without a notification; its failed read has
// exhausted the entry, so the next call reports the end.
bool DiveLogReader::dispatch(std::uint8_t idP)
{
    std::uint8_t payload[4] = {};
    switch (idP) {
    case HeaderBlock:
        readHeaderBlock();
        return true;
    case SampleBlock:
        enterSampleBlock();
        return true;
    case StateBlock:
        if (readEvent(payload, 2)) {
            notifyState(payload[0], payload[1]);
        }
        return true;
    case AlarmBlock:
        if (readEvent(payload, 2)) {
            notifyAlarm(payload[0], payload[1]);
        }
        return true;
    case BookMarkBlock:
        if (readEvent(payload, 4)) {
            notifyBookMark(payload[0], payload[1], littleEndian16(payload + 2));
        }
        return true;
    case GasBlock:
        if (readEvent(payload, 2)) {
            notifyGas(payload[0], payload[1], 0, 0);
        }
        return true;
    case GasHeliumBlock:
        if (readEvent(payload, 4)) {
            // The first two payload bytes have no counterpart in GasBlock and go to the last two
            // arguments, where GasBlock passes zeros.
            notifyGas(payload[2], payload[3], payload[1], payload[0]);
        }
        return true;
    case DeviceDataBlock:
        return readDeviceData();
    default:
        return false;
    }
}

// m_headerRead is set only after the last descriptor has been passed, which is how the opener
// detects a truncated header. With 53 header bytes and three descriptors the block takes 1 + 4 +
// 53 + 2 + 9 = 69 bytes.
void DiveLogReader::readHeaderBlock()
{
    std::uint8_t tag[4] = {};
    if (!readEntry(tag, 4)) {
        return;
    }
    m_versionTag = littleEndian32(tag);
    std::uint8_t countAndMask[2] = {};
    if (!skipEntry(m_config.headerBytes) || !readEntry(countAndMask, 2)) {
        return;
    }
    m_mask = countAndMask[1];
    const unsigned count = countAndMask[0];
    if (!m_config.intervalsFromHeader) {
        m_headerRead = skipEntry(count * DESCRIPTOR_SIZE);
        return;
    }
    for (unsigned i = 0; i < count; ++i) {
        std::uint8_t descriptor[DESCRIPTOR_SIZE] = {};
        if (!readEntry(descriptor, DESCRIPTOR_SIZE)) {
            return;
        }
        for (Parameter& parameter : m_parameters) {
            if (parameter.code == static_cast<char>(descriptor[0])) {
                parameter.interval = descriptor[1];
            }
        }
    }
    m_headerRead = true;
}

void DiveLogReader::enterSampleBlock()
{
    std::uint8_t numbers[4] = {};
    if (!readEntry(numbers, 4)) {
        return;
    }
    m_browse.sampleNumber = littleEndian16(numbers);
    m_browse.sampleCount = littleEndian16(numbers + 2);
    m_browse.nextSample = 0;
    m_browse.inSamples = true;
    if (m_browse.sampleCount > 0) {
        readSample();
    }
}

// Samples have no length or tags: the mask and the sample number alone decide which values are
// present. With all mask bits set and a temperature interval of 5, sample 10 takes 2 + 2 + 1 bytes
// and sample 11 only 4, so a wrong interval would misread everything after it. The three notifiers
// run for each sample, with the last known value where none was read.
void DiveLogReader::readSample()
{
    bool whole = true;
    for (unsigned i = 0; i < PARAMETERS; ++i) {
        Parameter& parameter = m_parameters[i];
        const bool due = parameter.interval <= 1 || m_browse.sampleNumber % parameter.interval == 0;
        if ((m_mask & (1u << i)) == 0 || !due || !whole) {
            continue;
        }
        std::uint8_t bytes[2] = {};
        whole = readEntry(bytes, parameter.size);
        if (whole) {
            parameter.value = parameter.size == 2 ? littleEndian16(bytes) : bytes[0];
        }
    }
    const Parameter& depth = m_parameters[0];
    const Parameter& pressure = m_parameters[1];
    const Parameter& temperature = m_parameters[2];
    notifyDepth(depth.value == depth.noValue ? 0u : depth.value);
    notifyPressure(pressure.value == pressure.noValue ? 0u : pressure.value);
    // The stored byte is signed: 0xFB is reported as -5.
    notifyTemperature(temperature.value == temperature.noValue
                          ? 0
                          : static_cast<std::int8_t>(static_cast<std::uint8_t>(temperature.value)));
    ++m_browse.sampleNumber;
    ++m_browse.nextSample;
    // A sample cut off by the entry's end is the last one: the rest of the block is not there.
    if (!whole || m_browse.nextSample >= m_browse.sampleCount) {
        m_browse.inSamples = false;
    }
}

bool DiveLogReader::readEvent(std::uint8_t* destP, unsigned sizeP)
{
    if (m_config.eventsGatedByCount && !m_profilesCounted) {
        // The payload is still passed over, so that the cursor lands on the next block id.
        skipEntry(sizeP);
        return false;
    }
    return readEntry(destP, sizeP);
}

bool DiveLogReader::readDeviceData()
{
    std::uint8_t head[3] = {}; // length, time offset, id
    if (!readEntry(head, 3)) {
        return true;
    }
    const unsigned length = head[0];
    // The length counts the id: a block without it is broken, and nothing after it can be trusted.
    if (!VERIFY(length > 0)) {
        m_browse.offset = m_browse.length;
        return false;
    }
    if (m_config.eventsGatedByCount && !m_profilesCounted) {
        skipEntry(length - 1);
        return true;
    }
    std::uint8_t buffer[256] = {};
    // Length 5 means the id and four data bytes. The largest length, 255, leaves 254 bytes, which
    // fit the buffer.
    if (readEntry(buffer, length - 1)) {
        notifyDeviceData(head[2], buffer, length - 1, head[1]);
    }
    return true;
}

// The size limit comes from the callback's 8-bit size. The check byte follows the data: six bytes
// at 390 are checked against the one at 396. False is returned even when family B has filled in
// the default; for other models the destination may then hold unverified bytes.
bool DiveLogReader::persObjLoad(void* destP, const PersObj* objectP, std::size_t sizeP)
{
    if (!objectP || !destP || sizeP == 0 || sizeP > 255) {
        return false;
    }
    auto* dest = static_cast<std::uint8_t*>(destP);
    std::uint8_t stored = 0;
    bool ok = m_read && m_read(objectP->address, dest, static_cast<std::uint8_t>(sizeP)) &&
              readByte(static_cast<std::uint16_t>(objectP->address + sizeP), stored);
    if (ok) {
        std::uint8_t sum = 0;
        for (std::size_t i = 0; i < sizeP; ++i) {
            sum ^= dest[i];
        }
        ok = sum == stored;
    }
    if (!ok && m_config.familyB) {
        if (objectP->defaultData) {
            std::memcpy(dest, objectP->defaultData, sizeP);
        } else {
            std::memset(dest, 0, sizeP);
        }
    }
    return ok;
}

// Where headers supply the intervals, 0 can also mean that no header has given one yet.
std::uint8_t DiveLogReader::parameterInterval(char codeP) const
{
    for (const Parameter& parameter : m_parameters) {
        if (parameter.code == codeP) {
            return parameter.interval;
        }
    }
    return 0;
}

namespace {

using Report = DiveLogConfig::VersionReport;

// The values are positional; the four flags at the end are rememberedSearch, eventsGatedByCount,
// intervalsFromHeader and familyB.
const DiveLogConfig KESTRA{"Kestra", Kestra::ENCODE_PROFILEVERSION, 53, 6, Report::None, false, false, false,
                           false};
const DiveLogConfig MORVIK{"Morvik", Morvik::ENCODE_PROFILEVERSION, 53, 6, Report::None, false, false, false,
                           false};
const DiveLogConfig SELBO{"Selbo", Selbo::ENCODE_PROFILEVERSION, 54, 6, Report::Plain, true, false, false,
                          false};
const DiveLogConfig TRIONA{
    "Triona", Triona::ENCODE_PROFILEVERSION, 127, 8, Report::Prefixed, false, true, true, true};
const DiveLogConfig VARRIN{
    "Varrin", Varrin::ENCODE_PROFILEVERSION, 53, 6, Report::Prefixed, false, true, false, true};

} // namespace

// Built on the first call and then shared: callers use the same cursor, so opening a profile here
// ends another caller's reading.
DiveLogReader& Kestra::diveLog()
{
    static DiveLogReader reader(KESTRA);
    return reader;
}

DiveLogReader& Morvik::diveLog()
{
    static DiveLogReader reader(MORVIK);
    return reader;
}

DiveLogReader& Selbo::diveLog()
{
    static DiveLogReader reader(SELBO);
    return reader;
}

DiveLogReader& Triona::diveLog()
{
    static DiveLogReader reader(TRIONA);
    return reader;
}

DiveLogReader& Varrin::diveLog()
{
    static DiveLogReader reader(VARRIN);
    return reader;
}

} // namespace Halvex
