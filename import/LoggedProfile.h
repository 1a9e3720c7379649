#pragma once

#include "import/IDiveImporter.h"
#include "trimix/TrimixTissueSet.h"

#include <memory>

namespace Halvex::Diving {

class DivePlan;
class DivePlanSerie;
class IFathomixSettings;

// The state a logged dive leaves the diver in, worked out as the planner works out any dive: its samples
// simulated second by second, from the state the current plan starts from (the end of the dive before
// it, after the surface interval), then the ascent, all on the dive's bottom gas. The logbook keeps no
// times for the dive's gas switches, and a richer decompression gas would only have lowered the load.
// Main thread: reads the series and the settings.
TrimixTissueSet simulateLoggedProfile(const IDiveImporter::Log& logP, const DivePlanSerie& serieP,
                                      IFathomixSettings& settingsP);

// The dive before the current plan in the series, whose end state simulateLoggedProfile starts from;
// null for the first dive, which starts from a diver fresh at the surface.
std::shared_ptr<DivePlan> earlierDive(const DivePlanSerie& serieP);

} // namespace Halvex::Diving
