#include "import/MdbDatabase.h"
#include "testsupport/JetFile.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Halvex::Diving;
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

} // namespace

// A row that says it has more columns than its table is read as a row
// of its table's columns; the rows around it are not disturbed.
TEST(DamagedLogbook, RowClaimingMoreColumnsThanItsTable)
{
    const TempDir folder;
    for (const std::uint16_t claimed : {200, 300, 1000}) {
        JetFile file;
        file.addTable("ITEMS", {{"ItemID", Type::LONG}, {"Name", Type::TEXT}, {"Depth", Type::DOUBLE}});
        file.addRow("ITEMS", {std::int64_t{1}, std::string("Bob"), 12.5});
        file.addRowClaiming("ITEMS", claimed, {std::int64_t{2}, std::string("Wreck"), 39.75});
        file.addRow("ITEMS", {std::int64_t{3}, std::string("Cave")});
        const std::string path = folder.file("claiming.mdb");
        file.write(path);

        EXPECT_EQ(readAll(path, "ITEMS", {"ItemID", "Name", "Depth"}),
                  (std::vector<std::vector<DbValue>>{
                      {1, "Bob", 12.5}, {2, "Wreck", 39.75}, {3, "Cave", DbValue()}}))
            << claimed << " columns";
    }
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
