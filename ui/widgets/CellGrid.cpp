/*
 * Configures the table once, in its constructor, and leaves key handling to the base class.
 */
#include "ui/widgets/CellGrid.h"

#include <QHeaderView>

CellGrid::CellGrid(QWidget* parentP) : TabThroughTable(parentP)
{
    setFrameShape(QFrame::NoFrame);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing on the current cell opens its editor too, as does a click on a cell already selected.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    verticalHeader()->hide();
    // Rows follow the font in force at construction: a font 15 pixels high gives rows of 21.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: #dadada; }"
                                 "QHeaderView::section { background: #eff3f4; border: none;"
                                 " border-right: 1px solid #dadada; border-bottom: 1px solid #dadada;"
                                 " padding: 2px 4px; }"));
}
