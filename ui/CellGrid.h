#pragma once

#include <QTableWidget>

// A flat table edited in place; Tab commits the cell and opens the next cell's editor (so does Enter in
// the editors of a CellEditorDelegate). finishEditing commits and closes the open cell editor from
// outside.
class CellGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit CellGrid(QWidget* parentP = nullptr);

    void finishEditing();
    // The open cell editor, null when none is open.
    QWidget* cellEditor() const;
};
