/*
 * Builds a small dive logbook as plain tables and turns it into sources a reader can be run on.
 * logbook() fills the tables made by items(), trackpoints() and gasChanges(); rows are positional,
 * so their values must follow the column order given there. fill() loads tables into a memory
 * source, while jetFile() and write() make a database file from the same tables. The functions
 * that return altered bytes work on a copy of a file, find a row or column through page offsets
 * and overwrite one or two words there.
 */
#include "testsupport/logbook/LogbookFixture.h"

#include <sstream>

namespace Halvex::Diving::Fixture {

namespace {

const DbValue NONE;

std::string join(const std::vector<double>& numbersP)
{
    std::ostringstream text;
    for (double number : numbersP) {
        // The trailing space lets joined groups be added to one another directly. The stream's
        // default of six significant digits keeps 2200.5 and 20.25 exact but would round a longer
        // number.
        text << number << ' ';
    }
    return text.str();
}

const std::vector<double> UNUSED_GROUP{1, 2, 3, 4, 5, 6, 7, 8, 9};
const std::vector<double> REEF_NITROGEN{1410, 1350, 1280, 1160, 1040, 960, 900, 860, 830};
const std::vector<double> REEF_HELIUM{640, 520, 410, 300, 210, 150, 100, 60, 30};

DbValue at(std::int64_t secondsP)
{
    return DbValue(DbDateTime{secondsP});
}

} // namespace

const std::vector<double> WRECK_NITROGEN{2200.5, 2050, 1900, 1700, 1500, 1300, 1150, 1000, 900};
const std::vector<double> WRECK_HELIUM{600, 500, 400, 300, 200, 150, 100, 60, 20.25};

Table items()
{
    return Table{"ITEMS",
                 {{"ItemID", Kind::LONG},
                  {"Type", Kind::SHORT},
                  {"Name", Kind::TEXT},
                  {"UserID", Kind::LONG},
                  {"StartTime", Kind::DATE_TIME},
                  {"t_custom1", Kind::TEXT},
                  {"I_CUSTOM1", Kind::LONG},
                  {"i_custom18", Kind::LONG},
                  {"i_custom19", Kind::LONG},
                  {"Notes", Kind::TEXT}},
                 {}};
}

Table trackpoints()
{
    return Table{
        "TRACKPOINTS", {{"LogID", Kind::LONG}, {"SampleTime", Kind::LONG}, {"Altitude", Kind::DOUBLE}}, {}};
}

Table gasChanges()
{
    return Table{"GasChanges",
                 {{"LogID", Kind::LONG},
                  {"AvgDepth", Kind::DOUBLE},
                  {"Oxygenmix", Kind::LONG},
                  {"Heliummix", Kind::LONG}},
                 {}};
}

std::vector<DbValue> diveRow(int itemIdP, const std::string& nameP, const DbValue& notesP,
                             const DbValue& cnsP, const DbValue& otuP)
{
    // The columns take OTU before CNS, the reverse of this function's parameters.
    return {itemIdP, 33, nameP, BOB, at(1709280000), "Triona", 4, otuP, cnsP, notesP};
}

std::vector<Table> logbook()
{
    Table users = items();
    // Three groups of nine numbers, nitrogen second and helium third. The reef text below also has
    // a line break between those two.
    const std::string wreckNotes = join(UNUSED_GROUP) + join(WRECK_NITROGEN) + join(WRECK_HELIUM);
    const std::string reefNotes = join(UNUSED_GROUP) + join(REEF_NITROGEN) + "\n" + join(REEF_HELIUM);
    // Users and dives share this table, and a dive's UserID is the ItemID of a user row. Rows 104,
    // 105, 107 and 108 each differ in one value from the 33, "Triona" and 4 of row 101, and 109
    // only in letter case. Rows 101 and 103 share a start time, so it does not tell dives apart.
    users.rows = {
        {BOB, 0, "Bob", NONE, NONE, NONE, NONE, NONE, NONE, NONE},
        {101, 33, "Wreck", BOB, at(1714557600), "Triona", 4, WRECK_OTU, WRECK_CNS, wreckNotes},
        {ANNA, 0, "anna", NONE, NONE, NONE, NONE, NONE, NONE, NONE},
        {104, 34, "Logbook entry", BOB, at(1714642200), "Triona", 4, NONE, NONE, NONE},
        {102, 33, "Cave", BOB, at(1714642200), "Triona", 4, 30, 12,
         "750.5 760 770 780 790 800 810 820 830 840 850 860"},
        {105, 33, "Old computer", BOB, at(1714642200), "Orvan", 4, NONE, NONE, NONE},
        {103, 33, "Reef", BOB, at(1714557600), "Triona", 4, 110, 48, reefNotes},
        {106, 33, "Lake", ANNA, at(1713622500), "Triona", 4, 10, 5, wreckNotes},
        {107, 33, "Planned dive", BOB, at(1714642200), "Triona", 3, NONE, NONE, NONE},
        {108, NONE, "Untyped", BOB, at(1714642200), "Triona", 4, NONE, NONE, NONE},
        {109, 33, "Quarry", BOB, at(1709280000), "TRIONA", 4, 2, 1, NONE},
    };

    Table samples = trackpoints();
    // Rows of different logs are interleaved, though the times within one log rise, so a reader
    // has to select by LogID.
    samples.rows = {
        {101, 20, 5.5},   {103, 0, 0.4},    {101, 60, 21.0},   {102, 30, 8.0},   {101, 600, 39.8},
        {103, 30, 10.2},  {106, 60, 10.0},  {101, 1500, 12.0}, {103, 900, 42.0}, {102, 400, 25.5},
        {103, 1600, 6.0}, {101, 1800, 0.0}, {102, 800, 0.2},   {103, 2100, 0.0},
    };

    Table gases = gasChanges();
    // Log 101 has two rows at depth 40.0 with different mixes and one without a depth; log 102 has
    // no row.
    gases.rows = {
        {103, 12.0, 50, 0},  {101, 18.0, 32, 0},  {101, 40.0, 21, 35}, {103, 42.0, 18, 45},
        {101, 40.0, 30, 30}, {101, NONE, 10, 70}, {106, 20.0, 32, 0},
    };
    return {users, samples, gases};
}

DbValue::Type typeOf(Kind kindP)
{
    // SHORT and LONG become one type here, as do DOUBLE and NUMERIC; jetFile() keeps them apart.
    switch (kindP) {
    case Kind::SHORT:
    case Kind::LONG:
        return DbValue::INTEGER;
    case Kind::DOUBLE:
    case Kind::NUMERIC:
        return DbValue::DOUBLE;
    case Kind::TEXT:
        return DbValue::TEXT;
    case Kind::DATE_TIME:
        return DbValue::DATE_TIME;
    }
    return DbValue::NULL_VALUE;
}

void fill(MemoryTableSource& sourceP, const std::vector<Table>& tablesP)
{
    for (const Table& table : tablesP) {
        std::vector<ITableSource::Column> columns;
        for (const Column& column : table.columns) {
            columns.push_back(ITableSource::Column{column.name, typeOf(column.kind)});
        }
        sourceP.addTable(table.name, columns);
        for (const std::vector<DbValue>& row : table.rows) {
            sourceP.addRow(table.name, row);
        }
    }
}

TestSupport::JetFile jetFile(const std::vector<Table>& tablesP)
{
    using TestSupport::JetFile;
    JetFile file;
    for (const Table& table : tablesP) {
        std::vector<JetFile::Column> columns;
        for (const Column& column : table.columns) {
            // Indexed by the number of the Kind, so this order must match the declaration of Kind;
            // a mismatch would still compile and give columns the wrong types.
            static const JetFile::Type TYPES[] = {JetFile::Type::SHORT,     JetFile::Type::LONG,
                                                  JetFile::Type::DOUBLE,    JetFile::Type::TEXT,
                                                  JetFile::Type::DATE_TIME, JetFile::Type::NUMERIC};
            columns.push_back({column.name, TYPES[static_cast<int>(column.kind)]});
        }
        file.addTable(table.name, columns);
        for (const std::vector<DbValue>& row : table.rows) {
            std::vector<JetFile::Value> values;
            for (const DbValue& value : row) {
                // The value's own type decides how it is handed over, not the column's. A
                // date-time goes in as its integer value.
                switch (value.getType()) {
                case DbValue::INTEGER:
                case DbValue::DATE_TIME:
                    values.emplace_back(value.asInteger());
                    break;
                case DbValue::DOUBLE:
                    values.emplace_back(value.asDouble());
                    break;
                case DbValue::TEXT:
                    values.emplace_back(value.asText());
                    break;
                case DbValue::NULL_VALUE:
                    values.emplace_back();
                    break;
                }
            }
            file.addRow(table.name, values);
        }
    }
    return file;
}

void write(const std::string& pathP, const std::vector<Table>& tablesP)
{
    jetFile(tablesP).write(pathP);
}

namespace {

// Where the offset of a row on the table's first data page is kept: a data page lists the offsets of its
// rows after their count, and the table's first data page follows its definition.
std::size_t rowOffsetAt(const TestSupport::JetFile& fileP, const std::string& tableP, std::size_t rowP)
{
    const std::size_t rowOffsetsAt = 14;
    // With the definition on page 5, the entry for row 2 is on page 6 at byte 14 + 2 * 2 = 18.
    return (fileP.definitionPage(tableP) + 1) * TestSupport::JetFile::PAGE_SIZE + rowOffsetsAt + 2 * rowP;
}

std::uint16_t readWord(const std::string& bytesP, std::size_t atP)
{
    // Low byte first: 0x34 0x12 reads as 0x1234. Without the unsigned casts, a byte from 0x80 up
    // could turn negative and its sign bits would spoil the high byte.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytesP[atP]) |
                                      static_cast<unsigned char>(bytesP[atP + 1]) << 8);
}

void writeWord(std::string& bytesP, std::size_t atP, std::uint16_t wordP)
{
    bytesP[atP] = static_cast<char>(wordP & 0xFF);
    bytesP[atP + 1] = static_cast<char>(wordP >> 8);
}

} // namespace

std::string withStoredColumnCount(const TestSupport::JetFile& fileP, const std::string& tableP,
                                  std::size_t rowP, std::uint16_t countP)
{
    std::string bytes = fileP.bytes();
    const std::size_t offsetAt = rowOffsetAt(fileP, tableP, rowP);
    // Row offsets count from the start of their page, so the entry's position is rounded down to
    // it. The column count is the first word of the row.
    const std::size_t page = offsetAt - offsetAt % TestSupport::JetFile::PAGE_SIZE;
    writeWord(bytes, page + readWord(bytes, offsetAt), countP);
    return bytes;
}

std::string withRowOffsetFlags(const TestSupport::JetFile& fileP, const std::string& tableP, std::size_t rowP,
                               std::uint16_t flagsP)
{
    std::string bytes = fileP.bytes();
    const std::size_t offsetAt = rowOffsetAt(fileP, tableP, rowP);
    // OR keeps the offset already stored: 0x0FC0 with flags 0x4000 becomes 0x4FC0.
    writeWord(bytes, offsetAt, readWord(bytes, offsetAt) | flagsP);
    return bytes;
}

std::string withFieldAtPageEnd(const TestSupport::JetFile& fileP, const std::string& tableP,
                               std::size_t columnP)
{
    using TestSupport::JetFile;
    std::string bytes = fileP.bytes();
    // A row's fixed part follows its column count. The first row on a page is stored at its end.
    const std::size_t columnCountSize = 2;
    const std::size_t rowStart = readWord(bytes, rowOffsetAt(fileP, tableP, 0));
    const std::size_t column = fileP.definitionPage(tableP) * JetFile::PAGE_SIZE + JetFile::columnAt(columnP);
    // Makes row start, count word and field offset add up to the page size: with 4096-byte pages
    // and a row at 4000 it is 94. The column definition serves the whole table, but the sum is
    // worked out for row 0.
    writeWord(bytes, column + JetFile::FIXED_OFFSET_AT,
              static_cast<std::uint16_t>(JetFile::PAGE_SIZE - rowStart - columnCountSize));
    // With no bytes of its own, the field starts at the end of the page without reaching past it.
    writeWord(bytes, column + JetFile::COLUMN_SIZE_AT, 0);
    return bytes;
}

} // namespace Halvex::Diving::Fixture
