#pragma once

#include "core/plan/GasChange.h"
#include "core/plan/PlanSample.h"
#include "core/plan/ProfileSample.h"

#include <cstdint>
#include <vector>

namespace Halvex::Diving::DepthSampler {

// Moves a dive's depths between a per-second series (value i is the depth at second startTime + i) and
// corner samples, the points where the slope changes. Output is appended to.

// The depth at t on the line from (t0, d0) to (t1, d1); callers pass t0 <= t and t0 < t1.
double interpolate(std::uint32_t t, std::uint32_t t0, double d0, std::uint32_t t1, double d1);

// Straight descents, ascents and flat stretches collapse to their end points: leaving a flat stretch,
// its last second is the corner; otherwise the first second off the line is.
void simplify(std::vector<ProfileSample>& corners, const std::vector<double>& depths,
              std::uint32_t startTime);

// The corners with the gas breathed from each, plus a sample at every gas change between two corners.
// Without a start gas the first change supplies it; with neither nothing is produced (logged).
void applyGasChanges(std::vector<PlanSample>& samples, const std::vector<double>& depths,
                     const std::vector<GasChange>& gasChanges, const PlannerMixture* startMix,
                     std::uint32_t startTime);
// The same with storage for the corners, which a caller keeps from one call to the next.
void applyGasChanges(std::vector<PlanSample>& samples, const std::vector<double>& depths,
                     const std::vector<GasChange>& gasChanges, const PlannerMixture* startMix,
                     std::uint32_t startTime, std::vector<ProfileSample>& corners);

// One depth per second from the first sample's time to the last's, inclusive.
void toSecondDepths(std::vector<double>& depths, const std::vector<PlanSample>& samples);

} // namespace Halvex::Diving::DepthSampler
