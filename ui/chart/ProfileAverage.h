#pragma once

#include "core/plan/ProfileSample.h"

#include <cstddef>
#include <vector>

namespace Halvex::Diving {

// The logged profile of an imported dive holds a sample every few seconds; drawn raw, a long dive is a
// dense scribble of sensor noise. The chart draws it as a moving average instead.

struct ChartPoint
{
    double x;
    double y;

    bool operator==(const ChartPoint&) const = default;
};

// How many samples one averaged point stands for, so that a profile whose last sample lies lastPixelP
// pixels from the left of the plot gets about one point per four pixels; a profile drawn that narrow
// (150 pixels or less) gets one point per twenty samples.
int averagePeriod(std::size_t countP, double lastPixelP);

// The average of each run of periodP samples, drawn at the mean time of the run, so the averaged line
// lies over the logged one, not trailing it. The first and the last sample are kept as they are, so
// the line starts and ends where the dive did; a last run shorter than periodP is averaged over what
// it has. Depths are chart values.
std::vector<ChartPoint> averagedProfile(const std::vector<ProfileSample>& samplesP, int periodP);

} // namespace Halvex::Diving
