/*
 * Turns a trimix computer's command replies and log headers into the program's structures, and its
 * settings back into bytes. A get returns what the computer sent without a range check and leaves
 * the output alone on failure. Alarm ids go through one table both ways, mapAlarmId from device to
 * program and deviceAlarm back. For a logged dive, openProfile comes first, then
 * readProfileHeader, then readProfile, which relies on the header fields filled before it.
 */
#include "divecomputer/orvan/TrionaDevice.h"

#include "toolkit/DebugTrace.h"
#include "toolkit/ErrorLog.h"

#include <algorithm>

namespace Halvex {

namespace Triona {

// Program alarm id of each device alarm index.
constexpr int alarms[TrionaDevice::ALARM_COUNT] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                   10, 11, 13, 14, 27, 28, 29, 30, 31, 32};

constexpr unsigned MOD_MAX = 15000;
// State, oxygen, helium and ppO2 take a byte each and mod takes two, so the 48-byte block holds
// eight entries.
constexpr unsigned ENTRY_SIZE = 6;

} // namespace Triona

TrionaDevice::TrionaDevice(Communication::CachingCspProtocol& protocolP, DiveLogReader::MemoryCallback readP,
                           DiveLogReader::MemoryCallback writeP)
    : OrvanLogDevice(protocolP, Triona::diveLog(), std::move(readP), std::move(writeP))
{}

bool TrionaDevice::readProfileHeader(DiveProfile::Header& headerP)
{
    std::uint8_t b[LOG_HEADER_SIZE] = {};
    // The read starts at byte 1 of the open entry, so b[i] is the entry's byte i + 1. The
    // parameter count in b[131] is therefore byte 132, the position readProfile passes on.
    const bool retVal = log().diveLogReadProfileData(1, b, LOG_HEADER_SIZE);
    if (!VERIFY(retVal)) {
        return false;
    }
    // Three bytes carry 24 bits, but the table ends at index 19: a set bit from 20 to 23 fails the
    // check in mapAlarmId and is left out of m_alarmBits. The raw bits are kept too, because
    // readProfileParameters takes the start alarms from them.
    const std::uint32_t deviceAlarms = b[43] | (std::uint32_t(b[44]) << 8) | (std::uint32_t(b[45]) << 16);
    headerP.m_alarmBits = mapAlarmBits(deviceAlarms);
    headerP.m_word0 = littleEndian16(b + 6);
    headerP.m_word1 = littleEndian16(b + 8);
    headerP.m_word2 = littleEndian16(b + 10);
    headerP.m_duration = littleEndian16(b + 12) * 60u;
    headerP.m_word4 = littleEndian16(b + 14);
    headerP.m_word5 = b[16];
    headerP.m_word102 = littleEndian16(b + 17);
    headerP.m_word103 = littleEndian16(b + 19);
    headerP.m_word104 = b[21];
    // The entry stores the time at 22 to 24 ahead of the date at 25 to 28; the array takes the
    // date first.
    const std::uint32_t dateTime[6] = {littleEndian16(b + 25), b[27], b[28], b[22], b[23], b[24]};
    std::copy(std::begin(dateTime), std::end(dateTime), headerP.m_dateTime);
    headerP.m_sampleInterval = b[29];
    headerP.m_word13 = b[30];
    headerP.m_word14 = b[31];
    headerP.m_clockDuration = b[32] * 3600u + b[33] * 60u;
    // Stored with 2 added. The subtraction is unsigned, so a stored 1 gives 0xFFFFFFFF, the bit
    // pattern of -1.
    headerP.m_word17 = b[34] - 2u;
    headerP.m_word18 = b[35];
    headerP.m_word19 = b[36];
    headerP.m_word20 = b[37];
    headerP.m_word55 = littleEndian32(b + 39);
    headerP.m_deviceAlarmBits = deviceAlarms;
    headerP.m_initialState = b[46];
    headerP.m_nrOfParameters = b[131];
    headerP.m_parameterMask = b[132];
    // The two values of a compartment lie side by side, four bytes per pair. Nine pairs fill 47 to
    // 82, and the mixtures follow at 83.
    for (unsigned i = 0; i < 9; ++i) {
        headerP.m_tissueA[i] = littleEndian16(b + 47 + 4 * i);
        headerP.m_tissueB[i] = littleEndian16(b + 49 + 4 * i);
    }
    for (unsigned i = 0; i < DiveProfile::MIXTURES; ++i) {
        const std::uint8_t* entry = b + 83 + i * Triona::ENTRY_SIZE;
        headerP.m_mixtures[i] =
            DiveProfile::Mixture{entry[0], entry[1], entry[2], entry[3], littleEndian16(entry + 4)};
    }
    return true;
}

bool TrionaDevice::readProfile(std::uint16_t indexP, DiveProfile& profileP)
{
    return readProfileParameters(indexP, profileP, {132, "diveLogOpenProfile(profileIndex)", true});
}

int TrionaDevice::deviceAlarm(int alarmIdP)
{
    // The table skips ids, so the index has to be searched: id 13 is found at index 12, while 12
    // and 15 are absent and give -1.
    for (unsigned i = 0; i < ALARM_COUNT; ++i) {
        if (Triona::alarms[i] == alarmIdP) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int TrionaDevice::mapAlarmId(int deviceAlarmP)
{
    if (!VERIFY(deviceAlarmP >= 0 && deviceAlarmP < static_cast<int>(ALARM_COUNT))) {
        return -1;
    }
    return Triona::alarms[deviceAlarmP];
}

bool TrionaDevice::validMixture(const DiveProfile::Mixture& mixtureP)
{
    // Oxygen is limited to 100 before it is subtracted, so the helium limit cannot go below zero:
    // 21 % oxygen allows up to 79 % helium. The upper limits also make the values fit the bytes
    // setMixtures writes, two for mod and one for the others.
    return mixtureP.m_state <= 2 && mixtureP.m_oxygen >= 8 && mixtureP.m_oxygen <= 100 &&
           mixtureP.m_helium <= 100 - mixtureP.m_oxygen && mixtureP.m_ppO2 >= 5 && mixtureP.m_ppO2 <= 16 &&
           mixtureP.m_mod <= Triona::MOD_MAX;
}

bool TrionaDevice::checkAlarmData(int alarmIdP, const AlarmData& dataP)
{
    // Read as signed, a value such as 0xFFFFFFFF becomes -1 and fails the lower limit. Both limits
    // are inclusive. Alarms other than these two are refused, so setAlarmData cannot write them
    // although getAlarmData can ask for them.
    const auto value = static_cast<std::int32_t>(dataP.m_value);
    switch (alarmIdP) {
    case DiveProfile::AlarmRecord::DiveTime:
        return value >= DIVE_TIME_MIN && value <= DIVE_TIME_MAX;
    case DiveProfile::AlarmRecord::MaxDepth:
        return value >= MAX_DEPTH_MIN && value <= MAX_DEPTH_MAX;
    default:
        return false;
    }
}

bool TrionaDevice::validTissueSetting(const TissueCalcSetting& settingP)
{
    return settingP.m_personal >= -2 && settingP.m_personal <= 2 && settingP.m_altitude >= 0 &&
           settingP.m_altitude <= 2;
}

bool TrionaDevice::getMixtures(DiveProfile::Mixture (&mixturesP)[DiveProfile::MIXTURES])
{
    std::uint8_t block[MIXTURE_BLOCK] = {};
    const bool retVal = protocol().command(ReadMixtures, nullptr, 0, block, MIXTURE_BLOCK);
    if (!VERIFY(retVal)) {
        setError(CommunicationFailed);
        return false;
    }
    for (unsigned i = 0; i < DiveProfile::MIXTURES; ++i) {
        const std::uint8_t* entry = block + i * Triona::ENTRY_SIZE;
        mixturesP[i] = DiveProfile::Mixture{entry[0], entry[1], entry[2], entry[3],
                                            std::uint32_t(entry[4]) | (std::uint32_t(entry[5]) << 8)};
    }
    return true;
}

bool TrionaDevice::setMixtures(const DiveProfile::Mixture (&mixturesP)[DiveProfile::MIXTURES])
{
    std::uint8_t block[MIXTURE_BLOCK] = {};
    for (unsigned i = 0; i < DiveProfile::MIXTURES; ++i) {
        const DiveProfile::Mixture& mix = mixturesP[i];
        // One invalid mixture ends the call while the block is still only in memory, so the
        // mixtures already packed are not sent either.
        if (!VERIFY(validMixture(mix))) {
            DebugTrace() << "invalid mix" << i + 1 << " - state: " << int(std::int8_t(mix.m_state))
                         << ", O2%: " << mix.m_oxygen << ", He%: " << mix.m_helium << ", ppO2: " << mix.m_ppO2
                         << ", mod: " << mix.m_mod << "\n";
            setError(InvalidArgument);
            return false;
        }
        std::uint8_t* entry = block + i * Triona::ENTRY_SIZE;
        entry[0] = mix.m_state;
        entry[1] = static_cast<std::uint8_t>(mix.m_oxygen);
        entry[2] = static_cast<std::uint8_t>(mix.m_helium);
        entry[3] = static_cast<std::uint8_t>(mix.m_ppO2);
        // Low byte first: 15000 is 0x3A98 and goes out as 98 3A. Alarm values use the opposite
        // order.
        entry[4] = static_cast<std::uint8_t>(mix.m_mod & 0xFF);
        entry[5] = static_cast<std::uint8_t>(mix.m_mod >> 8);
    }
    const bool retVal = protocol().command(WriteMixtures, block, MIXTURE_BLOCK);
    if (!VERIFY(retVal)) {
        setError(CommunicationFailed);
        return false;
    }
    return true;
}

bool TrionaDevice::getAlarmData(int alarmIdP, AlarmData& dataP)
{
    const int devAlarm = deviceAlarm(alarmIdP);
    if (!VERIFY(devAlarm >= 0)) {
        setError(InvalidArgument);
        return false;
    }
    const std::uint8_t index = static_cast<std::uint8_t>(devAlarm);
    std::uint8_t packet[4] = {};
    const bool retVal = protocol().command(ReadAlarm, &index, 1, packet, 4);
    if (!VERIFY(retVal)) {
        setError(CommunicationFailed);
        return false;
    }
    dataP.m_enabled = packet[1] != 0 ? 1 : 0;
    // High byte first: 2E E0 is 12000. packet[0] is not looked at.
    dataP.m_value = std::uint32_t(packet[2]) * 256 + packet[3];
    return true;
}

bool TrionaDevice::setAlarmData(int alarmIdP, const AlarmData& dataP)
{
    const int devAlarm = deviceAlarm(alarmIdP);
    if (!VERIFY(devAlarm >= 0)) {
        DebugTrace() << "Invalid alarm: " << alarmIdP << "\n";
        setError(InvalidArgument);
        return false;
    }
    if (!VERIFY(checkAlarmData(alarmIdP, dataP))) {
        DebugTrace() << "Invalid alarm data: id: " << alarmIdP << ", data: " << std::int32_t(dataP.m_value)
                     << "\n";
        setError(InvalidArgument);
        return false;
    }
    const std::uint8_t packet[4] = {
        static_cast<std::uint8_t>(devAlarm), std::uint8_t(dataP.m_enabled != 0 ? 1 : 0),
        static_cast<std::uint8_t>(dataP.m_value >> 8), static_cast<std::uint8_t>(dataP.m_value & 0xFF)};
    const bool retVal = protocol().command(WriteAlarm, packet, 4);
    if (!VERIFY(retVal)) {
        setError(CommunicationFailed);
        return false;
    }
    return true;
}

bool TrionaDevice::getTissueCalcSetting(TissueCalcSetting& settingP)
{
    const std::uint8_t request = 0;
    std::uint8_t packet[3] = {};
    const bool retVal = protocol().command(ReadTissueSetting, &request, 1, packet, 3);
    if (!VERIFY(retVal)) {
        setError(CommunicationFailed);
        return false;
    }
    // The computer keeps the personal setting with 2 added, so bytes 0 to 4 stand for -2 to 2.
    settingP.m_personal = int(packet[2]) - 2;
    settingP.m_altitude = packet[1];
    return true;
}

bool TrionaDevice::setTissueCalcSetting(const TissueCalcSetting& settingP)
{
    if (!VERIFY(validTissueSetting(settingP))) {
        setError(InvalidArgument);
        DebugTrace() << "invalid setting: personal: " << settingP.m_personal
                     << ", altitude: " << settingP.m_altitude << "\n";
        return false;
    }
    // The check above guarantees a sum of 0 to 4; unchecked, a personal setting of -3 would be
    // sent as 255.
    const std::uint8_t packet[3] = {0, static_cast<std::uint8_t>(settingP.m_altitude),
                                    static_cast<std::uint8_t>(settingP.m_personal + 2)};
    const bool retVal = protocol().command(WriteTissueSetting, packet, 3);
    if (!VERIFY(retVal)) {
        setError(CommunicationFailed);
        return false;
    }
    return true;
}

} // namespace Halvex
