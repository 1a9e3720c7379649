#pragma once

#include "communication/CspProtocol.h"
#include "divecomputer/orvan/OrvanDeviceAbs.h"

#include <cstdint>

namespace Halvex {

// The model device of the trimix dive computer: its gas mixtures, alarms and tissue-calculation
// setting. Every get asks the computer and every set writes it at once; a set checks all it is given
// before the first byte goes out, so an invalid value never leaves a half-written computer.
class TrionaDevice : public OrvanDeviceAbs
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

    explicit TrionaDevice(Communication::CachingCspProtocol& protocolP);

    bool getMixtures(DiveProfile::Mixture (&mixturesP)[8]) override;
    bool setMixtures(const DiveProfile::Mixture (&mixturesP)[8]) override;
    bool getAlarmData(int alarmIdP, AlarmData& dataP) override;
    bool setAlarmData(int alarmIdP, const AlarmData& dataP) override;
    bool getTissueCalcSetting(TissueCalcSetting& settingP) override;
    bool setTissueCalcSetting(const TissueCalcSetting& settingP) override;

    int mapAlarmId(int deviceAlarmP) override;

    static bool validMixture(const DiveProfile::Mixture& mixtureP);
    static bool checkAlarmData(int alarmIdP, const AlarmData& dataP);
    static bool validTissueSetting(const TissueCalcSetting& settingP);
    // The device alarm index of a program alarm id; -1 when the computer has none for it.
    static int deviceAlarm(int alarmIdP);

private:
    Communication::CachingCspProtocol& m_protocol;
};

} // namespace Halvex
