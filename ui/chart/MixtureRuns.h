#pragma once

#include "facades/IChartFacade.h"

#include <cstddef>
#include <vector>

namespace Halvex::Diving {

// The gas breathed from point indexP on: the point's own mixture or, for a running point, that of the
// nearest point before it with one; 0 when there is none. indexP must lie within the points.
int breathedMixture(const std::vector<IChartFacade::Sample>& pointsP, std::size_t indexP);

// A stretch of a line drawn in one gas's colour: the segments between points first..last.
struct MixtureRun
{
    int mixture;
    std::size_t first;
    std::size_t last;

    bool operator==(const MixtureRun&) const = default;
};

// The line through the points cut where the gas changes: the segment from point i - 1 to point i takes
// the gas breathed from point i - 1. Neighbouring runs share their end point. Segments of a gas index
// outside the plan's eight are not drawn: they make no run.
std::vector<MixtureRun> mixtureRuns(const std::vector<IChartFacade::Sample>& pointsP);

} // namespace Halvex::Diving
