#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <vector>

namespace Halvex::Diving {

// Where the pictures of the marks stand on the profile chart, in the chart's pixels, so that none covers
// another: each is centred on its event unless a picture placed before it lies there, one of the plan's
// points (which never move) or of the marks before it. Then it stands above or below its event at the
// same second, in the nearest place inside the plot that is clear of them all, a picture's height (and
// a pixel) farther each time and above before below; where there is none, and for an event outside the
// plot, it stays on its event.
std::vector<QRectF> placeMarkPictures(const std::vector<QPointF>& marksP, const std::vector<QSizeF>& sizesP,
                                      const std::vector<QRectF>& pointsP, const QRectF& plotP);

} // namespace Halvex::Diving
