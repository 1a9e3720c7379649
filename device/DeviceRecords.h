#pragma once

#include "device/IDiveComputer.h"
#include "divecomputer/DiveComputerAbs.h"
#include "divecomputer/DiveProfile.h"

namespace Halvex::Diving {

// The settings of the trimix computer in the device layer's records: what a store writes and what a
// read brings back. Zero-initialised.
struct DeviceRecords
{
    DiveProfile::Mixture mixtures[DiveProfile::MIXTURES] = {};
    DiveComputerAbs::AlarmData depthAlarm{}; // centimetres
    DiveComputerAbs::AlarmData timeAlarm{};  // minutes
    DiveComputerAbs::TissueCalcSetting tissueSettings{};

    // The records to write for a settings record: ppO2 in tenths of a bar and the depth alarm in
    // centimetres rounded half away from zero, the time alarm in whole minutes (truncated), the
    // conservatism index as -2 to 2, and no maximum operating depth.
    static DeviceRecords fromSettings(const IDiveComputer::DiveSettings& settingsP);

    // The settings record of what a computer holds. Divided, not multiplied by a tenth, so that 14 gives
    // exactly the 1.4 bar a planner limit of 1.4 is. A gas the computer could not have been given is
    // marked as not accepted.
    IDiveComputer::DiveSettings toSettings() const;

    // Whether the computer takes every record: all of it is checked before the first byte is sent, so
    // a refused value never leaves a half-written computer.
    bool isAccepted() const;

    // Makes the records read from a computer acceptable, each value on its own, and logs each change:
    // a gas that is off and holds values the computer could not have been given becomes an unused one
    // (off, air at 1.4 bar), so that writing it back is accepted; the tissue setting and the alarms are
    // brought within their ranges. A gas that is on stays as read, however odd, so that the user sees
    // what the computer holds (toSettings marks it). The maximum operating depth is not used and stays
    // as read.
    void makeAcceptable();

    // Byte for byte, as the records travel; the maximum operating depth of the gases, which the
    // computer works out itself, is left out.
    bool sameSettings(const DeviceRecords& otherP) const;
};

} // namespace Halvex::Diving
