#include "import/DiveImporter.h"
#include "import/LogbookReaderSource.h"
#include "import/MdbDatabase.h"
#include "import/MemoryTableSource.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/JetFile.h"
#include "testsupport/TempDir.h"
#include "testsupport/logbook/LogbookFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Halvex::Diving {

// A field as a failed comparison shows it.
void PrintTo(const DbValue& valueP, std::ostream* streamP)
{
    if (valueP.isNull()) {
        *streamP << "null";
    } else if (valueP.getType() == DbValue::TEXT) {
        *streamP << '"' << valueP.asText() << '"';
    } else {
        *streamP << valueP.asText();
    }
}

} // namespace Halvex::Diving

using namespace Halvex::Diving;
using Halvex::TestSupport::ErrorLogCapture;
using Halvex::TestSupport::JetFile;
using Halvex::TestSupport::TempDir;

namespace {

using Type = JetFile::Type;

std::vector<std::vector<DbValue>> readAll(const std::string& pathP, const std::string& tableP,
                                          const std::vector<std::string>& columnsP)
{
    MdbTableSource source(pathP, "");
    std::vector<std::vector<DbValue>> rows;
    source.readRows(tableP, columnsP, [&rows](const std::vector<DbValue>& rowP) { rows.push_back(rowP); });
    return rows;
}

// The table's rows as the reader process reads them, and the error that ended the read (empty when none).
std::pair<std::vector<std::vector<DbValue>>, std::string>
readByReader(const std::string& pathP, const std::string& tableP, const std::vector<std::string>& columnsP)
{
    LogbookReaderSource source(FATHOMIX_LOGBOOK_READER, pathP,
                               ReaderProcess::Clock::now() + std::chrono::seconds(30));
    std::vector<std::vector<DbValue>> rows;
    try {
        source.readRows(tableP, columnsP,
                        [&rows](const std::vector<DbValue>& rowP) { rows.push_back(rowP); });
    } catch (const DatabaseError& error) {
        return std::make_pair(rows, std::string(error.what()));
    }
    return std::make_pair(rows, std::string());
}

std::vector<std::string> columnNames(const Fixture::Table& tableP)
{
    std::vector<std::string> names;
    for (const Fixture::Column& column : tableP.columns) {
        names.push_back(column.name);
    }
    return names;
}

// An importer of Bob's over the tables in memory.
DiveImporter importerOver(std::vector<Fixture::Table> tablesP)
{
    return DiveImporter(
        [tables = std::move(tablesP)] {
            auto source = std::make_unique<MemoryTableSource>();
            Fixture::fill(*source, tables);
            return source;
        },
        Fixture::BOB);
}

// What the call gives as an ordinary user would run it: root reads every file whatever its mode, so as
// root it runs in a child process that gives root up first.
std::string asOrdinaryUser(const std::function<std::string()>& callP)
{
    if (geteuid() != 0) {
        return callP();
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const uid_t nobody = 65534;
        std::string result = setresgid(nobody, nobody, nobody) == 0 && setresuid(nobody, nobody, nobody) == 0
                                 ? callP()
                                 : std::string("still root");
        const bool written = write(pipeEnds[1], result.data(), result.size()) == ssize_t(result.size());
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string result;
    char buffer[256];
    for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        result.append(buffer, static_cast<std::size_t>(count));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return result;
}

} // namespace

// A logbook the user may not read is not a damaged one: the error log says why it could not be opened,
// whether the file or its folder keeps the user out.
TEST(DamagedLogbook, AFileThatCannotBeOpenedSaysWhy)
{
    const TempDir folder;
    const std::string locked = folder.write("locked.mdb", std::string(4096, '\0'));
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    const std::string closed = folder.file("closed");
    ASSERT_EQ(mkdir(closed.c_str(), 0), 0);
    ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
    for (const std::string& path : {locked, closed + "/kestra.mdb"}) {
        const std::string error = asOrdinaryUser([&path] {
            try {
                MdbDatabase database(path);
            } catch (const DatabaseError& e) {
                return std::string(e.what());
            }
            return std::string("opened");
        });
        EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    }
    ASSERT_EQ(chmod(closed.c_str(), 0700), 0);
}

// A row that says it has more columns than its table has cannot be read as its table's row, whether it
// was written for that many (its null mask that long) or only its count was damaged: libmdb reads such
// a row as nulls or garbage, or passes over it as if deleted. Either way the read fails rather than
// hand on an empty row or lose one. A row that stores fewer columns, as rows written before columns
// were added do, reads with nulls for the rest.
TEST(DamagedLogbook, RowClaimingMoreColumnsThanItsTableIsAReadError)
{
    const TempDir folder;
    const std::vector<JetFile::Column> columns{
        {"ItemID", Type::LONG}, {"Name", Type::TEXT}, {"Depth", Type::DOUBLE}};
    const auto read = [&folder](const std::string& bytesP) {
        const std::string path = folder.write("claiming.mdb", bytesP);
        std::vector<std::vector<DbValue>> rows;
        std::string error;
        try {
            MdbTableSource source(path, "");
            source.readRows("ITEMS", {"ItemID", "Name", "Depth"},
                            [&rows](const std::vector<DbValue>& rowP) { rows.push_back(rowP); });
        } catch (const DatabaseError& e) {
            error = e.what();
        }
        return std::make_pair(rows, error);
    };
    const std::vector<std::vector<DbValue>> bob{{1, "Bob", 12.5}};

    for (const std::uint16_t claimed : {200, 300, 1000}) {
        JetFile file;
        file.addTable("ITEMS", columns);
        file.addRow("ITEMS", {std::int64_t{1}, std::string("Bob"), 12.5});
        file.addRowClaiming("ITEMS", claimed, {std::int64_t{2}, std::string("Wreck"), 39.75});
        file.addRow("ITEMS", {std::int64_t{3}, std::string("Cave")});
        EXPECT_EQ(read(file.bytes()), std::make_pair(bob, "A row of table ITEMS claims " +
                                                              std::to_string(claimed) + " columns of 3"))
            << "written for " << claimed;
    }

    JetFile file;
    file.addTable("ITEMS", columns);
    file.addRow("ITEMS", {std::int64_t{1}, std::string("Bob"), 12.5});
    file.addRow("ITEMS", {std::int64_t{2}, std::string("Wreck"), 39.75});
    file.addRow("ITEMS", {std::int64_t{3}, std::string("Cave")});
    for (const std::uint16_t claimed : {9, 200, 300, 1000, 65535}) {
        const auto [rows, error] = read(Fixture::withStoredColumnCount(file, "ITEMS", 1, claimed));
        EXPECT_EQ(rows, bob) << "damaged to " << claimed;
        EXPECT_TRUE(error == "A row of table ITEMS claims " + std::to_string(claimed) + " columns of 3" ||
                    error == "Can not read a row of table ITEMS")
            << "damaged to " << claimed << ": " << error;
    }

    file.addRowClaiming("ITEMS", 2, {std::int64_t{4}, std::string("Lake"), 8.0});
    EXPECT_EQ(read(file.bytes()), std::make_pair(std::vector<std::vector<DbValue>>{{1, "Bob", 12.5},
                                                                                   {2, "Wreck", 39.75},
                                                                                   {3, "Cave", DbValue()},
                                                                                   {4, "Lake", DbValue()}},
                                                 std::string()));
}

// A table whose last column was deleted keeps the rows stored before as they were, one column more than
// it lists: its definition still counts the deleted column among those a row can have, and such rows are
// read, as are the rows stored since. The logbook reads as if the column had never been there.
TEST(DamagedLogbook, RowsStoredBeforeTheLastColumnWasDeletedAreRead)
{
    // The logbook as it reads, with a dive of Bob's stored after the deletion.
    std::vector<Fixture::Table> logbook = Fixture::logbook();
    for (std::vector<DbValue>& row : logbook[0].rows) {
        row.resize(logbook[0].columns.size());
    }
    const std::vector<DbValue> added = Fixture::diveRow(110, "Added since");
    logbook[0].rows.push_back(added);

    std::vector<Fixture::Table> stored = Fixture::logbook();
    stored[0].columns.push_back({"Obsolete", Fixture::Kind::TEXT});
    for (std::vector<DbValue>& row : stored[0].rows) {
        row.resize(stored[0].columns.size());
        row.back() = DbValue("kept");
    }
    JetFile file = Fixture::jetFile(stored);
    file.deleteLastColumn("ITEMS");
    file.addRow("ITEMS", {added[0].asInteger(), added[1].asInteger(), added[2].asText(), added[3].asInteger(),
                          added[4].asInteger(), added[5].asText(), added[6].asInteger()});
    const TempDir folder;
    folder.write("kestra.mdb", file.bytes());

    EXPECT_EQ(readAll(folder.file("kestra.mdb"), "ITEMS", columnNames(logbook[0])), logbook[0].rows);

    const ErrorLogCapture log;
    DiveImporter importer(folder.path(), "", Fixture::BOB, FATHOMIX_LOGBOOK_READER);
    std::vector<IDiveImporter::User> users;
    ASSERT_EQ(importer.getUsers(users), IDiveImporter::READ) << log.text();
    std::vector<IDiveImporter::User> expected;
    ASSERT_EQ(importerOver(logbook).getUsers(expected), IDiveImporter::READ);
    EXPECT_EQ(users, expected);
    EXPECT_EQ(users.at(0).m_logs.size(), 5u);
    IDiveImporter::Log wreck;
    ASSERT_EQ(importer.getLog(wreck, 101), IDiveImporter::READ) << log.text();
    EXPECT_EQ(wreck.m_nitrogenPressures, Fixture::WRECK_NITROGEN);
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

// A logbook whose user row cannot be read says so: it could not be read, not that it has no such user.
TEST(DamagedLogbook, UnreadableUserRowIsAnUnreadableLogbook)
{
    const TempDir folder;
    std::vector<Fixture::Table> tables = Fixture::logbook();
    const JetFile file = Fixture::jetFile(tables);
    folder.write("kestra.mdb", Fixture::withStoredColumnCount(file, "ITEMS", 0, 200));
    const ErrorLogCapture log;
    DiveImporter importer(folder.path(), "", Fixture::BOB, FATHOMIX_LOGBOOK_READER);
    std::vector<IDiveImporter::User> users;
    EXPECT_EQ(importer.getUsers(users), IDiveImporter::UNREADABLE);
    EXPECT_TRUE(users.empty());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Can not read the users from the logbook: A row of table "
                                                    "ITEMS claims 200 columns of 10"});
}

// One changed byte in a table definition (the row of its page-usage map) leaves libmdb without the map it
// walks the table's pages by: the catalog's breaks opening the file, a table's reading that table; the
// other tables still read.
TEST(DamagedLogbook, BrokenPageMapReferenceIsAReadError)
{
    JetFile file;
    file.addTable("ITEMS", {{"ItemID", Type::LONG}, {"Name", Type::TEXT}});
    file.addRow("ITEMS", {std::int64_t{7}, std::string("Bob")});
    file.addTable("TRACKPOINTS", {{"LogID", Type::LONG}});
    file.addRow("TRACKPOINTS", {std::int64_t{101}});
    const TempDir folder;
    const std::string path = folder.file("kestra.mdb");
    // The error of reading each table, empty when it reads.
    const auto errors = [&path] {
        std::vector<std::string> result;
        for (const char* table : {"ITEMS", "TRACKPOINTS"}) {
            try {
                readAll(path, table, {"ITEMS" == std::string(table) ? "Name" : "LogID"});
                result.emplace_back();
            } catch (const DatabaseError& error) {
                result.emplace_back(error.what());
            }
        }
        return result;
    };
    const std::string catalogError = "The page map of table MSysObjects is damaged";
    const struct
    {
        const char* damaged;
        std::vector<std::string> errors;
    } cases[] = {
        {"MSysObjects", {catalogError, catalogError}},
        {"ITEMS", {"The page map of table ITEMS is damaged", ""}},
    };
    for (const auto& c : cases) {
        for (const unsigned char row : {100, 200, 255}) {
            std::string bytes = file.bytes();
            bytes[file.definitionPage(c.damaged) * JetFile::PAGE_SIZE + JetFile::USAGE_MAP_ROW_AT] =
                static_cast<char>(row);
            folder.write("kestra.mdb", bytes);
            EXPECT_EQ(errors(), c.errors) << c.damaged << " row " << int{row};
        }
    }
}

// A row's offset on its page carries flags in the bits above the offset itself. libmdb reads a row at the
// offset without them unless the row is deleted, and so does the logbook reader, whichever row carries
// them; an offset that points past the page stays a row that cannot be read.
TEST(DamagedLogbook, RowsAreReadWhereLibmdbReadsThemWhateverFlagsTheirOffsetsCarry)
{
    const std::vector<Fixture::Table> logbook = Fixture::logbook();
    const JetFile file = Fixture::jetFile(logbook);
    const TempDir folder;
    const auto read = [&](std::size_t rowP, std::uint16_t flagsP) {
        return readByReader(
            folder.write("kestra.mdb", Fixture::withRowOffsetFlags(file, "ITEMS", rowP, flagsP)), "ITEMS",
            columnNames(logbook[0]));
    };
    const std::vector<std::vector<DbValue>>& all = logbook[0].rows;
    const auto without = [&all](std::size_t rowP) {
        std::vector<std::vector<DbValue>> rows = all;
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(rowP));
        return rows;
    };
    const std::string unreadable = "Can not read a row of table ITEMS";
    const struct
    {
        std::uint16_t flags;
        std::size_t row;
        std::vector<std::vector<DbValue>> rows;
        std::string error;
    } cases[] = {
        {0, 0, all, ""},
        {0x8000, 0, all, ""},
        {0x8000, 1, all, ""},
        {0x2000, 0, all, ""},
        {0x2000, 1, all, ""},
        {0xA000, 1, all, ""},
        {0x4000, 0, without(0), ""},
        {0x4000, 1, without(1), ""},
        {0x1000, 0, {}, unreadable},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read(c.row, c.flags), std::make_pair(c.rows, c.error))
            << "flags " << std::hex << c.flags << " on row " << c.row;
    }
}

// libmdb reads a number from 17 bytes at its field's start, whatever size its column declares. A number
// field that does not lie whole on the page reads as null, as a field of any other type does that is too
// short for its value; a well-formed one reads its value. The first user's row ends at its page's end.
TEST(DamagedLogbook, NumberFieldThatDoesNotLieWholeOnThePageIsNull)
{
    std::vector<Fixture::Table> logbook = Fixture::logbook();
    const std::size_t type = 1;
    ASSERT_EQ(logbook[0].columns[type].name, "Type");
    logbook[0].columns[type].kind = Fixture::Kind::NUMERIC;
    const JetFile file = Fixture::jetFile(logbook);
    // The rows with their types as read from a number column, or without them.
    const auto typed = [&logbook](bool readP) {
        std::vector<std::vector<DbValue>> rows = logbook[0].rows;
        for (std::vector<DbValue>& row : rows) {
            row[type] = readP && !row[type].isNull() ? DbValue(row[type].asDouble()) : DbValue();
        }
        return rows;
    };
    const TempDir folder;
    const struct
    {
        const char* name;
        std::string bytes;
        std::vector<std::vector<DbValue>> rows;
    } cases[] = {
        {"well-formed", file.bytes(), typed(true)},
        {"size 0 at the page's end", Fixture::withFieldAtPageEnd(file, "ITEMS", type), typed(false)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readByReader(folder.write("kestra.mdb", c.bytes), "ITEMS", columnNames(logbook[0])),
                  std::make_pair(c.rows, std::string()))
            << c.name;
    }
}
