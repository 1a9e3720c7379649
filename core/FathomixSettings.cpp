/*
 * Gives the settings their starting values. The constructor builds both modes on fixed name lists,
 * then lets readFile fill in the numeric defaults through the unit system. The getters return
 * those same lists, so the names offered to a caller match the ones the modes were built with.
 */
#include "core/FathomixSettings.h"

#include "core/DiveUnitManager.h"

#include <utility>

namespace Halvex::Diving {

namespace {

const std::vector<std::string>& personalModeNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> names{"P-2", "P-1", "P0", "P1", "P2"};
    return names;
}

const std::vector<std::string>& altitudeModeNames()
{
    static const std::vector<std::string> names{"A0", "A1", "A2"};
    return names;
}

} // namespace

// Counted from zero, entry 2 is "P0" and entry 0 is "A0".
FathomixSettings::FathomixSettings(std::string pathP)
    : m_path(std::move(pathP)), m_personalMode(personalModeNames(), 2), m_altitudeMode(altitudeModeNames(), 0)
{
    readFile();
}

FathomixSettings::~FathomixSettings()
{
    writeFile();
}

const std::vector<std::string>& FathomixSettings::getPersonalModeNames() const
{
    return personalModeNames();
}

const std::vector<std::string>& FathomixSettings::getAltitudeModeNames() const
{
    return altitudeModeNames();
}

void FathomixSettings::readFile()
{
    // The defaults are display values of the unit system; the manager turns them into internal units.
    DiveUnitManager units(*this);
    m_bottomSac.setValue(units.getVolumePerTimeUnit().toBase(25.0));
    m_decoSac.setValue(units.getVolumePerTimeUnit().toBase(25.0));
    m_maxEnd.setValue(units.getLengthUnit().toBase(25.0));
    m_lastDecoStop.setValue(units.getLengthUnit().toBase(3.0));
    m_descentRate.setValue(units.getSpeedUnit().toBase(12.0));
    m_firstStart = true;
}

void FathomixSettings::writeFile() const {}

} // namespace Halvex::Diving
