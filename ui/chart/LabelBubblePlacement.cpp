#include "ui/chart/LabelBubblePlacement.h"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>

namespace Halvex::Diving {

namespace {

// How many rows of labels a label may move away from its switch, up and down.
const int FARTHEST = 3;
// Between labels in rows over each other.
const double GAP = 2.0;

// The places about a switch, the nearer first: in the row above it (centred over it, or reaching right
// or left from it), in the row below it, beside it right and left; then, a row farther each time,
// beside it up and down and in the rows above and below.
std::vector<QRectF> places(QPointF switchP, QSizeF sizeP, double distanceP)
{
    const double width = sizeP.width();
    const double height = sizeP.height();
    const double row = height + GAP;
    const std::array<double, 3> overOrUnder{switchP.x() - width / 2, switchP.x() - distanceP,
                                            switchP.x() + distanceP - width};
    const std::array<double, 2> beside{switchP.x() + distanceP, switchP.x() - distanceP - width};
    std::vector<QRectF> result;
    const auto add = [&result, &sizeP](const auto& leftsP, double topP) {
        for (const double left : leftsP) {
            result.emplace_back(QPointF(left, topP), sizeP);
        }
    };
    const double above = switchP.y() - distanceP - height;
    const double below = switchP.y() + distanceP;
    const double level = switchP.y() - height / 2;
    add(overOrUnder, above);
    add(overOrUnder, below);
    add(beside, level);
    for (int step = 1; step <= FARTHEST; ++step) {
        add(beside, level - step * row);
        add(beside, level + step * row);
        add(overOrUnder, above - step * row);
        add(overOrUnder, below + step * row);
    }
    return result;
}

double distance(const QRectF& placeP, QPointF pointP)
{
    const QPointF nearest(std::clamp(pointP.x(), placeP.left(), placeP.right()),
                          std::clamp(pointP.y(), placeP.top(), placeP.bottom()));
    return QLineF(nearest, pointP).length();
}

double covered(const QRectF& placeP, const std::vector<QRectF>& takenP)
{
    double area = 0.0;
    for (const QRectF& taken : takenP) {
        const QRectF overlap = placeP.intersected(taken);
        area += overlap.width() * overlap.height();
    }
    return area;
}

bool crosses(const QLineF& lineP, const QRectF& rectP)
{
    if (lineP.isNull()) {
        return false;
    }
    if (rectP.contains(lineP.p1()) || rectP.contains(lineP.p2())) {
        return true;
    }
    const std::array<QLineF, 4> edges{
        QLineF(rectP.topLeft(), rectP.topRight()), QLineF(rectP.topRight(), rectP.bottomRight()),
        QLineF(rectP.bottomRight(), rectP.bottomLeft()), QLineF(rectP.bottomLeft(), rectP.topLeft())};
    return std::any_of(edges.begin(), edges.end(), [&lineP](const QLineF& edgeP) {
        return lineP.intersects(edgeP) == QLineF::BoundedIntersection;
    });
}

} // namespace

std::vector<QRectF> placeLabelBubbles(const std::vector<QPointF>& switchesP,
                                      const std::vector<QSizeF>& sizesP, const std::vector<QRectF>& picturesP,
                                      const QRectF& plotP, double distanceP)
{
    std::vector<QRectF> labels;
    std::vector<QLineF> leaders;
    const std::size_t count = std::min(switchesP.size(), sizesP.size());
    for (std::size_t i = 0; i < count; ++i) {
        const QPointF at = switchesP[i];
        const std::vector<QRectF> candidates = places(at, sizesP[i], distanceP);
        QRectF best = candidates.front();
        // A label that stands as near another switch as its own may be read as that one's: the worst.
        // Then text over text, then a line that runs through a label or under this one, then a covered
        // picture: the first place of the least.
        std::optional<std::tuple<int, double, int, double>> least;
        for (QRectF place : candidates) {
            if (place.top() < plotP.top() || place.bottom() > plotP.bottom()) {
                continue;
            }
            // The right edge first, so that a label wider than the plot starts at its left.
            place.moveRight(std::min(place.right(), plotP.right()));
            place.moveLeft(std::max(place.left(), plotP.left()));
            const QLineF leader = leaderLine(place, at, distanceP, 0);
            const int crossings = static_cast<int>(
                std::count_if(labels.begin(), labels.end(),
                              [&leader](const QRectF& labelP) { return crosses(leader, labelP); }) +
                std::count_if(leaders.begin(), leaders.end(),
                              [&place](const QLineF& lineP) { return crosses(lineP, place); }));
            const double own = distance(place, at);
            const int mistaken = static_cast<int>(
                std::count_if(switchesP.begin(), switchesP.end(), [&](const QPointF& otherP) {
                    return otherP != at && distance(place, otherP) <= own + distanceP / 2;
                }));
            const std::tuple<int, double, int, double> cost{mistaken, covered(place, labels), crossings,
                                                            covered(place, picturesP)};
            if (!least || cost < *least) {
                least = cost;
                best = place;
            }
        }
        labels.push_back(best);
        leaders.push_back(leaderLine(best, at, distanceP, 0));
    }
    return labels;
}

QLineF leaderLine(const QRectF& labelP, QPointF switchP, double distanceP, double reachP)
{
    const QPointF nearest(std::clamp(switchP.x(), labelP.left(), labelP.right()),
                          std::clamp(switchP.y(), labelP.top(), labelP.bottom()));
    const QLineF line(nearest, switchP);
    // Half a pixel for the rounding of the places.
    if (line.length() <= distanceP + 0.5) {
        return QLineF();
    }
    return QLineF(nearest, line.pointAt(1.0 - reachP / line.length()));
}

} // namespace Halvex::Diving
