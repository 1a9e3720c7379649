#pragma once

#include "core/plan/GasChange.h"
#include "core/simulation/Alarm.h"
#include "core/simulation/SimulationSettings.h"
#include "core/simulation/TrimixState.h"

#include <vector>

namespace Halvex::Diving {

// The working state of one simulated dive: the model, and what the planned part produced second by
// second. Index i of m_depths is second i of the dive.
class SimulationData : public TrimixState
{
public:
    explicit SimulationData(const SimulationSettings& settingsP) : m_settings(settingsP) {}

    std::vector<double> m_depths;
    std::vector<Alarm> m_alarms;
    std::vector<GasChange> m_gasChanges;
    bool m_decoAlarmRaised = false;
    SimulationSettings m_settings;
};

} // namespace Halvex::Diving
