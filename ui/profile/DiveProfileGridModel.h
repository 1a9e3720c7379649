#pragma once

#include "facades/IDiveProfileFacade.h"

#include <QAbstractTableModel>

// The profile table's grid: one line per profile row, the nine columns the user sees and, hidden after
// them, the colours of the cells that can signal a problem (0x00BBGGRR), which the cell drawing reads.
// The row's second is not a column: it is found again in the rows by the line's position.
class DiveProfileGridModel : public QAbstractTableModel
{
public:
    enum Column
    {
        columnRuntime,
        columnDepth,
        columnGas,
        columnPO2,
        columnOTU,
        columnCNS,
        columnEND,
        columnTankPressure,
        columnAlarms,
        columnColorGas,
        columnColorEND,
        columnColorTankPressure,
        columnColorAlarms,
        columnColorOTU,
        columnColorCNS,
        columnColorPO2,
        COLUMN_COUNT
    };
    static constexpr int VISIBLE_COLUMNS = columnColorGas;

    explicit DiveProfileGridModel(QObject* parentP = nullptr);

    void setRows(const Halvex::Diving::IDiveProfileFacade::Rows& rowsP);
    const Halvex::Diving::IDiveProfileFacade::Rows& getRows() const { return m_rows; }
    // The line of a moment of the dive: lineP when its row stands at that second, else the first row of
    // the second, else the last row before it (the first row when none is); -1 without rows.
    int lineOf(unsigned int secondP, int lineP) const;

    // The hidden column that colours a visible one; -1 for runtime and depth, which keep the grid's.
    static int colorColumn(int columnP);

    int rowCount(const QModelIndex& parentP = QModelIndex()) const override;
    int columnCount(const QModelIndex& parentP = QModelIndex()) const override;
    QVariant data(const QModelIndex& indexP, int roleP = Qt::DisplayRole) const override;
    QVariant headerData(int sectionP, Qt::Orientation orientationP,
                        int roleP = Qt::DisplayRole) const override;

private:
    Halvex::Diving::IDiveProfileFacade::Rows m_rows;
};
