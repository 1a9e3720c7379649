#pragma once

#include "import/ITableSource.h"

#include <memory>
#include <string>
#include <vector>

namespace Halvex::Diving {

// A Jet database file (.mdb) opened read-only through libmdb. The file is opened by the constructor and
// closed by the destructor; every table cursor holds the database open while it lives.
class MdbDatabase
{
public:
    class Table;

    // Throws DatabaseError, with a text that says why, when the path holds control characters, the file
    // cannot be opened or is no Jet database.
    explicit MdbDatabase(const std::string& pathP);
    ~MdbDatabase();

    MdbDatabase(const MdbDatabase&) = delete;
    MdbDatabase& operator=(const MdbDatabase&) = delete;

    // User and system tables, in catalog order.
    std::vector<std::string> getTableNames() const;

    // A cursor before the first row of the table, found without regard to letter case. Throws
    // DatabaseError when there is no such table or its definition cannot be read.
    std::unique_ptr<Table> openTable(const std::string& nameP);

    struct Handle;

private:
    std::shared_ptr<Handle> m_handle;
};

// The rows of one table in stored order. Integer columns (bytes, 16 and 32 bits, yes/no) read as
// INTEGER, single, double, currency and decimal columns as DOUBLE, text and memo columns as TEXT,
// date columns as DATE_TIME; other kinds read as null.
class MdbDatabase::Table
{
public:
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::vector<ITableSource::Column>& getColumns() const { return m_columns; }

    // The next row, every column in column order; false after the last row. Throws DatabaseError when a
    // row that is there cannot be read as a row of the table.
    bool fetch(std::vector<DbValue>& rowP);

private:
    friend class MdbDatabase;
    struct Definition;

    Table(std::shared_ptr<Handle> handleP, std::unique_ptr<Definition> definitionP);

    std::shared_ptr<Handle> m_handle;
    std::unique_ptr<Definition> m_definition;
    std::vector<ITableSource::Column> m_columns;
    // How many columns a row of the table can store: as many as its definition counts, deleted columns
    // included, and at least as far as the numbers of its columns reach.
    std::size_t m_rowColumns = 0;
    // A data page is in the page buffer; the table's cursor stands on its next row.
    bool m_onPage = false;
    // libmdb starts over after the last row.
    bool m_atEnd = false;
};

// The table source of the logbook queries over one database file.
class MdbTableSource : public ITableSource
{
public:
    // libmdb reads Jet files without the engine's password check, so the password is taken and never
    // used; it is kept out of every text this source writes.
    MdbTableSource(const std::string& pathP, const std::string& passwordP);

    std::vector<Column> getColumns(const std::string& tableP) override;
    void readRows(const std::string& tableP, const std::vector<std::string>& columnsP,
                  const RowVisitor& visitorP) override;

private:
    MdbDatabase m_database;
};

} // namespace Halvex::Diving
