#pragma once

#include "facades/IChartFacade.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <cstddef>
#include <vector>

class LabelBubble;
class QChart;
class QGraphicsLineItem;
class QScatterSeries;

// The marks of the profile chart as they stand over the plot: the picture of every event, in the series
// of its kind, moved up or down where it would cover another picture, and the label of every gas switch
// near its picture, tied to it by a line where it stands farther off. The chart owns the series; the
// labels and their lines are items of the chart, which frees them with itself.
class ChartMarks
{
public:
    // One series per picture of a mark, in the order of Halvex::Diving::MarkImage after NONE.
    using PictureSeries = std::array<QScatterSeries*, 5>;

    // pointsP: the plan's points, which never move and which the pictures and labels stand clear of.
    ChartMarks(QChart& chartP, QScatterSeries& pointsP, const PictureSeries& picturesP);

    // Takes the marks anew; place() then puts them where they stand.
    void load(const Halvex::Diving::IChartFacade::Marks& marksP);
    // Places the pictures and then the labels for the present plot, its scales and the plan's points.
    void place();

    // The labels of the gas switches, in the order of the marks.
    std::vector<QString> labels() const;
    // Where the shown ones stand, in the chart's pixels, and their lines to their switches (null for a
    // label beside its switch).
    std::vector<QRectF> labelBoxes() const;
    std::vector<QLineF> leaders() const;
    // Where the picture of every mark stands, in the chart's pixels; far outside for one without one.
    const std::vector<QPointF>& centres() const { return m_markCentres; }

private:
    void placePictures();
    void placeLabels();

    QChart& m_chart;
    QScatterSeries& m_points;
    PictureSeries m_pictures;

    std::vector<LabelBubble*> m_bubbles;
    // Each label's line to its switch, shown when it stands farther from it.
    std::vector<QGraphicsLineItem*> m_leaders;
    // The labelled marks, by their index among the marks.
    std::vector<std::size_t> m_bubbleMarks;
    // Of every mark: the series of its picture (-1 for none), its event in chart values and where its
    // picture stands, in the chart's pixels.
    std::vector<int> m_markSeries;
    std::vector<QPointF> m_markValues;
    std::vector<QPointF> m_markCentres;
};
