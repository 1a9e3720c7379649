#pragma once

#include "ui/TfraChart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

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
