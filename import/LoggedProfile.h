#pragma once

#include "import/IDiveImporter.h"
#include "trimix/TrimixTissueSet.h"

namespace Halvex::Diving {

class DivePlanSerie;
class IFathomixSettings;

// The state a logged dive leaves the diver in, worked out as the planner works out any dive: its samples
// simulated second by second, from the state the current plan starts from (the end of the dive before
// it, after the surface interval), then the ascent, all on the dive's bottom gas. The logbook keeps no
// times for the dive's gas switches, and a richer decompression gas would only have lowered the load.
// Main thread: reads the series and the settings.
TrimixTissueSet simulateLoggedProfile(const IDiveImporter::Log& logP, const DivePlanSerie& serieP,
                                      IFathomixSettings& settingsP);

} // namespace Halvex::Diving
