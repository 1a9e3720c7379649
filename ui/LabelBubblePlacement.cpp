/*
 * Places labels greedily: each switch gets an ordered list of ten candidate rectangles, these are
 * scored by the area they cover, and the winner joins the obstacles for the labels after it. A
 * label once placed is never moved again. leaderLine works separately, on one rectangle and its
 * switch.
 */
#include "ui/LabelBubblePlacement.h"

#include <algorithm>
#include <limits>

namespace Halvex::Diving {

namespace {

// How many label heights a label may move away from its switch, above and below.
const int FARTHEST = 3;
// Between labels stacked over each other.
const double GAP = 2.0;

// Above, below, right, left, then farther above and below.
std::vector<QRectF> places(QPointF switchP, QSizeF sizeP, double distanceP)
{
    const double width = sizeP.width();
    const double height = sizeP.height();
    const double centred = switchP.x() - width / 2;
    const double above = switchP.y() - distanceP - height;
    const double below = switchP.y() + distanceP;
    std::vector<QRectF> result{
        QRectF(QPointF(centred, above), sizeP),
        QRectF(QPointF(centred, below), sizeP),
        QRectF(QPointF(switchP.x() + distanceP, switchP.y() - height / 2), sizeP),
        QRectF(QPointF(switchP.x() - distanceP - width, switchP.y() - height / 2), sizeP),
    };
    for (int step = 1; step <= FARTHEST; ++step) {
        // For a switch at y 100, a label 10 high and distance 5, the first place above has its top
        // at 85; the farther ones follow at 73, 61 and 49.
        const double farther = step * (height + GAP);
        result.emplace_back(QPointF(centred, above - farther), sizeP);
        result.emplace_back(QPointF(centred, below + farther), sizeP);
    }
    return result;
}

double covered(const QRectF& placeP, const std::vector<QRectF>& takenP)
{
    // Where obstacles overlap each other, the shared part counts once for each of them. A disjoint
    // obstacle adds exactly zero, which the caller's test for 0.0 relies on.
    double area = 0.0;
    for (const QRectF& taken : takenP) {
        const QRectF overlap = placeP.intersected(taken);
        area += overlap.width() * overlap.height();
    }
    return area;
}

} // namespace

std::vector<QRectF> placeLabelBubbles(const std::vector<QPointF>& switchesP,
                                      const std::vector<QSizeF>& sizesP, const std::vector<QRectF>& picturesP,
                                      const QRectF& plotP, double distanceP)
{
    std::vector<QRectF> taken = picturesP;
    std::vector<QRectF> result;
    const std::size_t count = std::min(switchesP.size(), sizesP.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::vector<QRectF> candidates = places(switchesP[i], sizesP[i], distanceP);
        // Kept as it is when every candidate fails the vertical test, so this fallback is not
        // shifted sideways into the plot.
        QRectF best = candidates.front();
        double least = std::numeric_limits<double>::infinity();
        for (QRectF place : candidates) {
            if (place.top() < plotP.top() || place.bottom() > plotP.bottom()) {
                continue;
            }
            // The right edge first, so that a label wider than the plot starts at its left.
            place.moveRight(std::min(place.right(), plotP.right()));
            // In a plot from 0 to 300, a label from 280 to 320 ends up at 260 to 300.
            place.moveLeft(std::max(place.left(), plotP.left()));
            const double area = covered(place, taken);
            if (area < least) {
                least = area;
                best = place;
            }
            if (area == 0.0) {
                break;
            }
        }
        taken.push_back(best);
        result.push_back(best);
    }
    return result;
}

QLineF leaderLine(const QRectF& labelP, QPointF switchP, double distanceP, double reachP)
{
    // Clamping the switch to the rectangle gives its nearest point. A switch inside the label is
    // its own nearest point, so the length is zero and no line results.
    const QPointF nearest(std::clamp(switchP.x(), labelP.left(), labelP.right()),
                          std::clamp(switchP.y(), labelP.top(), labelP.bottom()));
    const QLineF line(nearest, switchP);
    // Half a pixel for the rounding of the places.
    if (line.length() <= distanceP + 0.5) {
        return QLineF();
    }
    // The line stops reachP short of the switch: with length 20 and reach 5 it ends at 0.75 of the
    // way, 15 from the label.
    return QLineF(nearest, line.pointAt(1.0 - reachP / line.length()));
}

} // namespace Halvex::Diving
