/*
 * Answers what lies at a pixel position of the plot: the nearest plan point, the joined texts of
 * marks that overlap the hovered one, and the picture that belongs to an event code. The two
 * searches share one closeness test. Nothing is stored between calls.
 */
#include "ui/chart/ChartHitTest.h"

#include "core/simulation/Alarm.h"

#include <algorithm>
#include <cmath>

namespace Halvex::Diving {

namespace {

// The reach is a square, not a circle: with a reach of 8, an offset of (8, 8) is near although it
// is about 11.3 away.
bool near(ChartPoint aP, ChartPoint bP, double reachP)
{
    return std::fabs(aP.x - bP.x) <= reachP && std::fabs(aP.y - bP.y) <= reachP;
}

} // namespace

int hitPoint(const std::vector<ChartPoint>& pointsP, ChartPoint atP, double reachP)
{
    int hit = -1;
    double nearest = 0.0;
    for (std::size_t i = 0; i < pointsP.size(); ++i) {
        if (!near(pointsP[i], atP, reachP)) {
            continue;
        }
        const double distance = std::hypot(pointsP[i].x - atP.x, pointsP[i].y - atP.y);
        // Strictly less, so of two points at the same distance the one earlier in the list wins.
        if (hit < 0 || distance < nearest) {
            hit = static_cast<int>(i);
            nearest = distance;
        }
    }
    return hit;
}

std::string markTip(const std::vector<ChartPoint>& positionsP, const std::vector<std::string>& textsP,
                    int hoveredP, double reachP)
{
    // Only indices that have both a position and a text count as marks.
    const int count = static_cast<int>(std::min(positionsP.size(), textsP.size()));
    if (hoveredP < 0 || hoveredP >= count) {
        return {};
    }
    const ChartPoint hovered = positionsP[static_cast<std::size_t>(hoveredP)];
    std::string tip = textsP[static_cast<std::size_t>(hoveredP)];
    // Each mark is measured against the hovered one, not against its neighbour: with marks at x =
    // 0, 8 and 16 on one height and a reach of 10, hovering the first shows the first two.
    for (int i = hoveredP - 1; i >= 0 && near(positionsP[static_cast<std::size_t>(i)], hovered, reachP);
         --i) {
        tip += "\n" + textsP[static_cast<std::size_t>(i)];
    }
    for (int i = hoveredP + 1; i < count && near(positionsP[static_cast<std::size_t>(i)], hovered, reachP);
         ++i) {
        tip += "\n" + textsP[static_cast<std::size_t>(i)];
    }
    return tip;
}

MarkImage markImage(int kindP)
{
    switch (kindP) {
    case Alarm::GAS_CHANGED:
        return MarkImage::GAS_CHANGE;
    case Alarm::ASCENT:
        return MarkImage::ASCENT_WARNING;
    case Alarm::DECO:
        return MarkImage::DECO_STOP;
    case Alarm::DEEP_STOP:
        return MarkImage::DEEP_STOP;
    default:
        // The remaining codes above NONE up to ICD_ALARM share the general warning picture.
        return kindP > Alarm::NONE && kindP <= Alarm::ICD_ALARM ? MarkImage::WARNING : MarkImage::NONE;
    }
}

} // namespace Halvex::Diving
