/*
 * Wraps each sample or event of a logged dive in its record and publishes it by constructing the
 * matching event object, which is not used afterwards. Values pass on raw, without scaling or
 * translation of alarm codes. Gases and device data are checked first, with different outcomes on
 * failure.
 */
#include "divecomputer/orvan/ParamNotifier.h"

#include "toolkit/DebugTrace.h"
#include "toolkit/ErrorLog.h"

#include <cstring>

namespace Halvex {

void notifyState(std::uint32_t stateP, std::uint32_t timeOffsetP)
{
    const StateEvent event(DiveProfile::StateRecord{stateP, timeOffsetP});
}

void notifyAlarm(std::uint32_t codeP, std::uint32_t timeOffsetP)
{
    DiveProfile::AlarmRecord record;
    // The code is stored undivided: 0x83, the end of device alarm 3, arrives as m_id 0x83.
    record.m_id = codeP;
    record.m_timeOffset = timeOffsetP;
    const AlarmEvent event(record);
}

void notifyBookMark(std::uint32_t idP, std::uint32_t timeOffsetP, std::uint32_t rawHeadingP)
{
    // The record takes the heading before the time offset, the reverse of this function's
    // parameters.
    const BookMarkEvent event(DiveProfile::BookMarkRecord(idP, rawHeadingP, timeOffsetP));
}

void notifyGas(std::uint32_t o2ValP, std::uint32_t timeOffsetP, std::uint32_t heValP, std::uint32_t mixtureP)
{
    const std::uint32_t o2Val = o2ValP;
    const std::uint32_t heVal = heValP;
    if (!VERIFY(o2Val + heVal <= 100)) {
        DebugTrace() << "O2: " << o2Val << ", He: " << heVal << ", mixture: " << mixtureP
                     << ", timeOffset: " << timeOffsetP << "\n";
    }
    const GasEvent event(DiveProfile::GasRecord{o2Val, timeOffsetP, heVal, mixtureP});
}

void notifyDepth(std::uint32_t rawP)
{
    const DepthEvent event(DepthRecord{rawP});
}

void notifyPressure(std::uint32_t rawP)
{
    const PressureEvent event(PressureRecord{rawP});
}

// Signed, unlike depth and pressure, so readings below zero keep their sign.
void notifyTemperature(std::int32_t rawP)
{
    const TemperatureEvent event(TemperatureRecord{rawP});
}

void notifyDeviceData(std::uint32_t idP, const std::uint8_t* bytesP, std::uint32_t sizeP,
                      std::uint32_t timeOffsetP)
{
    const std::uint32_t size = sizeP;
    const std::uint8_t* bytes = bytesP;
    if (!VERIFY(size <= DiveProfile::DeviceData::MAX_DATA || bytes == 0)) {
        DebugTrace() << "Invalid device data - Id: " << idP << ", size: " << size
                     << ", bytes: " << static_cast<const void*>(bytes) << ", timeOffset: " << timeOffsetP
                     << "\n";
        return;
    }
    DiveProfile::DeviceData record;
    record.m_id = idP;
    record.m_size = size;
    record.m_timeOffset = timeOffsetP;
    // memcpy must not get a null pointer, even for zero bytes.
    if (bytes && size > 0) {
        std::memcpy(record.m_bytes, bytes, size);
    }
    const DeviceDataEvent event(record);
}

} // namespace Halvex
