/*
 * Decodes the raw log header of a dive into DiveProfile::Header and maps device alarm indexes to
 * program alarm ids. The constructors hand a Layout to one shared implementation, which adjusts
 * offsets, units and alarm range by it. readProfileHeader fetches the header in one piece and
 * picks fields by byte offset; readProfile works out where the parameter count lies and leaves the
 * remaining work to the base class.
 */
#include "divecomputer/orvan/KestraDevice.h"

#include "divecomputer/orvan/MorvikDevice.h"
#include "divecomputer/orvan/SelboDevice.h"
#include "divecomputer/orvan/VarrinDevice.h"
#include "toolkit/ErrorLog.h"

#include <algorithm>

namespace Halvex {

namespace {

constexpr std::uint16_t COUNT_AT = 58;

} // namespace

KestraDevice::KestraDevice(Communication::CachingCspProtocol& protocolP, DiveLogReader::MemoryCallback readP,
                           DiveLogReader::MemoryCallback writeP)
    : KestraDevice(protocolP, Kestra::diveLog(), std::move(readP), std::move(writeP),
                   {59, true, false, true, 16})
{}

KestraDevice::KestraDevice(Communication::CachingCspProtocol& protocolP, DiveLogReader& logP,
                           DiveLogReader::MemoryCallback readP, DiveLogReader::MemoryCallback writeP,
                           const Layout& layoutP)
    : OrvanLogDevice(protocolP, logP, std::move(readP), std::move(writeP)), m_layout(layoutP)
{}

int KestraDevice::mapAlarmId(int deviceAlarmP)
{
    // With 16 alarms, index 15 comes back as 15 and index 16 as -1, on which OrvanDevice::onAlarm
    // drops the record.
    return deviceAlarmP >= 0 && deviceAlarmP < m_layout.alarms ? deviceAlarmP : -1;
}

bool KestraDevice::readProfileHeader(DiveProfile::Header& headerP)
{
    // Sized for the longer header: headerSize must be 59 or 60, since more would overrun b and
    // less would make extra wrap around.
    std::uint8_t b[60] = {};
    // Selbo's header has one byte more, and the fields after its alarm bytes move by it.
    const unsigned extra = m_layout.headerSize - 59;
    const bool retVal = log().diveLogReadProfileData(1, b, static_cast<std::uint8_t>(m_layout.headerSize));
    // headerP is written only after this check, so a failed read leaves it as it was.
    if (!VERIFY(retVal)) {
        return false;
    }
    std::uint16_t tissues[9];
    for (unsigned i = 0; i < 9; ++i) {
        tissues[i] = littleEndian16(b + 36 + 2 * i);
    }
    shiftTissueWords(tissues);

    headerP.m_word0 = littleEndian16(b + 6);
    headerP.m_word1 = littleEndian16(b + 8);
    headerP.m_duration = m_layout.durationInMinutes ? littleEndian16(b + 10) * 60u : littleEndian16(b + 10);
    headerP.m_word4 = littleEndian16(b + 12);
    if (m_layout.word4NoValueIsZero && headerP.m_word4 == 0xFFFF) {
        headerP.m_word4 = 0;
    }
    headerP.m_word5 = b[14];
    // The log holds b[16] to b[18] ahead of the two-byte value at 19, b[21] and b[22]; m_dateTime
    // takes those three first.
    const std::uint32_t dateTime[6] = {littleEndian16(b + 19), b[21], b[22], b[16], b[17], b[18]};
    std::copy(std::begin(dateTime), std::end(dateTime), headerP.m_dateTime);
    headerP.m_sampleInterval = b[23];
    headerP.m_word13 = b[24];
    headerP.m_word14 = b[25];
    headerP.m_clockDuration = b[26] * 3600u + b[27] * 60u;
    headerP.m_word16 = b[28];
    headerP.m_word17 = b[29];
    headerP.m_word18 = b[30];
    headerP.m_word19 = b[31];
    for (unsigned i = 0; i < 3; ++i) {
        headerP.m_mixtures[i] = DiveProfile::Mixture{};
        headerP.m_mixtures[i].m_oxygen = b[32 + i];
    }
    headerP.m_word57 = b[35];
    std::copy(std::begin(tissues), std::end(tissues), headerP.m_tissueA);
    headerP.m_alarmBits = mapAlarmBits(littleEndian16(b + 54));
    headerP.m_nrOfParameters = b[57 + extra];
    headerP.m_parameterMask = b[58 + extra];
    // With a 60-byte header b[56] supplies bits 16 to 23, so the bytes 01 00 02 give 0x020001.
    // With 59 bytes b[56] is the initial state and must stay out.
    headerP.m_deviceAlarmBits = littleEndian16(b + 54) | (extra ? std::uint32_t(b[56]) << 16 : 0u);
    headerP.m_initialState = b[56 + extra];
    return true;
}

bool KestraDevice::readProfile(std::uint16_t indexP, DiveProfile& profileP)
{
    const std::string open = "diveLogOpenProfile(profileIndex)";
    // Gives 58 for a 59-byte header and 59 for 60 bytes: one more than the count's place in b,
    // because b starts at the entry's second byte.
    const auto countAt = static_cast<std::uint16_t>(COUNT_AT + m_layout.headerSize - 59);
    return readProfileParameters(
        indexP, profileP, {countAt, m_layout.qualifiedOpenCheck ? qualified(open.c_str()) : open, false});
}

MorvikDevice::MorvikDevice(Communication::CachingCspProtocol& protocolP, DiveLogReader::MemoryCallback readP,
                           DiveLogReader::MemoryCallback writeP)
    : KestraDevice(protocolP, Morvik::diveLog(), std::move(readP), std::move(writeP),
                   {59, true, false, true, 16})
{}

VarrinDevice::VarrinDevice(Communication::CachingCspProtocol& protocolP, DiveLogReader::MemoryCallback readP,
                           DiveLogReader::MemoryCallback writeP)
    : KestraDevice(protocolP, Varrin::diveLog(), std::move(readP), std::move(writeP),
                   {59, true, true, false, ALARM_COUNT})
{}

int VarrinDevice::mapAlarmId(int deviceAlarmP)
{
    // Index 12 becomes 28 and index 15 becomes 27; the others keep their number.
    static constexpr int alarms[ALARM_COUNT] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 28, 13, 14, 27};
    if (!VERIFY(deviceAlarmP >= 0 && deviceAlarmP < ALARM_COUNT)) {
        return -1;
    }
    return alarms[deviceAlarmP];
}

} // namespace Halvex
