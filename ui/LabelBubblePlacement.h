#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <vector>

namespace Halvex::Diving {

// Where the labels of the gas switches stand on the profile chart, in the chart's pixels: each near its
// switch, inside the plot, clear of the pictures of the marks and points and of the labels placed
// before it.
//
// The labels are placed in order. Each tries, in turn: centred above its switch at distanceP, centred
// below it, right of it, left of it, then farther above and below, one label's height at a time; a
// place that sticks out left or right of the plot is moved back inside it, one that sticks out above
// or below is not taken. The label takes the first place that covers nothing, or else the one that
// covers the least (the first of equals); above its switch when the plot has no place for it at all.
std::vector<QRectF> placeLabelBubbles(const std::vector<QPointF>& switchesP,
                                      const std::vector<QSizeF>& sizesP, const std::vector<QRectF>& picturesP,
                                      const QRectF& plotP, double distanceP);

// The line that ties a label standing farther than distanceP from its switch to it, so that it still
// reads as that switch's label: from the nearest point of the label to the rim of the switch's picture
// (reachP from the switch). A null line for a label beside its switch.
QLineF leaderLine(const QRectF& labelP, QPointF switchP, double distanceP, double reachP);

} // namespace Halvex::Diving
