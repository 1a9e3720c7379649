/*
 * Reads depth, oxygen partial pressure and cylinder pressure from the sample container at one
 * second, and turns depths into the whole numbers that are shown. The partial pressure takes its
 * depth from the same lookup as the depth reading, so the two agree. Values are converted to the
 * user's unit first and rounded after that. The functions keep no state of their own.
 */
#include "facades/DiveReadings.h"

#include "core/plan/PlannerMixture.h"
#include "core/simulation/DepthSampleContainer.h"
#include "toolkit/IUnit.h"
#include "toolkit/Rounding.h"
#include "trimix/TrimixMixture.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace Halvex::Diving {

namespace {

const std::uint32_t DEEP_STOP_ARRIVAL = 2; // s

// The last point of the list, in time order, at that second; null when none stands there.
const PlanSample* pointAt(const std::vector<PlanSample>& samplesP, std::uint32_t secondP)
{
    // Finds the first point later than the second, so the one before it is the last at or before
    // it. With points at 0, 60, 60 and 120 s, second 60 finds 120 and steps back to the later
    // point at 60; second 70 steps back to 60 too, which is no match.
    const auto after =
        std::upper_bound(samplesP.begin(), samplesP.end(), secondP,
                         [](std::uint32_t atP, const PlanSample& sampleP) { return atP < sampleP.time; });
    // The test against begin comes first: in an empty list, or before the first point, there is
    // nothing to step back to.
    return after != samplesP.begin() && std::prev(after)->time == secondP ? &*std::prev(after) : nullptr;
}

} // namespace

double depthAt(DepthSampleContainer& samplesP, std::uint32_t secondP)
{
    const SimulationResult& result = *samplesP.getResult();
    // The ascent follows the planned part; where both have a point at a second, the ascent's is the later.
    if (const PlanSample* point =
            pointAt(result.getAscentSamples(samplesP.getLostDecoShown().getValue()), secondP)) {
        return point->depth;
    }
    if (const PlanSample* point = pointAt(result.getSamples(), secondP)) {
        return point->depth;
    }
    return samplesP.getDepth(secondP);
}

std::uint32_t deepStopArrival(std::uint32_t alarmSecondP)
{
    return alarmSecondP + DEEP_STOP_ARRIVAL;
}

double po2At(DepthSampleContainer& samplesP, std::uint32_t secondP)
{
    const PlannerMixture* mixture = samplesP.getMixture(secondP);
    // Both sources give millibar, hence the one factor below.
    const double millibar = mixture != nullptr ? mixture->getMixture().getPPO2(depthAt(samplesP, secondP))
                                               : samplesP.getPO2(secondP);
    return millibar * 0.001;
}

int wholeDepth(const ModelToolkit::IUnit& lengthP, double metresP)
{
    return wholeDepth(lengthP.fromBase(metresP));
}

int wholeDepth(double depthInUnitP)
{
    return SwToolkit::nearestWhole(depthInUnitP);
}

int wholeTankPressure(DepthSampleContainer& samplesP, const ModelToolkit::IUnit& pressureP,
                      const PlannerMixture* mixtureP, std::uint32_t secondP)
{
    // The negated comparison also catches a size that is not a number, which would pass a test for
    // <= 0 and reach the division.
    if (mixtureP == nullptr || !(mixtureP->getCylinder().size > 0.0)) {
        return 0;
    }
    const double left = samplesP.getTankPressure(mixtureP, secondP) / mixtureP->getCylinder().size * 1000.0;
    return SwToolkit::nearestWhole(pressureP.fromBase(left));
}

int limitDepth(const ModelToolkit::IUnit& lengthP, double metresP)
{
    return SwToolkit::wholeLimit(lengthP.fromBase(metresP));
}

int breathedDepth(const ModelToolkit::IUnit& lengthP, double metresP, double modP)
{
    const double ROUNDING_NOISE = 1.0e-6; // m
    const int depth = wholeDepth(lengthP, metresP);
    // With a MOD of 56.7 m shown in metres, 56.6 m rounds to 57 and is cut to 56, while 56.8 m
    // lies beyond the MOD and stays 57.
    return metresP <= modP + ROUNDING_NOISE ? std::min(depth, limitDepth(lengthP, modP)) : depth;
}

int breathedDepth(const DepthSampleContainer& samplesP, const ModelToolkit::IUnit& lengthP, double metresP,
                  const PlannerMixture* mixtureP)
{
    return mixtureP != nullptr ? breathedDepth(lengthP, metresP, samplesP.getMixtureMod(*mixtureP))
                               : wholeDepth(lengthP, metresP);
}

} // namespace Halvex::Diving
