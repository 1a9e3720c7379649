#pragma once

#include "core/plan/PlanSample.h"

#include <cstdint>
#include <vector>

namespace Halvex::Diving::DepthPlanner {

// Moves a depth plan between the levels of the depth-plan table (each sample's time is the time spent
// at that depth) and a plan's samples (each sample's time is the run time at which the level ends),
// counting the travel between levels at the descent and ascent speeds (m/s). With includesDescent the
// level times already hold the travel. Depths enter the travel as whole metres, truncated. Output is
// appended to; with a speed that is not above 0 nothing is produced and the failure is logged.

// Seconds from one depth (whole metres) to another, rounded; 0 with includesDescent or a speed that is
// not above 0.
std::uint32_t travelTime(bool includesDescent, double descentSpeed, double ascentSpeed, int fromDepth,
                         int toDepth);

void toRunTimeSamples(std::vector<PlanSample>& samples, const std::vector<PlanSample>& levels,
                      double descentSpeed, double ascentSpeed, bool includesDescent);

// The inverse of toRunTimeSamples. A gap shorter than the travel (after an edit in the chart) gives a
// level of 0 s.
void toLevelSamples(std::vector<PlanSample>& levels, const std::vector<PlanSample>& samples,
                    double descentSpeed, double ascentSpeed, bool includesDescent);

} // namespace Halvex::Diving::DepthPlanner
