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
