#pragma once

#include "core/plan/PlanSample.h"
#include "core/simulation/Alarm.h"

#include <vector>

namespace Halvex::Diving {

class IFathomixSettings;
class PlannerMixture;
class SimulationResult;
class TankPressures;

// The one list of events along the shown dive: every corner sample as a plain point or a gas change,
// isobaric counter-diffusion warnings and alarms at deep switches, the simulation's own events, the
// cylinders' "Pressure low", and the crossings of the oxygen-toxicity, END and ppO2 limits second by
// second. Sorted by second, then code; a plain point that shares its second with another event is
// left out.
class ProfileEvents
{
public:
    // Rebuilds alarmsP for the variant shown (the lost-gas one when lostDecoShownP and the result has
    // it). The tank pressures must have been updated with the same result.
    static void collect(std::vector<Alarm>& alarmsP, const SimulationResult& resultP,
                        const TankPressures& tanksP, IFathomixSettings& settingsP, bool lostDecoShownP);

    // Appends the events of one list of simulated samples; previousP is the gas breathed before the
    // first of them (null when none).
    static void addSampleAlarms(std::vector<Alarm>& alarmsP, const std::vector<PlanSample>& samplesP,
                                const PlannerMixture* previousP);

    // Sorts the list and drops the plain points that share their second with another event.
    static void sortAndMerge(std::vector<Alarm>& alarmsP);

    // Oxygen-toxicity limit, percent; values are compared truncated.
    static constexpr int TOXICITY_LIMIT = 100;
    static constexpr double LOW_PPO2 = 0.18;      // bar
    static constexpr double ICD_MIN_DEPTH = 21.0; // m, switches deeper than this
    static constexpr int ICD_WARNING_RISE = 15;   // nitrogen points; more is a warning
    static constexpr int ICD_ALARM_RISE = 20;     // more is an alarm
};

} // namespace Halvex::Diving
