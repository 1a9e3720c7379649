#pragma once

#include <QSet>
#include <QTableWidget>

#include <optional>

// A table edited in place that the keyboard goes through as a Windows grid: Tab into the table starts at
// its first cell that can be edited (Shift+Tab at its last), whichever cell was current before; Tab and
// Shift+Tab move from cell to cell, row by row, in and out of the cell editors; after the last cell and
// before the first they leave the table for the next or previous control, and Ctrl+Tab and
// Ctrl+Shift+Tab leave it at once. Columns that are no tab stop are passed over. Tab from a cell editor
// commits it and opens the next cell's editor. Enter on a cell without an editor opens its editor, or
// moves on to the next cell when it has none to open. A dotted frame shows the focus on the table
// itself, also when it is empty.
//
// With an open last row (a row that adds an entry), Tab and the editors' Enter pass it over: it is
// reached with the arrow keys and the mouse.
//
// A key typed right after a click on the current cell, before its editor opens, opens it at once and
// goes into it, as on any other cell.
class TabThroughTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit TabThroughTable(QWidget* parentP = nullptr);

    void setColumnTabStop(int columnP, bool tabStopP);
    bool isColumnTabStop(int columnP) const { return !m_notTabStops.contains(columnP); }
    void setLastRowOpen(bool openP) { m_lastRowOpen = openP; }

    // Commits and closes the open cell editor from outside.
    void finishEditing();
    // The open cell editor, null when none is open.
    QWidget* cellEditor() const;

    using QTableWidget::edit;

protected:
    QModelIndex moveCursor(CursorAction cursorActionP, Qt::KeyboardModifiers modifiersP) override;
    bool edit(const QModelIndex& indexP, EditTrigger triggerP, QEvent* eventP) override;
    void focusInEvent(QFocusEvent* eventP) override;
    void keyPressEvent(QKeyEvent* eventP) override;
    bool eventFilter(QObject* watchedP, QEvent* eventP) override;

private:
    bool isTabStop(int rowP, int columnP) const;
    QModelIndex entryCell(bool forwardP) const;
    // To the next or previous cell, opening its editor when asked; out of the table when there is none.
    void tabFrom(bool forwardP, bool openEditorP);
    void leave(bool forwardP);

    QSet<int> m_notTabStops;
    bool m_lastRowOpen = false;
    // While the table takes the focus: the view then makes its first cell current if none is.
    std::optional<Qt::FocusReason> m_focusReason;
    // A click on the current cell opens its editor only when no double click can follow any more.
    bool m_clickEditDue = false;
};
