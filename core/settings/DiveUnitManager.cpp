#include "core/settings/DiveUnitManager.h"

namespace Halvex::Diving {

namespace {

const std::vector<std::string>& unitSystemNames()
{
    static const std::vector<std::string> names{"Metric", "Imperial"};
    return names;
}

// Row indexes of each unit's table, metric and imperial.
struct SystemUnits
{
    int length;
    int volume;
    int pressure;
    int speed;
    int volumePerTime;
};
constexpr SystemUnits METRIC{0 /* m */, 2 /* l */, 1 /* bar */, 1 /* m/min */, 2 /* l/min */};
constexpr SystemUnits IMPERIAL{5 /* ft */, 1 /* cu ft */, 2 /* psi */, 2 /* ft/min */, 1 /* cu ft/min */};

} // namespace

DiveUnitManager::DiveUnitManager(IFathomixUnitSetting& unitSettingP)
    : m_unitSetting(unitSettingP),
      m_unitSystem(unitSystemNames(), shownUnitSystem(unitSettingP.getUnit().getValue())),
      m_lengthUnitText(m_lengthUnit), m_volumeUnitText(m_volumeUnit), m_pressureUnitText(m_pressureUnit),
      m_speedUnitText(m_speedUnit), m_volumePerTimeUnitText(m_volumePerTimeUnit), m_timeUnitText(m_timeUnit)
{
    m_timeUnit.setSelection(1); // min, in both systems
    unitSystemChanged(ModelToolkit::IValueModel<int>::Event{&m_unitSetting.getUnit()});
}

const std::vector<std::string>& DiveUnitManager::getUnitSystemNames() const
{
    return unitSystemNames();
}

void DiveUnitManager::unitSystemChanged(const ModelToolkit::IValueModel<int>::Event& eventP)
{
    const int system = shownUnitSystem(eventP.source->getValue());
    const SystemUnits& units = system == IMPERIAL_SYSTEM ? IMPERIAL : METRIC;
    m_lengthUnit.setSelection(units.length);
    m_volumeUnit.setSelection(units.volume);
    m_pressureUnit.setSelection(units.pressure);
    m_speedUnit.setSelection(units.speed);
    m_volumePerTimeUnit.setSelection(units.volumePerTime);
    // The selection names the system whose units are shown, also for a value outside 0 to 1, so that
    // whoever indexes by it stays in range.
    m_unitSystem.setSelection(system);
}

} // namespace Halvex::Diving
