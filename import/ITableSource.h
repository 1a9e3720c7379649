#pragma once

#include "import/DbValue.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Halvex::Diving {

// A database that cannot be opened or read, or lacks a table or column that was asked for. Its text
// names the file, table or column, never a password.
class DatabaseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Read access to the tables of one database, the way the logbook queries need it: table and column
// names are found without regard to letter case, rows come in stored order.
class ITableSource
{
public:
    struct Column
    {
        std::string name;
        DbValue::Type type;

        bool operator==(const Column&) const = default;
    };

    // The values of the asked columns, in the asked order.
    using RowVisitor = std::function<void(const std::vector<DbValue>&)>;

    virtual ~ITableSource() = default;

    // The table's columns in stored order. Throws DatabaseError when there is no such table.
    virtual std::vector<Column> getColumns(const std::string& tableP) = 0;

    // Calls the visitor once per row, in stored order. Throws DatabaseError when the table or one of
    // the columns is missing or the rows cannot be read; rows visited before a read failure stay
    // visited.
    virtual void readRows(const std::string& tableP, const std::vector<std::string>& columnsP,
                          const RowVisitor& visitorP) = 0;
};

// Where a name is looked up among the given ones, ignoring letter case; throws DatabaseError naming
// what was looked for when it is missing.
std::size_t findName(const std::vector<std::string>& namesP, const std::string& nameP, const char* whatP);

} // namespace Halvex::Diving
