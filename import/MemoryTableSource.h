#pragma once

#include "import/ITableSource.h"

#include <string>
#include <vector>

namespace Halvex::Diving {

// Tables held in memory, for tests that need rows without a database file.
class MemoryTableSource : public ITableSource
{
public:
    // Replaces a table of that name (letter case ignored).
    void addTable(const std::string& tableP, const std::vector<Column>& columnsP);
    // A row of values in column order; a short row is filled with nulls.
    void addRow(const std::string& tableP, std::vector<DbValue> valuesP);

    std::vector<Column> getColumns(const std::string& tableP) override;
    void readRows(const std::string& tableP, const std::vector<std::string>& columnsP,
                  const RowVisitor& visitorP) override;

private:
    struct Table
    {
        std::string name;
        std::vector<Column> columns;
        std::vector<std::vector<DbValue>> rows;
    };

    Table& table(const std::string& tableP);

    std::vector<Table> m_tables;
};

} // namespace Halvex::Diving
