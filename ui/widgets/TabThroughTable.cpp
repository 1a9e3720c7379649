#include "ui/widgets/TabThroughTable.h"

#include "ui/widgets/FocusMark.h"

#include <QAbstractItemDelegate>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

namespace {

bool isTabKey(const QKeyEvent& eventP)
{
    return eventP.key() == Qt::Key_Tab || eventP.key() == Qt::Key_Backtab;
}

bool isBackward(const QKeyEvent& eventP)
{
    return eventP.key() == Qt::Key_Backtab || (eventP.modifiers() & Qt::ShiftModifier);
}

// A key that types a character, as opposed to a command or a move.
bool isTyped(const QKeyEvent& eventP)
{
    return !eventP.text().isEmpty() && eventP.text().at(0).isPrint() &&
           (eventP.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
}

bool isEnterKey(const QKeyEvent& eventP)
{
    return (eventP.key() == Qt::Key_Return || eventP.key() == Qt::Key_Enter) &&
           (eventP.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

TabThroughTable::TabThroughTable(QWidget* parentP) : QTableWidget(parentP)
{
    setTabKeyNavigation(true);
    FocusMark::attach(*this);
}

void TabThroughTable::setColumnTabStop(int columnP, bool tabStopP)
{
    if (tabStopP) {
        m_notTabStops.remove(columnP);
    } else {
        m_notTabStops.insert(columnP);
    }
}

bool TabThroughTable::isTabStop(int rowP, int columnP) const
{
    return isColumnTabStop(columnP) && !isColumnHidden(columnP) && !isRowHidden(rowP) &&
           !(m_lastRowOpen && rowP == rowCount() - 1);
}

// Tab's order: row by row, left to right, without going round.
QModelIndex TabThroughTable::moveCursor(CursorAction cursorActionP, Qt::KeyboardModifiers modifiersP)
{
    if (cursorActionP != MoveNext && cursorActionP != MovePrevious) {
        return QTableWidget::moveCursor(cursorActionP, modifiersP);
    }
    const int columns = columnCount();
    const int cells = rowCount() * columns;
    const QModelIndex current = currentIndex();
    // Tab into a table without a current cell lands on its first tab stop; any other way in, on its
    // first cell, as the view chooses.
    if (!current.isValid() && m_focusReason && *m_focusReason != Qt::TabFocusReason &&
        *m_focusReason != Qt::BacktabFocusReason) {
        return QTableWidget::moveCursor(cursorActionP, modifiersP);
    }
    const int step = cursorActionP == MoveNext ? 1 : -1;
    int cell = current.isValid() ? current.row() * columns + current.column() : (step > 0 ? -1 : cells);
    for (cell += step; cell >= 0 && cell < cells; cell += step) {
        if (isTabStop(cell / columns, cell % columns)) {
            return model()->index(cell / columns, cell % columns, rootIndex());
        }
    }
    return QModelIndex();
}

void TabThroughTable::focusInEvent(QFocusEvent* eventP)
{
    m_focusReason = eventP->reason();
    QTableWidget::focusInEvent(eventP);
    m_focusReason.reset();
    // Tab into the table starts at its first cell, Shift+Tab at its last, wherever the focus was left
    // before: what is typed next goes into that cell.
    const bool forward = eventP->reason() == Qt::TabFocusReason;
    if (forward || eventP->reason() == Qt::BacktabFocusReason) {
        const QModelIndex entry = entryCell(forward);
        if (entry.isValid() && entry != currentIndex()) {
            setCurrentIndex(entry);
        }
    }
}

// The first (or last) stop that can be edited; the first (or last) stop when none can.
QModelIndex TabThroughTable::entryCell(bool forwardP) const
{
    const int columns = columnCount();
    const int cells = rowCount() * columns;
    QModelIndex stop;
    for (int i = 0; i < cells; ++i) {
        const int cell = forwardP ? i : cells - 1 - i;
        if (!isTabStop(cell / columns, cell % columns)) {
            continue;
        }
        const QModelIndex index = model()->index(cell / columns, cell % columns, rootIndex());
        if (index.flags() & Qt::ItemIsEditable) {
            return index;
        }
        if (!stop.isValid()) {
            stop = index;
        }
    }
    return stop;
}

// Tab in an editor is the table's own, before the editor or its delegate sees it.
bool TabThroughTable::edit(const QModelIndex& indexP, EditTrigger triggerP, QEvent* eventP)
{
    const bool editing = QTableWidget::edit(indexP, triggerP, eventP);
    m_clickEditDue = editing && triggerP == SelectedClicked && state() != EditingState;
    if (editing) {
        if (QWidget* editor = indexWidget(indexP)) {
            editor->installEventFilter(this);
        }
    }
    return editing;
}

bool TabThroughTable::eventFilter(QObject* watchedP, QEvent* eventP)
{
    if (eventP->type() == QEvent::KeyPress && watchedP == cellEditor()) {
        const auto* key = static_cast<QKeyEvent*>(eventP);
        if (isTabKey(*key)) {
            const bool forward = !isBackward(*key);
            const bool out = key->modifiers() & Qt::ControlModifier;
            finishEditing();
            if (out) {
                leave(forward);
            } else {
                tabFrom(forward, true);
            }
            return true;
        }
    }
    return QTableWidget::eventFilter(watchedP, eventP);
}

// Tab and Shift+Tab on the table itself come here too, through the view's focusNextPrevChild.
void TabThroughTable::keyPressEvent(QKeyEvent* eventP)
{
    // Without this the view would search the column for the key's text, and the editor the click asked
    // for would open later, maybe on the cell found, over what is typed next.
    if (m_clickEditDue && state() != EditingState && isTyped(*eventP)) {
        // Stops the click's edit, and opens the editor where the cell opens on a double click.
        if (edit(currentIndex(), DoubleClicked, nullptr)) {
            if (QWidget* editor = cellEditor()) {
                QCoreApplication::sendEvent(editor->focusProxy() ? editor->focusProxy() : editor, eventP);
                return;
            }
        }
    }
    if (isTabKey(*eventP) && tabKeyNavigation()) {
        if (eventP->modifiers() & Qt::ControlModifier) {
            leave(!isBackward(*eventP));
        } else {
            tabFrom(!isBackward(*eventP), false);
        }
        eventP->accept();
        return;
    }
    if (isEnterKey(*eventP) && state() != EditingState && currentIndex().isValid()) {
        if (currentIndex().flags() & Qt::ItemIsEditable) {
            edit(currentIndex());
        }
        // A cell without an editor: on to the next one, but not out of the table.
        const QModelIndex next =
            state() == EditingState ? QModelIndex() : moveCursor(MoveNext, Qt::NoModifier);
        if (next.isValid()) {
            setCurrentIndex(next);
            if (state() != EditingState && (next.flags() & Qt::ItemIsEditable)) {
                edit(next);
            }
        }
        eventP->accept();
        return;
    }
    QTableWidget::keyPressEvent(eventP);
}

void TabThroughTable::tabFrom(bool forwardP, bool openEditorP)
{
    const QModelIndex next = moveCursor(forwardP ? MoveNext : MovePrevious, Qt::NoModifier);
    if (!next.isValid()) {
        leave(forwardP);
        return;
    }
    setCurrentIndex(next);
    if (openEditorP && state() != EditingState && (next.flags() & Qt::ItemIsEditable)) {
        edit(next);
    }
}

// The focus goes on along the window's tab chain as if the table held a single control.
void TabThroughTable::leave(bool forwardP)
{
    if (!hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
    QWidget::focusNextPrevChild(forwardP);
}

QWidget* TabThroughTable::cellEditor() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() && state() == QAbstractItemView::EditingState ? indexWidget(current) : nullptr;
}

void TabThroughTable::finishEditing()
{
    QPointer<QWidget> editor = cellEditor();
    if (!editor) {
        return;
    }
    QAbstractItemDelegate* delegate = itemDelegateForIndex(currentIndex());
    emit delegate->commitData(editor);
    // The end of the edit may have taken the edited row out of the table, and its editor with it.
    if (editor && editor->isVisible()) {
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}
