/*
 * Drives the Lumo dive computers through a protocol object on top of a serial port or a given
 * channel. Construction reads the model byte, which later decides how some profile header fields
 * are filled. The log arrives as a stream of profiles, each of which is turned round, parsed and
 * added to the list, while progress is published and the stop request polled. Settings, history
 * and raw memory are read and written by address.
 */
#include "divecomputer/lumo/LumoDevice.h"

#include "communication/LumoPort.h"
#include "divecomputer/ModelNames.h"
#include "divecomputer/ProgressManager.h"
#include "toolkit/DebugTrace.h"
#include "toolkit/ErrorLog.h"
#include "toolkit/StringConversion.h"

#include <algorithm>
#include <cstring>

namespace Halvex {

namespace {

using uint8 = std::uint8_t;

struct Model
{
    std::uint8_t byte;
    const char* name;
};

// The bytes are those the computer reports, with a gap between 5 and 10; a byte not listed, such
// as 6, ends in UnknownModel. parseProfile tests the same numbers, so both places must change
// together.
const Model MODELS[] = {
    {1, ModelNames::PELMO},   {2, ModelNames::TAVO},    {3, ModelNames::CORVAN},
    {4, ModelNames::TESSIL},  {5, ModelNames::WENLO},   {10, ModelNames::ARDEL},
    {11, ModelNames::BROMIX}, {12, ModelNames::QUILLO}, {13, ModelNames::NANDOR},
};

constexpr unsigned DRAIN_READ = 100;
constexpr unsigned DRAIN_TIMEOUT = 1000;

// The high byte comes first: 0x01, 0x2C gives 300.
std::uint16_t bigEndian16(const std::uint8_t* bytesP)
{
    return static_cast<std::uint16_t>((bytesP[0] << 8) | bytesP[1]);
}

// Extends the sign before the value goes into an unsigned header word: 0xFB, which is -5, becomes
// 0xFFFFFFFB and gives -5 again when read as signed.
std::uint32_t signedByte(std::uint8_t byteP)
{
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(byteP)));
}

// A maximum depth in 1/128 foot as metres.
double depthOf(std::uint16_t valueP)
{
    // For example, 12800 is 100 feet and gives 30.48.
    return valueP * 0.3048 * 0.0078125;
}

// The bytes of a profile; whatever lies past its end reads as 0.
class ProfileBytes
{
public:
    ProfileBytes(const std::uint8_t* dataP, unsigned lengthP) : m_data(dataP), m_length(lengthP) {}
    std::uint8_t operator[](unsigned positionP) const { return positionP < m_length ? m_data[positionP] : 0; }

private:
    const std::uint8_t* m_data;
    unsigned m_length;
};

// Returns the alarm code of a stream byte, or 0 when the byte is no alarm. 0x84 and 0x86 share the
// codes of 0x83 and 0x85 but clear activeP: 0x83 gives 15 active, 0x84 gives 15 inactive.
std::uint32_t alarmOf(std::uint8_t byteP, bool& activeP)
{
    activeP = byteP != 0x84 && byteP != 0x86;
    switch (byteP) {
    case 0x7A:
        return 17;
    case 0x7B:
        return 18;
    case 0x7D:
        return 19;
    case 0x7E:
        return 20;
    case 0x7F:
        return 21;
    case 0x81:
        return 22;
    case 0x83:
    case 0x84:
        return 15;
    case 0x85:
    case 0x86:
        return 16;
    default:
        return 0;
    }
}

} // namespace

LumoDevice::LumoDevice(unsigned portP)
    : LumoDevice(std::make_unique<Communication::LumoPort>(portP), portP, false)
{}

LumoDevice::LumoDevice(std::unique_ptr<Communication::IChannel> channelP, unsigned portP)
    : LumoDevice(std::move(channelP), portP, true)
{}

// The cast to LumoPort holds only because the public constructor that passes false has just
// created one. With a channel given from outside the flag is true, so the test stops before the
// cast.
LumoDevice::LumoDevice(std::unique_ptr<Communication::IChannel> channelP, unsigned portP, bool portOpenP)
    : m_port(std::move(channelP)), m_protocol(*m_port, EEPROM_SIZE, ATTEMPTS)
{
    if (!portOpenP && !static_cast<Communication::LumoPort*>(m_port.get())->isOpen()) {
        verifyFailed("m_port.isOpen()", __FILE__, __LINE__);
        setError(PortNotOpened);
        return;
    }
    identify(portP);
}

LumoDevice::~LumoDevice() = default;

// Reads only the first byte of the device information. No answer gives NoDevice, an answer that is
// not in the table gives UnknownModel, and the name is set only on a match.
void LumoDevice::identify(unsigned portP)
{
    std::uint8_t model = 0;
    if (!m_protocol.readFrom(&model, DEV_INFO_AT, 1)) {
        setError(NoDevice);
        DebugTrace() << "Can not find device on COM" << portP << "\n";
        return;
    }
    for (const Model& m : MODELS) {
        if (m.byte == model) {
            m_model = model;
            m_name = m.name;
            return;
        }
    }
    DebugTrace() << "Unknown device: " << unsigned(model) << "\n";
    m_model = 0;
    setError(UnknownModel);
}

bool LumoDevice::readSysData(SysData& sysDataP)
{
    std::uint8_t buf[SYS_DATA_LEN] = {};
    if (!VERIFY(m_protocol.readFrom(buf, SYS_DATA_AT, SYS_DATA_LEN))) {
        setError(CommunicationFailed);
        return false;
    }
    // These two lengths frame every profile in the log, so they must be read before the first one
    // is parsed.
    sysDataP.m_startProfileLen = buf[4];
    sysDataP.m_endProfileLen = buf[5];
    return true;
}

// Only a complete read is remembered; after a failed or stopped one the partial list is cleared,
// and the next call reads again. The finished event is published in each case, even when the list
// was already there. A count of 0 can therefore mean an empty log, a failure or a stop.
unsigned LumoDevice::readProfiles()
{
    if (!m_profilesRead) {
        m_profilesRead = readLog();
        if (!m_profilesRead) {
            m_profiles.clear();
        }
    }
    const auto count = static_cast<unsigned>(m_profiles.size());
    ProgressManager::publish(count, true);
    return count;
}

// Fills the list from the protocol's stream until a length of 0, where a reason other than 0 tells
// a failure from the normal end. The stop request is looked at once per profile, before parsing,
// so the profile in hand is dropped.
bool LumoDevice::readLog()
{
    SysData sysData;
    if (!VERIFY(readSysData(sysData))) {
        return false;
    }
    int reason = 0;
    std::vector<std::uint8_t> buffer(EEPROM_SIZE);
    unsigned length = m_protocol.readFirstProfile(buffer.data(), EEPROM_SIZE, reason);
    bool cancelled = false;
    while (length > 0) {
        if (ProgressManager::instance().isCancelled()) {
            cancelled = true;
            break;
        }
        // The stream brings a profile last byte first.
        std::reverse(buffer.begin(), buffer.begin() + length);
        auto profile = std::make_shared<DiveProfile>(0.3048, 1.0, 1.0);
        const Parsed parsed = parseProfile(*profile, sysData, buffer.data(), length);
        if (parsed == Parsed::Invalid) {
            // Sends an invalid profile down the same path as a broken stream, so the rest of the
            // transmission is drained before the return. A trash profile, in contrast, is just
            // left out and the reading goes on.
            reason = -1;
            break;
        }
        if (parsed == Parsed::Accepted) {
            m_profiles.add(std::move(profile));
            ProgressManager::publish(static_cast<std::uint32_t>(m_profiles.size()), false);
        }
        length = m_protocol.readNextProfile(buffer.data(), EEPROM_SIZE, reason);
    }
    if (reason != 0) {
        DebugTrace() << "Read Lumo profiles failed, reason: " << reason << "\n";
        drain();
        setError(CommunicationFailed);
        return false;
    }
    if (cancelled) {
        return false;
    }
    // The list was filled in order of arrival; afterwards number 0 is the profile received last.
    m_profiles.reverse();
    return true;
}

void LumoDevice::drain()
{
    // Whatever the computer still sends of a broken stream; a computer that never stops is given up
    // after as much as its memory holds.
    std::uint8_t discarded[DRAIN_READ];
    unsigned total = 0;
    while (total < EEPROM_SIZE) {
        // A read that brings nothing within the timeout is taken as the end of the transmission.
        const unsigned n = m_port->read(discarded, DRAIN_READ, DRAIN_TIMEOUT);
        if (n == 0) {
            break;
        }
        total += n;
    }
}

// Splits a profile into a start part, the dive stream and an end part that opens with the end
// mark. With lengths of 15 and 5 in a profile of 120 bytes, the stream is 15 to 114 and the mark
// must be at 115. The length is tested first, as the subtraction would otherwise wrap round.
LumoDevice::Parsed LumoDevice::parseProfile(DiveProfile& profileP, const SysData& sysDataP,
                                            const std::uint8_t* dataP, unsigned lengthP)
{
    const ProfileBytes profileData(dataP, lengthP);
    const unsigned profileLen = lengthP;
    const SysData& sysData = sysDataP;
    if (!VERIFY(profileLen >= sysData.m_startProfileLen + sysData.m_endProfileLen &&
                profileData[profileLen - sysData.m_endProfileLen] == DIVE_END_MARK)) {
        setError(ProfileInvalid);
        return Parsed::Invalid;
    }
    const unsigned end = profileLen - sysData.m_endProfileLen;
    DiveProfile::Header& header = profileP.header();
    const std::uint8_t year = profileData[9];
    // Two-digit years below 90 belong to the 2000s: 24 gives 2024 and 95 gives 1995. The seconds
    // are set to 0.
    const std::uint32_t dateTime[6] = {year < 90 ? year + 2000u : year + 1900u,
                                       profileData[10],
                                       profileData[11],
                                       profileData[12],
                                       profileData[13],
                                       0};
    std::copy(std::begin(dateTime), std::end(dateTime), header.m_dateTime);
    header.m_word14 = profileData[2];

    const std::uint32_t interval = profileData[3];
    DiveParameter& depth = profileP.depth();
    depth.setPresent();
    depth.setScale(0.3048);
    depth.setInterval(interval);
    // The series starts with a sample at the surface, to which the first change of depth is added.
    depth.add(0);

    int feet = 0;
    int maxFeet = 0;
    std::uint32_t underWater = 0;
    std::uint32_t bookMarks = 0;
    // The stream ends at the end mark, and never runs past it.
    for (unsigned position = sysData.m_startProfileLen; position < end; ++position) {
        const std::uint8_t byte = profileData[position];
        if (byte == DIVE_END_MARK) {
            break;
        }
        // Events carry no time of their own and get that of the samples so far, the surface one
        // included: at an interval of 10, an event after two depth bytes is at 30.
        const auto time = static_cast<std::uint32_t>(depth.count()) * interval;
        bool active = true;
        if (const std::uint32_t alarm = alarmOf(byte, active)) {
            profileP.alarms().add(DiveProfile::AlarmRecord(alarm, time, active));
        } else if (byte == 0x7C) {
            profileP.bookMarks().add(DiveProfile::BookMarkRecord(++bookMarks, 0xFFFFFFFF, time));
        } else if (byte == 0x87) {
            // The gas byte is followed by its value. If the stream ends before that value, parsing
            // stops; otherwise the position moves on, so that the value is not taken for a change
            // of depth.
            if (position + 1 >= end) {
                break;
            }
            profileP.gases().add(DiveProfile::GasRecord{profileData[++position], time, 0, 0});
        } else if (byte != 0x79 && byte != 0x82) {
            // What is left is a signed change in feet, not a depth: 0x05 then 0xFE gives 5 and
            // then 3. The bytes 0x79 and 0x82 were excluded above and add no sample, so they take
            // no time either.
            feet += static_cast<std::int8_t>(byte);
            depth.add(feet);
            maxFeet = std::max(maxFeet, feet);
            if (feet > 0) {
                underWater += interval;
            }
        }
    }

    header.m_word0 = static_cast<std::uint32_t>(depth.count()) * interval;
    header.m_duration = underWater;
    // Feet to centimetres in whole numbers, with 50 added to round: 33 feet is 100584, then
    // 100634, and gives 1006.
    header.m_word1 = static_cast<std::uint32_t>((maxFeet * 3048 + 50) / 100);
    header.m_sampleInterval = interval;
    // Byte 1 counts hours and byte 0 minutes: 1 and 12 give 4320 seconds.
    header.m_clockDuration = profileData[1] * 3600u + profileData[0] * 60u;
    header.m_word94 = profileData[5] * 2u;
    header.m_word95 = profileData[6];
    header.m_word96 = profileData[7];
    header.m_word97 = signedByte(profileData[8]);
    // The end mark is at end, so the values of the end part start one further on. If that part is
    // shorter than five bytes, the missing ones read as 0.
    header.m_word98 = signedByte(profileData[end + 1]);
    header.m_word99 = signedByte(profileData[end + 2]);
    header.m_word100 = profileData[end + 3] * 2u;
    const std::uint8_t last = profileData[end + 4];
    // Here the top bit is a sign and the other seven the amount, unlike in signedByte: 0x03 gives
    // 6 and 0x83 gives -6, stored as an unsigned word.
    header.m_word101 = last < 0x80 ? last * 2u : static_cast<std::uint32_t>(-(last & 0x7F) * 2);

    const std::uint8_t flags = profileData[4];
    const unsigned setting = flags & 0x0F;
    // Two settings of three values each are packed into one number: 7 gives 1 for m_word18 and 2
    // for m_word17. Values from 9 to 15 leave both words as they were.
    if (setting <= 8) {
        header.m_word18 = setting % 3;
        header.m_word17 = setting / 3;
    }
    const bool bit6 = (flags & 0x40) != 0;
    // The same bits mean different things by model. With bit 0x40 set and byte 6 zero, models 3, 4
    // and 5 give 3 and the others 2; model 5 ignores byte 6 altogether.
    if (m_model == 5) {
        header.m_word13 = bit6 ? 3 : 2;
    } else if (m_model == 3 || m_model == 4) {
        header.m_word13 = profileData[6] != 0 ? 1 : (bit6 ? 3 : 0);
    } else {
        header.m_word13 = profileData[6] != 0 ? 1 : (bit6 ? 2 : 0);
    }
    // On these two models byte 7 counts only when bit 0x10 is set; otherwise the value stored
    // above is replaced by 100.
    if (m_model == 10 || m_model == 11) {
        header.m_word96 = (flags & 0x10) != 0 ? profileData[7] : 100;
    }

    // A profile can be framed correctly and still hold impossible values. It is then reported as
    // Trash, which makes readLog skip it without ending the read.
    const std::uint32_t* when = header.m_dateTime;
    if (when[1] < 1 || when[1] > 12 || when[2] < 1 || when[2] > 31 || when[3] > 23 || when[4] > 59 ||
        header.m_word14 < 1 || header.m_word14 > 121) {
        DebugTrace() << "Trash skipped from the last profile\n";
        return Parsed::Trash;
    }
    return Parsed::Accepted;
}

bool LumoDevice::getProfileDateTime(std::uint32_t (&outP)[6], unsigned profileP)
{
    return m_profiles.getDateTime(outP, profileP);
}

bool LumoDevice::getProfileSummary(std::uint32_t (&outP)[7], unsigned profileP)
{
    return m_profiles.getSummary(outP, profileP);
}

DiveProfile* LumoDevice::getProfile(unsigned profileP)
{
    return m_profiles.get(profileP);
}

bool LumoDevice::getDeviceInfo(DeviceInfo& infoP)
{
    std::uint8_t buf[DEV_INFO_LEN] = {};
    if (!VERIFY(m_protocol.readFrom(buf, DEV_INFO_AT, DEV_INFO_LEN))) {
        setError(CommunicationFailed);
        return false;
    }
    infoP.m_model = buf[0];
    infoP.m_identification[0] = buf[1];
    // The serial number has its low byte first, unlike the history values: 0x10, 0x27, 0, 0 gives
    // 10000.
    infoP.m_serialNumber = std::uint32_t(buf[2]) | (std::uint32_t(buf[3]) << 8) |
                           (std::uint32_t(buf[4]) << 16) | (std::uint32_t(buf[5]) << 24);
    return true;
}

bool LumoDevice::getPersonalInfo(PersonalInfo& infoP)
{
    // The extra byte stays 0, so that a text filling the whole area is still terminated.
    std::uint8_t buf[PERS_DATA_LEN + 1] = {};
    if (!VERIFY(m_protocol.readFrom(buf, PERS_DATA_AT, PERS_DATA_LEN))) {
        setError(CommunicationFailed);
        return false;
    }
    infoP.set(reinterpret_cast<const char*>(buf));
    return true;
}

bool LumoDevice::setPersonalInfo(const PersonalInfo& infoP)
{
    // The area is written at its full length from a zeroed buffer, so no rest of a longer earlier
    // text is left behind.
    char buf[PERS_DATA_LEN] = {};
    ModelToolkit::copyString(buf, PERS_DATA_LEN, infoP.c_str());
    const bool written = VERIFY(m_protocol.writeTo(PERS_DATA_AT, (uint8*)buf, PERS_DATA_LEN));
    if (!written) {
        setError(CommunicationFailed);
    }
    return written;
}

bool LumoDevice::getHistory(History& historyP)
{
    std::uint8_t history[HISTORY_LEN] = {};
    std::uint8_t freeHistory[FREE_HISTORY_LEN] = {};
    // Both areas are read before a field is set, so on failure the caller's history is unchanged.
    // The times are in minutes and are converted to seconds below.
    if (!VERIFY(m_protocol.readFrom(history, HISTORY_AT, HISTORY_LEN)) ||
        !VERIFY(m_protocol.readFrom(freeHistory, FREE_HISTORY_AT, FREE_HISTORY_LEN))) {
        setError(CommunicationFailed);
        return false;
    }
    historyP.maxDepth = depthOf(bigEndian16(history));
    historyP.diveTime = bigEndian16(history + 2) * 60u;
    historyP.diveCount = bigEndian16(history + 4);
    historyP.freeDiveMaxDepth = depthOf(bigEndian16(freeHistory));
    historyP.freeDiveWord = bigEndian16(freeHistory + 2) * 60u;
    historyP.freeDiveShort = 0;
    return true;
}

bool LumoDevice::resetHistory()
{
    const std::uint8_t val = 0;
    return VERIFY(m_protocol.writeTo(HISTORY_AT + 1, &val, sizeof(val))
                      ? m_protocol.writeTo(FREE_HISTORY_AT + 1, &val, sizeof(val))
                      : false);
}

bool LumoDevice::sleep()
{
    return VERIFY(m_protocol.sleep());
}

// Lets readMemory and writeMemory refuse bad arguments before the computer is contacted. The
// caller passes the text of its pointer check, so that the log names its own variable.
bool LumoDevice::checkRange(const void* pointerP, const char* checkP, unsigned addressP, unsigned sizeP)
{
    if (!pointerP) {
        verifyFailed(checkP, __FILE__, __LINE__);
        setError(InvalidArgument);
        return false;
    }
    const unsigned address = addressP;
    // Widened to 64 bits so that the sum below cannot wrap: address 0x10 with size 0xFFFFFFFF
    // would come to 0xF in 32 bits and pass.
    const std::uint64_t size = sizeP;
    if (!VERIFY(address < EEPROM_SIZE && address + size <= EEPROM_SIZE)) {
        DebugTrace() << "Invalid range: [" << address << ", " << address + size << "]\n";
        setError(InvalidArgument);
        return false;
    }
    return true;
}

bool LumoDevice::readMemory(void* targetP, unsigned addressP, unsigned sizeP)
{
    void* const target = targetP;
    const unsigned address = addressP;
    const unsigned size = sizeP;
    // A refused range has already set InvalidArgument, so CommunicationFailed below means that the
    // arguments were accepted but the transfer failed.
    if (!checkRange(target, "target != 0", address, size)) {
        return false;
    }
    if (!VERIFY(m_protocol.readFrom((uint8*)target, address, size))) {
        setError(CommunicationFailed);
        return false;
    }
    return true;
}

bool LumoDevice::writeMemory(unsigned addressP, const void* sourceP, unsigned sizeP)
{
    const void* const source = sourceP;
    const unsigned address = addressP;
    const unsigned size = sizeP;
    if (!checkRange(source, "source != 0", address, size)) {
        return false;
    }
    if (!VERIFY(m_protocol.writeTo(address, (const uint8*)source, size))) {
        setError(CommunicationFailed);
        return false;
    }
    return true;
}

} // namespace Halvex
