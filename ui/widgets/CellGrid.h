#pragma once

#include <QTableWidget>

// A flat table edited in place; Tab commits the cell and opens the next cell's editor (so does Enter in
// the editors of a CellEditorDelegate). finishEditing commits and closes the open cell editor from
// outside. With an open last row (a row that adds an entry), Tab and Enter in an editor stop before
// it: the edit is committed and the focus stays where it was.
class CellGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit CellGrid(QWidget* parentP = nullptr);

    void finishEditing();
    void setLastRowOpen(bool openP) { m_lastRowOpen = openP; }
    // The open cell editor, null when none is open.
    QWidget* cellEditor() const;

protected:
    void closeEditor(QWidget* editorP, QAbstractItemDelegate::EndEditHint hintP) override;

private:
    bool m_lastRowOpen = false;
};
