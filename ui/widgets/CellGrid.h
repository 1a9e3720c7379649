#pragma once

#include "ui/widgets/TabThroughTable.h"

// A flat table edited in place, in the program's look: light grid lines and header, no frame. The keys
// are those of a TabThroughTable; Enter in the editors of a CellEditorDelegate commits the cell and
// opens the next cell's editor.
class CellGrid : public TabThroughTable
{
    Q_OBJECT
public:
    explicit CellGrid(QWidget* parentP = nullptr);
};
