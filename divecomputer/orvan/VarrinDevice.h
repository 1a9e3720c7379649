#pragma once

#include "divecomputer/orvan/KestraDevice.h"

namespace Halvex {

// The model device of the Varrin line (the Ardel2, Quillo2, Ardel3 and Quillo3 models): a log kept
// as the Kestra keeps it, with alarm indexes of its own.
class VarrinDevice : public KestraDevice
{
public:
    static constexpr int ALARM_COUNT = 16;

    explicit VarrinDevice(Communication::CachingCspProtocol& protocolP,
                          DiveLogReader::MemoryCallback readP = {},
                          DiveLogReader::MemoryCallback writeP = {});

    int mapAlarmId(int deviceAlarmP) override;
};

} // namespace Halvex
