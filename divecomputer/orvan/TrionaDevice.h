#pragma once

#include "divecomputer/orvan/OrvanLogDevice.h"

#include <cstdint>

namespace Halvex {

// The model device of the trimix dive computer: its gas mixtures, alarms and tissue-calculation
// setting, its dive history and its dive log. Every get asks the computer and every set writes it at
// once; a set checks all it is given before the first byte goes out, so an invalid value never leaves
// a half-written computer.
class TrionaDevice : public OrvanLogDevice
{
public:
    enum Command : std::uint8_t
    {
        ReadMixtures = 0x30,
        WriteMixtures = 0x31,
        ReadAlarm = 0x32,
        WriteAlarm = 0x33,
        ReadTissueSetting = 0x34,
        WriteTissueSetting = 0x35
    };
    static constexpr unsigned MIXTURE_BLOCK = 48;
    static constexpr unsigned ALARM_COUNT = 20;
    // The alarm values the computer takes.
    static constexpr int DIVE_TIME_MIN = 1; // minutes
    static constexpr int DIVE_TIME_MAX = 999;
    static constexpr int MAX_DEPTH_MIN = 300; // centimetres
    static constexpr int MAX_DEPTH_MAX = 12000;

    static constexpr unsigned LOG_HEADER_SIZE = 133;

    explicit TrionaDevice(Communication::CachingCspProtocol& protocolP,
                          DiveLogReader::MemoryCallback readP = {},
                          DiveLogReader::MemoryCallback writeP = {});

    bool getMixtures(DiveProfile::Mixture (&mixturesP)[DiveProfile::MIXTURES]) override;
    bool setMixtures(const DiveProfile::Mixture (&mixturesP)[DiveProfile::MIXTURES]) override;
    bool getAlarmData(int alarmIdP, AlarmData& dataP) override;
    bool setAlarmData(int alarmIdP, const AlarmData& dataP) override;
    bool getTissueCalcSetting(TissueCalcSetting& settingP) override;
    bool setTissueCalcSetting(const TissueCalcSetting& settingP) override;

    bool readProfileHeader(DiveProfile::Header& headerP) override;
    bool readProfile(std::uint16_t indexP, DiveProfile& profileP) override;
    int mapAlarmId(int deviceAlarmP) override;

    static bool validMixture(const DiveProfile::Mixture& mixtureP);
    static bool checkAlarmData(int alarmIdP, const AlarmData& dataP);
    static bool validTissueSetting(const TissueCalcSetting& settingP);
    // The device alarm index of a program alarm id; -1 when the computer has none for it.
    static int deviceAlarm(int alarmIdP);
};

} // namespace Halvex
