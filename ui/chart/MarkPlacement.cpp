/*
 * Finds places for pictures one after another, testing each against a list of rectangles already
 * taken that begins with the plan's points and grows with each mark inside the plot. An earlier
 * mark therefore keeps its place and a later one gives way.
 */
#include "ui/chart/MarkPlacement.h"

#include <algorithm>

namespace Halvex::Diving {

namespace {

// Between pictures stacked over each other.
const double GAP = 1.0;

bool clear(const QRectF& placeP, const std::vector<QRectF>& takenP)
{
    return std::none_of(takenP.begin(), takenP.end(),
                        [&placeP](const QRectF& takenP) { return placeP.intersects(takenP); });
}

} // namespace

std::vector<QRectF> placeMarkPictures(const std::vector<QPointF>& marksP, const std::vector<QSizeF>& sizesP,
                                      const std::vector<QRectF>& pointsP, const QRectF& plotP)
{
    std::vector<QRectF> taken = pointsP;
    std::vector<QRectF> places;
    places.reserve(marksP.size());
    for (std::size_t i = 0; i < marksP.size() && i < sizesP.size(); ++i) {
        const QSizeF size = sizesP[i];
        const QRectF own(marksP[i] - QPointF(size.width() / 2, size.height() / 2), size);
        QRectF place = own;
        if (plotP.contains(marksP[i]) && !clear(own, taken)) {
            const double step = size.height() + GAP;
            bool inside = true;
            // Ends when neither the place above nor the one below fits in the plot; one side
            // running out does not stop the other. A picture 16 high tries 17 pixels up, 17 down,
            // then 34 up.
            for (int k = 1; inside; ++k) {
                inside = false;
                for (const double direction : {-1.0, 1.0}) {
                    const QRectF candidate = own.translated(0, direction * k * step);
                    if (!plotP.contains(candidate)) {
                        continue;
                    }
                    inside = true;
                    if (clear(candidate, taken)) {
                        place = candidate;
                        break;
                    }
                }
                if (place != own) {
                    break;
                }
            }
        }
        // A mark outside the plot takes up no room from the others.
        if (plotP.contains(marksP[i])) {
            taken.push_back(place);
        }
        places.push_back(place);
    }
    return places;
}

} // namespace Halvex::Diving
