/*
 * Holds the sample storage of a logged dive behind a private struct, and the reset that lets one
 * profile object take another dive. Samples stay raw here: the scale is stored beside them and
 * applied by whoever reads them.
 */
#include "divecomputer/DiveProfile.h"

namespace Halvex {

struct DiveParameter::DiveParameterImp
{
    std::vector<std::int32_t> samples;
    // Has no default; the constructor of DiveParameter sets it right after creating the struct.
    double scale;
    bool present = false;
    std::uint32_t interval = 1;
};

DiveParameter::DiveParameter(double scaleP) : m_imp(std::make_unique<DiveParameterImp>())
{
    m_imp->scale = scaleP;
}

// Defined here because unique_ptr can delete the struct only where its definition is known.
DiveParameter::~DiveParameter() = default;

void DiveParameter::setScale(double scaleP)
{
    m_imp->scale = scaleP;
}

double DiveParameter::getScale() const
{
    return m_imp->scale;
}

std::size_t DiveParameter::count() const
{
    return m_imp->samples.size();
}

void DiveParameter::add(std::int32_t rawP)
{
    m_imp->samples.push_back(rawP);
}

std::int32_t DiveParameter::at(std::size_t indexP) const
{
    // Throws std::out_of_range for an index at or beyond count().
    return m_imp->samples.at(indexP);
}

const std::vector<std::int32_t>& DiveParameter::samples() const
{
    return m_imp->samples;
}

void DiveParameter::setPresent()
{
    // Adding samples does not set this flag; it has to be set separately.
    m_imp->present = true;
}

bool DiveParameter::isPresent() const
{
    return m_imp->present;
}

void DiveParameter::setInterval(std::uint32_t secondsP)
{
    m_imp->interval = secondsP;
}

std::uint32_t DiveParameter::getInterval() const
{
    return m_imp->interval;
}

void DiveParameter::clear()
{
    m_imp->samples.clear();
    m_imp->present = false;
    m_imp->interval = 1;
}

DiveProfile::DiveProfile(double depthScaleP, double temperatureScaleP, double pressureScaleP)
    : m_depth(depthScaleP), m_temperature(temperatureScaleP), m_pressure(pressureScaleP)
{}

void DiveProfile::clearData()
{
    // The scales given at construction survive, and the header keeps the previous dive's values
    // until they are overwritten.
    m_depth.clear();
    m_temperature.clear();
    m_pressure.clear();
    m_states.clear();
    m_gases.clear();
    m_alarms.clear();
    m_bookMarks.clear();
    m_deviceData.clear();
}

} // namespace Halvex
