#include "ui/widgets/CellGrid.h"

#include <QHeaderView>

CellGrid::CellGrid(QWidget* parentP) : QTableWidget(parentP)
{
    setFrameShape(QFrame::NoFrame);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: #dadada; }"
                                 "QHeaderView::section { background: #eff3f4; border: none;"
                                 " border-right: 1px solid #dadada; border-bottom: 1px solid #dadada;"
                                 " padding: 2px 4px; }"));
}

QWidget* CellGrid::cellEditor() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() && state() == QAbstractItemView::EditingState ? indexWidget(current) : nullptr;
}

void CellGrid::closeEditor(QWidget* editorP, QAbstractItemDelegate::EndEditHint hintP)
{
    if (m_lastRowOpen &&
        (hintP == QAbstractItemDelegate::EditNextItem || hintP == QAbstractItemDelegate::EditPreviousItem)) {
        const QModelIndex next = moveCursor(
            hintP == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
        if (next.isValid() && next.row() == rowCount() - 1 && currentIndex().row() != next.row()) {
            hintP = QAbstractItemDelegate::NoHint;
        }
    }
    QTableWidget::closeEditor(editorP, hintP);
}

void CellGrid::finishEditing()
{
    QWidget* editor = cellEditor();
    if (!editor) {
        return;
    }
    QAbstractItemDelegate* delegate = itemDelegateForIndex(currentIndex());
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}
