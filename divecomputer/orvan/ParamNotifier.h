#pragma once

#include "divecomputer/DiveProfile.h"
#include "toolkit/TValueEvent.h"

#include <cstdint>

namespace Halvex {

// The dive-log readers hand every sample and event of a logged dive to these functions, which
// publish it as a class-wide event. Observers run synchronously, on the reading thread, in the
// middle of the read step; they attach before the log is stepped and detach afterwards.
using StateEvent = SwToolkit::TValueEvent<DiveProfile::StateRecord>;
using AlarmEvent = SwToolkit::TValueEvent<DiveProfile::AlarmRecord>;
using BookMarkEvent = SwToolkit::TValueEvent<DiveProfile::BookMarkRecord>;
using GasEvent = SwToolkit::TValueEvent<DiveProfile::GasRecord>;
using DepthEvent = SwToolkit::TValueEvent<DepthRecord>;
using PressureEvent = SwToolkit::TValueEvent<PressureRecord>;
using TemperatureEvent = SwToolkit::TValueEvent<TemperatureRecord>;
using DeviceDataEvent = SwToolkit::TValueEvent<DiveProfile::DeviceData>;

// Time offsets are the device's, relative to the last depth sample.
void notifyState(std::uint32_t stateP, std::uint32_t timeOffsetP);
// Bit 7 of the code tells that the alarm ended, bits 0-6 the device's alarm index.
void notifyAlarm(std::uint32_t codeP, std::uint32_t timeOffsetP);
// The heading in half degrees; above 720 means none.
void notifyBookMark(std::uint32_t idP, std::uint32_t timeOffsetP, std::uint32_t rawHeadingP);
// A gas that cannot exist (more than 100 %) is logged and still published.
void notifyGas(std::uint32_t o2ValP, std::uint32_t timeOffsetP, std::uint32_t heValP, std::uint32_t mixtureP);
void notifyDepth(std::uint32_t rawP);
void notifyPressure(std::uint32_t rawP);
void notifyTemperature(std::int32_t rawP);
// More bytes than a record holds are logged and not published.
void notifyDeviceData(std::uint32_t idP, const std::uint8_t* bytesP, std::uint32_t sizeP,
                      std::uint32_t timeOffsetP);

} // namespace Halvex
