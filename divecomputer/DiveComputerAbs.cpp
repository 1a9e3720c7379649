/*
 * Supplies the bodies a driver family inherits for operations it does not override. Each of them
 * ends in notSupported(), so a caller gets the same false as from a failed operation and can tell
 * the two apart only by the error code.
 */
#include "divecomputer/DiveComputerAbs.h"

#include "toolkit/StringConversion.h"

namespace Halvex {

void DiveComputerAbs::PersonalInfo::set(const char* textP)
{
    // SIZE counts the terminating NUL, so a text of 50 characters keeps its first 39.
    ModelToolkit::copyString(m_text, SIZE, textP);
}

bool DiveComputerAbs::notSupported()
{
    setError(NotSupported);
    return false;
}

bool DiveComputerAbs::getFreeDiveHistory(FreeDiveHistory&)
{
    return notSupported();
}

bool DiveComputerAbs::sendModeCommand(std::uint8_t)
{
    return notSupported();
}

bool DiveComputerAbs::getMixtures(DiveProfile::Mixture (&)[DiveProfile::MIXTURES])
{
    return notSupported();
}

bool DiveComputerAbs::setMixtures(const DiveProfile::Mixture (&)[DiveProfile::MIXTURES])
{
    return notSupported();
}

bool DiveComputerAbs::getAlarmData(int, AlarmData&)
{
    return notSupported();
}

bool DiveComputerAbs::setAlarmData(int, const AlarmData&)
{
    return notSupported();
}

bool DiveComputerAbs::getTissueCalcSetting(TissueCalcSetting&)
{
    return notSupported();
}

bool DiveComputerAbs::setTissueCalcSetting(const TissueCalcSetting&)
{
    return notSupported();
}

// The target buffer is left as it was, so its content means nothing after false.
bool DiveComputerAbs::readMemory(void*, unsigned, unsigned)
{
    return notSupported();
}

bool DiveComputerAbs::writeMemory(unsigned, const void*, unsigned)
{
    return notSupported();
}

} // namespace Halvex
