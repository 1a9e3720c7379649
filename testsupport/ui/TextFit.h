#pragma once

#include <QHeaderView>
#include <QSizeF>
#include <QString>
#include <QStyle>
#include <QTextLayout>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

// A text laid out in lines of at most that width, as a view draws it: the lines are as high as the
// tallest font they use, the fallback font of Japanese too.
inline QSizeF wrappedTextSize(const QString& textP, const QFont& fontP, int widthP)
{
    QTextLayout layout(textP, fontP);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrap);
    layout.beginLayout();
    QSizeF size;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthP);
        size.setWidth(std::max(size.width(), line.naturalTextWidth()));
        size.setHeight(size.height() + line.height());
    }
    layout.endLayout();
    return size;
}

// Every cell of the list's top rows shows its text whole: in one line, or in as many lines as its row has
// room for in the column that may wrap.
inline void expectCellsWhole(QTreeWidget& listP, int wrappingColumnP)
{
    const int margin = listP.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &listP) + 1;
    for (int row = 0; row < listP.topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = listP.topLevelItem(row);
        for (int column = 0; column < listP.columnCount(); ++column) {
            const QRect section(listP.header()->sectionViewportPosition(column), 0,
                                listP.header()->sectionSize(column), 1 << 20);
            const QRect cell =
                listP.visualItemRect(item).intersected(section).adjusted(margin, 0, -margin, 0);
            const QSizeF shown = wrappedTextSize(item->text(column), listP.font(),
                                                 column == wrappingColumnP ? cell.width() : 1 << 20);
            EXPECT_LE(shown.width(), cell.width()) << item->text(column).toStdString();
            EXPECT_LE(shown.height(), cell.height()) << item->text(column).toStdString();
        }
    }
}
