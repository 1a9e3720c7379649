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
// The labels are placed in order. Each looks at the places about its switch, the nearer first: in the
// row above it (centred over it, or reaching right or left from it), in the row below it, beside it,
// then a row farther up and down at a time, where a leader line will tie it to its switch. A place that
// sticks out left or right of the plot is moved back inside it; one that sticks out above or below is
// not taken. Of the others the label takes the first that covers the least of the labels placed before
// it, then whose leader runs through the fewest of them and which covers the fewest of their leaders,
// then that covers the least of the pictures: text over text is worst. Above its switch when the plot
// has no place for it at all.
std::vector<QRectF> placeLabelBubbles(const std::vector<QPointF>& switchesP,
                                      const std::vector<QSizeF>& sizesP, const std::vector<QRectF>& picturesP,
                                      const QRectF& plotP, double distanceP);

// The line that ties a label standing farther than distanceP from its switch to it, so that it still
// reads as that switch's label: from the nearest point of the label to the rim of the switch's picture
// (reachP from the switch). A null line for a label beside its switch.
QLineF leaderLine(const QRectF& labelP, QPointF switchP, double distanceP, double reachP);

} // namespace Halvex::Diving
