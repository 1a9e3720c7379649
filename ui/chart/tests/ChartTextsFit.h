#pragma once

#include "ui/chart/TfraChart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QScatterSeries>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Every label and title of the profile chart's axes shows whole, as the user sees it: the labels of an
// axis stand at least a label's height (depth) or width (time) apart, and no text the chart draws has
// been cut to "...". Run on a shown chart after its last change.
inline void expectAxisLabelsWhole(const TfraChart& frameP, const std::string& whereP)
{
    for (const bool depth : {true, false}) {
        const QCategoryAxis& axis = depth ? *frameP.axisLeft : *frameP.axisBottom;
        const QFontMetricsF metrics(axis.labelsFont());
        const QStringList labels = frameP.axisLabels(depth);
        EXPECT_GE(labels.size(), 2) << whereP;
        double previous = 0.0;
        for (int i = 0; i < labels.size(); ++i) {
            const double value = axis.endValue(labels[i]);
            const QPoint pixel = depth ? frameP.toPixel(0, value) : frameP.toPixel(value, 0);
            const double at = depth ? pixel.y() : pixel.x();
            if (i > 0) {
                const double room = depth ? metrics.height()
                                          : std::max(metrics.horizontalAdvance(labels[i - 1]),
                                                     metrics.horizontalAdvance(labels[i]));
                EXPECT_GE(at - previous, room)
                    << whereP << (depth ? ": depth " : ": time ") << labels[i - 1].toStdString() << " to "
                    << labels[i].toStdString();
            }
            previous = at;
        }
    }

    // What the chart draws: axis labels and titles. Qt Charts cuts a text that has too little room.
    QStringList shown;
    QStringList cut;
    const QRegularExpression ellipsis(QStringLiteral("\\.\\.\\.|\u2026"));
    for (const QGraphicsItem* item : frameP.chartArea->scene()->items()) {
        const auto* text = qgraphicsitem_cast<const QGraphicsTextItem*>(item);
        if (text != nullptr && text->isVisible()) {
            shown.append(text->toPlainText());
            if (text->toPlainText().contains(ellipsis)) {
                cut.append(text->toPlainText());
            }
        }
    }
    EXPECT_TRUE(cut.isEmpty()) << whereP << ": cut texts " << cut.join(QStringLiteral(" | ")).toStdString();
    QStringList missing;
    for (const bool depth : {true, false}) {
        for (const QString& label : frameP.axisLabels(depth)) {
            if (!shown.contains(label)) {
                missing.append(label);
            }
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << whereP << ": labels not shown "
                                   << missing.join(QStringLiteral(", ")).toStdString();
}

// The pairs of pictures that cover one another, each named by the indexes of the two; touching edges
// cover nothing.
inline std::vector<std::string> coveringPictures(const std::vector<QRectF>& picturesP)
{
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < picturesP.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (picturesP[i].intersects(picturesP[j])) {
                faults.push_back("picture " + std::to_string(i) + " covers picture " + std::to_string(j));
            }
        }
    }
    return faults;
}

// The pictures of the plan's points and of the marks that stand in the plot, in the chart's pixels:
// the points first, then the marks by their series.
inline std::vector<QRectF> chartPictures(const TfraChart& frameP)
{
    std::vector<QRectF> pictures;
    const auto addPictures = [&frameP, &pictures](const QScatterSeries& seriesP) {
        const double size = seriesP.markerSize();
        for (const QPointF& point : seriesP.points()) {
            const QPointF at = frameP.chartArea->mapToPosition(point, frameP.serProfilePoints);
            if (frameP.chartArea->plotArea().contains(at)) {
                pictures.emplace_back(at.x() - size / 2, at.y() - size / 2, size, size);
            }
        }
    };
    addPictures(*frameP.serProfilePoints);
    for (const QScatterSeries* series : frameP.serMarks) {
        addPictures(*series);
    }
    return pictures;
}

// No picture of a mark or point lies over another one.
inline void expectPicturesClear(const TfraChart& frameP, const std::string& whereP)
{
    for (const std::string& fault : coveringPictures(chartPictures(frameP))) {
        ADD_FAILURE() << whereP << ": " << fault;
    }
}

// The labels of the gas switches stand inside the plot, clear of each other and of the pictures of the
// marks and points (unless told that the plot is too crowded for that), each nearer its own switch than
// any other, and no label's line to its switch runs through another label.
inline void expectGasLabelsClear(const TfraChart& frameP, const std::string& whereP, bool picturesTooP = true)
{
    const std::vector<QRectF> pictures = chartPictures(frameP);
    const std::vector<QRectF> labels = frameP.gasChangeLabelBoxes();
    const std::vector<QLineF> leaders = frameP.gasChangeLeaders();
    ASSERT_EQ(leaders.size(), labels.size()) << whereP;
    // The switches whose labels are shown, in the same order.
    std::vector<QPointF> switches;
    for (const QPointF& point : frameP.serMarks[0]->points()) {
        const QPointF at = frameP.chartArea->mapToPosition(point, frameP.serProfilePoints);
        if (frameP.chartArea->plotArea().contains(at)) {
            switches.push_back(at);
        }
    }
    ASSERT_EQ(switches.size(), labels.size()) << whereP;
    const auto distance = [](const QRectF& labelP, QPointF pointP) {
        return QLineF(QPointF(std::clamp(pointP.x(), labelP.left(), labelP.right()),
                              std::clamp(pointP.y(), labelP.top(), labelP.bottom())),
                      pointP)
            .length();
    };
    // A line runs through a label when it enters it anywhere but at its own label's edge.
    const auto runsThrough = [](const QLineF& lineP, const QRectF& labelP) {
        for (int i = 1; i < 20; ++i) {
            if (labelP.contains(lineP.pointAt(i / 20.0))) {
                return true;
            }
        }
        return false;
    };
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (std::size_t j = 0; j < labels.size(); ++j) {
            EXPECT_FALSE(i != j && !leaders[i].isNull() && runsThrough(leaders[i], labels[j]))
                << whereP << ": the line of label " << i << " runs through label " << j;
            // Read as the switch it stands by.
            EXPECT_FALSE(switches[j] != switches[i] &&
                         distance(labels[i], switches[j]) <= distance(labels[i], switches[i]))
                << whereP << ": label " << i << " stands by switch " << j;
        }
        EXPECT_TRUE(frameP.chartArea->plotArea().contains(labels[i])) << whereP << ": label " << i;
        for (std::size_t j = 0; j < pictures.size(); ++j) {
            EXPECT_FALSE(picturesTooP && labels[i].intersects(pictures[j]))
                << whereP << ": label " << i << " covers picture " << j;
        }
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(labels[i].intersects(labels[j]))
                << whereP << ": label " << i << " covers label " << j;
        }
    }
}
