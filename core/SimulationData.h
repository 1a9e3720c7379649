#pragma once

#include "core/Alarm.h"
#include "core/GasChange.h"
#include "core/TrimixState.h"

#include <vector>

namespace Halvex::Diving {

class IFathomixSettings;

// The working state of one simulated dive: the model, and what the planned part produced second by
// second. Index i of m_depths is second i of the dive.
class SimulationData : public TrimixState
{
public:
    explicit SimulationData(IFathomixSettings& settingsP) : m_settings(&settingsP) {}

    std::vector<double> m_depths;
    std::vector<Alarm> m_alarms;
    std::vector<GasChange> m_gasChanges;
    bool m_decoAlarmRaised = false;
    IFathomixSettings* m_settings;
};

} // namespace Halvex::Diving
