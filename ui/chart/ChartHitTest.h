#pragma once

#include "ui/chart/ProfileAverage.h"

#include <string>
#include <vector>

namespace Halvex::Diving {

// What lies under the mouse on the profile chart. Positions are pixels of the plot.

// Half the size of a point's 16 x 16 picture: a click anywhere on the picture hits the point.
inline constexpr double POINT_REACH = 8.0;
// Marks whose pictures are this close overlap: hovering one shows the texts of all of them.
inline constexpr double MARK_REACH = 10.0;

// The index of the point whose picture covers the position (within reachP in both directions), the
// nearest when pictures overlap; -1 when there is none.
int hitPoint(const std::vector<ChartPoint>& pointsP, ChartPoint atP, double reachP = POINT_REACH);

// The tip of the hovered mark: its own text, then, one per line, the texts of the marks before it from
// the nearest backwards and then of those after it forwards, each walk stopping at the first mark
// farther than reachP in either direction. Empty for an index outside the marks.
std::string markTip(const std::vector<ChartPoint>& positionsP, const std::vector<std::string>& textsP,
                    int hoveredP, double reachP = MARK_REACH);

// The picture of a mark, by its event code; NONE for a code that is not an event.
enum class MarkImage
{
    NONE,
    GAS_CHANGE,
    ASCENT_WARNING,
    DECO_STOP,
    DEEP_STOP,
    WARNING
};
MarkImage markImage(int kindP);

} // namespace Halvex::Diving
