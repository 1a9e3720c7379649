/*
 * Keeps the event pictures and the gas-switch labels of the profile chart and works out where they
 * stand. load() rebuilds the labels, their leader lines and the per-mark lists; place() then maps
 * everything to pixels, moves the pictures apart and fits the labels around them. The lists per
 * mark share one index, the lists per label another, and m_bubbleMarks leads from a label to its
 * mark. place() has to follow each load() and each change of the plot, its scales or the plan's
 * points, as pixel positions are not updated otherwise.
 */
#include "ui/chart/ChartMarks.h"

#include "ui/chart/ChartHitTest.h"
#include "ui/chart/LabelBubble.h"
#include "ui/chart/LabelBubblePlacement.h"
#include "ui/chart/MarkPlacement.h"

#include <QChart>
#include <QGraphicsLineItem>
#include <QPen>
#include <QScatterSeries>

#include <tuple>

using Halvex::Diving::IChartFacade;
using Halvex::Diving::MarkImage;

namespace {

// The gas-switch labels stand this far from their point.
const double CALLOUT_DISTANCE = 14.0;
const QColor LEADER_COLOR(64, 64, 64, 160);

} // namespace

ChartMarks::ChartMarks(QChart& chartP, QScatterSeries& pointsP, const PictureSeries& picturesP)
    : m_chart(chartP), m_points(pointsP), m_pictures(picturesP)
{}

void ChartMarks::load(const IChartFacade::Marks& marksP)
{
    // The labels and lines are children of the chart; deleting one also takes it out of the chart,
    // so the chart does not free it again.
    for (LabelBubble* bubble : m_bubbles) {
        delete bubble;
    }
    for (QGraphicsLineItem* leader : m_leaders) {
        delete leader;
    }
    m_bubbles.clear();
    m_leaders.clear();
    m_bubbleMarks.clear();
    m_markSeries.clear();
    m_markValues.clear();
    for (const IChartFacade::Mark& mark : *marksP) {
        const MarkImage image = Halvex::Diving::markImage(mark.kind);
        // NONE comes first in MarkImage and has no series, so the series index is one less:
        // GAS_CHANGE, with value 1, uses series 0.
        m_markSeries.push_back(image == MarkImage::NONE ? -1 : static_cast<int>(image) - 1);
        // Marks without a picture are entered too, so that the index stays that of the mark in the
        // loaded list.
        m_markValues.emplace_back(mark.time, mark.depth);
        if (image == MarkImage::GAS_CHANGE) {
            m_bubbles.push_back(new LabelBubble(QString::fromStdString(mark.text), &m_chart));
            // The index of the mark just added, which placeLabels() needs to find the switch's
            // centre.
            m_bubbleMarks.push_back(m_markValues.size() - 1);
            // Under every label, so that a line that has to pass one runs behind it.
            auto* leader = new QGraphicsLineItem(&m_chart);
            leader->setPen(QPen(LEADER_COLOR, 1));
            leader->setZValue(m_bubbles.back()->zValue() - 1);
            m_leaders.push_back(leader);
        }
    }
}

void ChartMarks::place()
{
    // The pictures go first: the labels are placed from the centres and the series points that
    // this call writes.
    placePictures();
    placeLabels();
}

std::vector<QString> ChartMarks::labels() const
{
    std::vector<QString> labels;
    for (const LabelBubble* bubble : m_bubbles) {
        labels.push_back(bubble->text());
    }
    return labels;
}

std::vector<QRectF> ChartMarks::labelBoxes() const
{
    std::vector<QRectF> boxes;
    for (const LabelBubble* bubble : m_bubbles) {
        if (bubble->isVisible()) {
            boxes.push_back(bubble->mapRectToParent(bubble->boundingRect()));
        }
    }
    return boxes;
}

std::vector<QLineF> ChartMarks::leaders() const
{
    std::vector<QLineF> leaders;
    for (std::size_t i = 0; i < m_bubbles.size(); ++i) {
        if (m_bubbles[i]->isVisible()) {
            // A hidden leader still gives an entry, so the result runs parallel to labelBoxes().
            leaders.push_back(m_leaders[i]->isVisible() ? m_leaders[i]->line() : QLineF());
        }
    }
    return leaders;
}

// A mark whose picture would cover another picture stands beside its event at the same second: its
// series gets the value of the place it stands at.
void ChartMarks::placePictures()
{
    std::vector<QRectF> points;
    const double pointSize = m_points.markerSize();
    for (const QPointF& point : m_points.points()) {
        const QPointF at = m_chart.mapToPosition(point, &m_points);
        // A marker is centred on its point: one of size 16 at (100, 50) covers 92 to 108 across
        // and 42 to 58 down.
        points.emplace_back(at.x() - pointSize / 2, at.y() - pointSize / 2, pointSize, pointSize);
    }
    std::vector<QPointF> events;
    std::vector<QSizeF> sizes;
    // The marks with a picture are packed without gaps for the placement; shown[k] leads from the
    // k-th of them back to its mark.
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < m_markValues.size(); ++i) {
        if (m_markSeries[i] >= 0) {
            // Starts from the event's own value, not from where the picture stood last, so shifts
            // do not add up over repeated calls.
            events.push_back(m_chart.mapToPosition(m_markValues[i], &m_points));
            const double size = m_pictures[static_cast<std::size_t>(m_markSeries[i])]->markerSize();
            sizes.emplace_back(size, size);
            shown.push_back(i);
        }
    }
    const std::vector<QRectF> places =
        Halvex::Diving::placeMarkPictures(events, sizes, points, m_chart.plotArea());
    std::array<QList<QPointF>, std::tuple_size_v<PictureSeries>> byImage;
    // A mark without a picture stands nowhere on the chart.
    m_markCentres.assign(m_markValues.size(), QPointF(-1e6, -1e6));
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const std::size_t mark = shown[k];
        // The series takes chart values, so a moved centre is mapped back from pixels. An unmoved
        // one keeps the exact event value, free of rounding from the trip to pixels and back.
        const QPointF centre = places[k].center();
        m_markCentres[mark] = centre;
        // A picture moves up or down only: it keeps its second.
        byImage[static_cast<std::size_t>(m_markSeries[mark])].append(
            centre == events[k] ? m_markValues[mark]
                                : QPointF(m_markValues[mark].x(), m_chart.mapToValue(centre, &m_points).y()));
    }
    for (std::size_t i = 0; i < byImage.size(); ++i) {
        // Replacing the points makes the chart update the series, so an unchanged one is left
        // alone.
        if (m_pictures[i]->points() != byImage[i]) {
            m_pictures[i]->replace(byImage[i]);
        }
    }
}

// The gas-switch labels near their switches, clear of each other and of the pictures. A leader line
// from a label farther away ends on the rim of the switch's picture.
void ChartMarks::placeLabels()
{
    const QRectF plot = m_chart.plotArea();
    std::vector<QRectF> pictures;
    // The mark series hold the shifted values by now, so these squares are where the pictures
    // really stand. All series are mapped through m_points, the same reference that
    // placePictures() used.
    const auto addPictures = [this, &pictures](const QScatterSeries& seriesP) {
        const double size = seriesP.markerSize();
        for (const QPointF& point : seriesP.points()) {
            const QPointF at = m_chart.mapToPosition(point, &m_points);
            pictures.emplace_back(at.x() - size / 2, at.y() - size / 2, size, size);
        }
    };
    addPictures(m_points);
    for (const QScatterSeries* series : m_pictures) {
        addPictures(*series);
    }
    // Half the size of the gas-switch picture, which is where its leader line has to end.
    const double pictureReach =
        m_pictures[static_cast<std::size_t>(MarkImage::GAS_CHANGE) - 1]->markerSize() / 2.0;

    // A switch outside the plot shows no label.
    std::vector<QPointF> switches;
    std::vector<QSizeF> sizes;
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < m_bubbles.size(); ++i) {
        // A switch whose picture was moved is labelled at the moved place.
        const QPointF at = m_markCentres[m_bubbleMarks[i]];
        m_bubbles[i]->setVisible(plot.contains(at));
        // Hidden first, so that no line from an earlier placement stays behind when its switch has
        // left the plot.
        m_leaders[i]->hide();
        if (plot.contains(at)) {
            switches.push_back(at);
            sizes.push_back(m_bubbles[i]->boundingRect().size());
            // As above, the index leads from the packed lists back to the label and its leader.
            shown.push_back(i);
        }
    }
    const std::vector<QRectF> places =
        Halvex::Diving::placeLabelBubbles(switches, sizes, pictures, plot, CALLOUT_DISTANCE);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        m_bubbles[shown[i]]->setPos(places[i].topLeft());
        const QLineF leader =
            Halvex::Diving::leaderLine(places[i], switches[i], CALLOUT_DISTANCE, pictureReach);
        m_leaders[shown[i]]->setLine(leader);
        // A null line means the label stands close enough to need none.
        m_leaders[shown[i]]->setVisible(!leader.isNull());
    }
}
