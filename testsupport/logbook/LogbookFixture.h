#pragma once

#include "import/DbValue.h"
#include "import/MemoryTableSource.h"
#include "testsupport/JetFile.h"

#include <string>
#include <vector>

namespace Halvex::Diving::Fixture {

// How the logbook program stores a column: the database's 16-bit and 32-bit integers, doubles, texts of
// up to 255 characters and dates; and, for a logbook that declares a column so, the database's decimal
// numbers (read as doubles).
enum class Kind
{
    SHORT,
    LONG,
    DOUBLE,
    TEXT,
    DATE_TIME,
    NUMERIC
};

struct Column
{
    std::string name;
    Kind kind;
};

struct Table
{
    std::string name;
    std::vector<Column> columns;
    std::vector<std::vector<DbValue>> rows;
};

// A small logbook with the logbook program's three tables. Users Bob (ItemID 7) and anna (ItemID 3).
// Bob's trimix-computer dives, newest first:
//   102 "Cave"  2024-05-02 09:30  a broken tissue text (12 numbers), no gas change, three samples;
//   101 "Wreck" 2024-05-01 10:00  a complete tissue text, gas changes tied at the deepest AvgDepth
//                                 (21/35 first, then 30/30), five samples;
//   103 "Reef"  2024-05-01 10:00  (same start as Wreck, stored after it) a complete tissue text, two gas
//                                 changes (50 % at 12 m, 18/45 at 42 m), five samples from 0 s.
// anna has dive 106 "Lake". Items that are no trimix-computer dive: 104 (type 34), 105 (model
// "Orvan"), 107 (log kind 3), 108 (no type); dive 109 "Quarry" is logged as "TRIONA".
std::vector<Table> logbook();

constexpr int BOB = 7;
constexpr int ANNA = 3;

// Wreck's nitrogen and helium pressures as logged (mbar), and its CNS and OTU.
extern const std::vector<double> WRECK_NITROGEN;
extern const std::vector<double> WRECK_HELIUM;
constexpr int WRECK_CNS = 35;
constexpr int WRECK_OTU = 80;

// The logbook's columns of each table, so a test can add rows of its own.
Table items();
Table trackpoints();
Table gasChanges();

// An ITEMS row of a trimix-computer dive of Bob's, the rest null.
std::vector<DbValue> diveRow(int itemIdP, const std::string& nameP, const DbValue& notesP = DbValue(),
                             const DbValue& cnsP = DbValue(), const DbValue& otuP = DbValue());

DbValue::Type typeOf(Kind kindP);
void fill(MemoryTableSource& sourceP, const std::vector<Table>& tablesP);
// The tables as the logbook program's database file.
TestSupport::JetFile jetFile(const std::vector<Table>& tablesP);
void write(const std::string& pathP, const std::vector<Table>& tablesP);
// The file's bytes with the column count that a row on the table's first data page stores changed, the
// row's bytes left as written for its table: a row damaged to claim another number of columns.
std::string withStoredColumnCount(const TestSupport::JetFile& fileP, const std::string& tableP,
                                  std::size_t rowP, std::uint16_t countP);
// The file's bytes with bits set in the offset of a row on the table's first data page, where the page
// lists where each of its rows starts: the engine keeps flags above the offset itself (0x4000: deleted).
std::string withRowOffsetFlags(const TestSupport::JetFile& fileP, const std::string& tableP, std::size_t rowP,
                               std::uint16_t flagsP);
// The file's bytes with a fixed column of the table (by its place) declared of size 0, its field moved to
// where the first row on the table's first data page ends: the page's end.
std::string withFieldAtPageEnd(const TestSupport::JetFile& fileP, const std::string& tableP,
                               std::size_t columnP);

} // namespace Halvex::Diving::Fixture
