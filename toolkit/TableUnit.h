#pragma once

#include "toolkit/IUnit.h"

#include <span>

namespace Halvex::ModelToolkit {

// One row of a unit table: a value in this unit times factor gives the internal unit.
struct UnitRow
{
    const char* name;
    long double factor;
};

// A unit model over a fixed table whose row 0 is the internal unit; the unit templates differ only in
// their tables. It starts at row 0.
class TableUnit : public IUnit
{
public:
    // The table is not copied: it must outlive the unit (the unit templates pass static tables).
    explicit TableUnit(std::span<const UnitRow> rowsP) : m_rows(rowsP) {}

    int getSelection() const override { return m_selection; }
    // Publishes also when the index is the current one, so a unit-system switch re-announces every unit.
    // The base's validator is not consulted; an index outside the table is ignored.
    void setSelection(int indexP) override;
    int getCount() const override { return static_cast<int>(m_rows.size()); }
    // "unknown" for an index outside the table.
    unsigned int getText(int indexP, char* bufferP, unsigned int sizeP) const override;
    bool isValid(int indexP) const override { return indexP >= 0 && indexP < getCount(); }

    double fromBase(double valueP) const override;
    double toBase(double valueP) const override;

private:
    std::span<const UnitRow> m_rows;
    int m_selection = 0;
};

} // namespace Halvex::ModelToolkit
