/*
 * Answers table queries from vectors instead of a database file. Every lookup goes through
 * table(), so addTable has to come before addRow or a read of the same name.
 */
#include "import/MemoryTableSource.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Halvex::Diving {

MemoryTableSource::Table& MemoryTableSource::table(const std::string& tableP)
{
    std::vector<std::string> names;
    std::transform(m_tables.begin(), m_tables.end(), std::back_inserter(names),
                   [](const Table& tableP) { return tableP.name; });
    return m_tables[findName(names, tableP, "table")];
}

void MemoryTableSource::addTable(const std::string& tableP, const std::vector<Column>& columnsP)
{
    // A failed lookup is how a new name is recognised and appended; a found table is overwritten
    // whole, its rows included.
    try {
        table(tableP) = Table{tableP, columnsP, {}};
    } catch (const DatabaseError&) {
        m_tables.push_back(Table{tableP, columnsP, {}});
    }
}

void MemoryTableSource::addRow(const std::string& tableP, std::vector<DbValue> valuesP)
{
    Table& target = table(tableP);
    // Cuts a long row as well: with 3 columns, 5 values lose the last 2. Equal lengths keep the
    // indexing in readRows within bounds.
    valuesP.resize(target.columns.size());
    target.rows.push_back(std::move(valuesP));
}

std::vector<ITableSource::Column> MemoryTableSource::getColumns(const std::string& tableP)
{
    return table(tableP).columns;
}

void MemoryTableSource::readRows(const std::string& tableP, const std::vector<std::string>& columnsP,
                                 const RowVisitor& visitorP)
{
    const Table& source = table(tableP);
    std::vector<std::string> names;
    for (const Column& column : source.columns) {
        names.push_back(column.name);
    }
    // Resolved before the first row, so an unknown column fails before the visitor is called.
    std::vector<std::size_t> indexes;
    for (const std::string& column : columnsP) {
        indexes.push_back(findName(names, column, "column"));
    }
    // One buffer serves all rows, so a visitor must copy what it keeps.
    std::vector<DbValue> values(indexes.size());
    for (const std::vector<DbValue>& row : source.rows) {
        for (std::size_t i = 0; i < indexes.size(); ++i) {
            values[i] = row[indexes[i]];
        }
        visitorP(values);
    }
}

} // namespace Halvex::Diving
