/*
 * Converts plan samples between time spent at a level and run time at its end. Both conversions
 * produce nothing unless speedsValid accepts the speeds, then walk the list once, starting from
 * depth 0 at time 0. Both take each leg from travelTime with depths cut by wholeMetres, so the
 * travel added one way is what the other subtracts.
 */
#include "core/plan/DepthPlanner.h"

#include "toolkit/ErrorLog.h"
#include "toolkit/Rounding.h"

#include <cmath>
#include <limits>

namespace Halvex::Diving::DepthPlanner {

namespace {

// Truncated toward zero. Converting a depth beyond the int range would be undefined, and these
// functions take whatever samples they are given.
int wholeMetres(double depthP)
{
    // Written as a negated comparison so that NaN, which fails every comparison, lands here too.
    if (!(std::fabs(depthP) < 1e9)) {
        return std::isnan(depthP) ? 0 : (depthP < 0 ? -1000000000 : 1000000000);
    }
    return static_cast<int>(depthP);
}

bool speedsValid(double descentSpeed, double ascentSpeed)
{
    return VERIFY(VERIFY(descentSpeed > 0) && VERIFY(ascentSpeed > 0));
}

} // namespace

std::uint32_t travelTime(bool includesDescent, double descentSpeed, double ascentSpeed, int fromDepth,
                         int toDepth)
{
    if (includesDescent) {
        return 0;
    }
    const double speed = fromDepth < toDepth ? descentSpeed : ascentSpeed;
    if (!(speed > 0)) {
        return 0;
    }
    // Subtracted as doubles because the difference of two ints can overflow an int.
    const double distance = std::fabs(static_cast<double>(fromDepth) - static_cast<double>(toDepth));
    const double seconds = SwToolkit::RoundTo(distance / speed, 0);
    // A tiny speed can give more seconds than a time holds.
    if (!(seconds < static_cast<double>(std::numeric_limits<std::uint32_t>::max()))) {
        return std::numeric_limits<std::uint32_t>::max();
    }
    return static_cast<std::uint32_t>(seconds);
}

void toRunTimeSamples(std::vector<PlanSample>& samples, const std::vector<PlanSample>& levels,
                      double descentSpeed, double ascentSpeed, bool includesDescent)
{
    if (!speedsValid(descentSpeed, ascentSpeed)) {
        return;
    }
    int previousDepth = 0;
    std::uint32_t runTime = 0;
    for (const PlanSample& level : levels) {
        const int depth = wholeMetres(level.depth);
        // With speeds of 0.5 and 0.25 m/s, levels of 600 s at 30 m and 300 s at 10 m end at 60 +
        // 600 = 660 and 660 + 80 + 300 = 1040.
        runTime += travelTime(includesDescent, descentSpeed, ascentSpeed, previousDepth, depth) + level.time;
        samples.emplace_back(runTime, level.depth, level.mixture);
        previousDepth = depth;
    }
}

void toLevelSamples(std::vector<PlanSample>& levels, const std::vector<PlanSample>& samples,
                    double descentSpeed, double ascentSpeed, bool includesDescent)
{
    if (!speedsValid(descentSpeed, ascentSpeed)) {
        return;
    }
    std::uint32_t previousTime = 0;
    int previousDepth = 0;
    for (const PlanSample& sample : samples) {
        const int depth = wholeMetres(sample.depth);
        const std::uint32_t travel =
            travelTime(includesDescent, descentSpeed, ascentSpeed, previousDepth, depth);
        // Samples out of time order, or closer than the travel, would wrap round to days.
        const std::uint32_t gap = sample.time > previousTime ? sample.time - previousTime : 0;
        levels.emplace_back(gap > travel ? gap - travel : 0, sample.depth, sample.mixture);
        // Taken over even from a sample that is out of order, so the next gap counts from this
        // one.
        previousTime = sample.time;
        previousDepth = depth;
    }
}

} // namespace Halvex::Diving::DepthPlanner
