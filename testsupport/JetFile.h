#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Halvex::TestSupport {

// Writes small Jet 4 database files (.mdb) for test fixtures: tables of 16-bit and 32-bit integers,
// doubles, decimals, texts of up to 255 characters and dates, and their rows in the order given, as the
// database engine would store them without indexes. Enough for libmdb and the mdbtools commands to list the
// tables, print their schema and export their rows; no indexes, no passwords, no encoding, no updates.
class JetFile
{
public:
    enum class Type
    {
        SHORT,
        LONG,
        DOUBLE,
        TEXT,
        DATE_TIME,
        // A decimal of up to 18 digits, two of them after the point (the engine's number type).
        NUMERIC,
        // Long binary data; only nulls are written (the catalog needs such a column).
        LONG_BINARY
    };

    struct Column
    {
        std::string name;
        Type type;
    };

    // Null, a whole number (for a date: seconds since 1970-01-01 00:00:00, without a time zone), a
    // floating-point number or a UTF-8 text.
    using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

    // Throws std::invalid_argument for a table without columns, with more than 255 columns or with a
    // name that is empty or longer than 64 characters.
    void addTable(const std::string& nameP, const std::vector<Column>& columnsP);
    // Throws std::invalid_argument for an unknown table, a row with more values than columns, a value
    // that does not fit its column or a text of more than 255 characters. Missing values are null.
    void addRow(const std::string& tableP, std::vector<Value> valuesP);

    // For fixtures of damaged files: a row that says it has that many columns, whatever its table has,
    // with a null mask of that length (every column past the table's is null).
    void addRowClaiming(const std::string& tableP, std::uint16_t columnCountP, std::vector<Value> valuesP);
    // Deletes the table's last column as the database engine does, without compacting: the definition
    // no longer lists it but still counts it among the columns a row can have, and the rows added before
    // keep it (value and all) as they were stored. Rows added afterwards are stored without it. Throws
    // std::invalid_argument for an unknown table or its only column.
    void deleteLastColumn(const std::string& tableP);
    // The page of the table's definition ("MSysObjects": the catalog's), for fixtures that damage it.
    // Throws std::invalid_argument for an unknown table.
    std::uint32_t definitionPage(const std::string& tableP) const;
    // Where a table definition keeps the row number of its page-usage map on the map page.
    static constexpr std::size_t USAGE_MAP_ROW_AT = 55;
    // Where a table definition describes the column at that place in the table, and where in that
    // description a fixed column keeps its offset in the row's fixed part and its size.
    static std::size_t columnAt(std::size_t columnP);
    static constexpr std::size_t FIXED_OFFSET_AT = 21;
    static constexpr std::size_t COLUMN_SIZE_AT = 23;

    // The file's bytes: whole 4096-byte pages.
    std::string bytes() const;
    // Throws std::runtime_error when the file cannot be written.
    void write(const std::string& pathP) const;

    static constexpr std::size_t PAGE_SIZE = 4096;

private:
    struct Table
    {
        std::string name;
        std::vector<Column> columns;
        std::vector<std::vector<Value>> rows;
        bool system = false;
        // The column count a row stores, by row; the table's for rows not listed.
        std::map<std::size_t, std::uint16_t> claimedColumns = {};
        // The columns deleted from the end, in column order: a row with more values than columns was
        // added before the deletion and stores the first of them too.
        std::vector<Column> deletedColumns = {};
    };

    Table& find(const std::string& nameP);
    static void checkRow(const Table& tableP, std::vector<Value>& valuesP);
    static std::vector<std::vector<unsigned char>> encodeRows(const Table& tableP);
    // The catalog and the tables in file order, with the page of each definition.
    std::vector<std::pair<Table, std::uint32_t>> layOut() const;

    std::vector<Table> m_tables;
};

} // namespace Halvex::TestSupport
