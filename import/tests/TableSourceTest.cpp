#include "import/LogbookReaderSource.h"
#include "import/MdbDatabase.h"
#include "import/MemoryTableSource.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

using namespace Halvex::Diving;
using Halvex::TestSupport::TempDir;

namespace {

// The Jet 3 sample database Debian's fp-units-db ships, in a folder named after the package's version
// (3.2.2/examples/odbc/ in Debian 12).
const char* const SAMPLE_NAME = "testodbc.mdb.gz";
const char* const PACKAGE_DOCUMENTS = "/usr/share/doc/fp-units-db";

// The sample anywhere under the folder; empty when it is not there, or the folder is not.
std::filesystem::path findSample(const std::filesystem::path& folderP)
{
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(folderP, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().filename() == SAMPLE_NAME && entry->is_regular_file(error)) {
            return entry->path();
        }
    }
    return {};
}

// The sample, unpacked into a folder of the test's own.
std::string unpackSample(const TempDir& folderP)
{
    const std::filesystem::path sample = findSample(PACKAGE_DOCUMENTS);
    gzFile packed = sample.empty() ? nullptr : gzopen(sample.c_str(), "rb");
    if (packed == nullptr) {
        ADD_FAILURE() << "No sample database " << SAMPLE_NAME << " under " << PACKAGE_DOCUMENTS
                      << ": these tests need the fp-units-db package, which tools/install-deps.sh installs";
        return folderP.file("missing.mdb");
    }
    std::string bytes;
    char buffer[8192];
    for (int count; (count = gzread(packed, buffer, sizeof buffer)) > 0;) {
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    gzclose(packed);
    return folderP.write("testodbc.mdb", bytes);
}

// The sample's one user table, in stored order (id 6 was stored last).
const std::vector<ITableSource::Column> FP_DEV_COLUMNS{
    {"id", DbValue::INTEGER}, {"UserName", DbValue::TEXT}, {"InstEmail", DbValue::TEXT}};
const std::vector<std::vector<DbValue>> FP_DEV_ROWS{
    {1, "Michael Van Canneyt", "Michael@tfdec1.fys.kuleuven.ac.be"},
    {2, "Florian Klaempfl", "ba2395@fen.baynet.de"},
    {3, "Carl-Eric Codere", "codc01@gel.usherb.ca"},
    {4, "Daniel Mantione", "d.s.p.mantione@twi.tudelft.nl"},
    {5, "Pierre Muller", "muller@europe.u-strasbg.fr"},
    {7, "Peter Vreman", "pfv@worldonline.nl"},
    {8, "Gerry Dubois", "gerry@webworks.ml.org"},
    {6, "Jonas Maebe", "jmaebe@mail.dma.be"},
};

struct SourceMaker
{
    const char* name;
    std::function<std::unique_ptr<ITableSource>(const TempDir&)> make;
};

const SourceMaker MAKERS[] = {
    {"libmdb",
     [](const TempDir& folderP) { return std::make_unique<MdbTableSource>(unpackSample(folderP), "any"); }},
    {"reader",
     [](const TempDir& folderP) {
         return std::make_unique<LogbookReaderSource>(FATHOMIX_LOGBOOK_READER, unpackSample(folderP),
                                                      ReaderProcess::Clock::now() + std::chrono::seconds(30));
     }},
    {"memory",
     [](const TempDir&) {
         auto source = std::make_unique<MemoryTableSource>();
         source->addTable("FPdev", FP_DEV_COLUMNS);
         for (const std::vector<DbValue>& row : FP_DEV_ROWS) {
             source->addRow("FPdev", row);
         }
         return source;
     }},
};

// What the logbook queries rely on, the same over the database file, through the reader program and in
// memory.
class TableSourceContract : public ::testing::TestWithParam<SourceMaker>
{
protected:
    TableSourceContract() : source(GetParam().make(folder)) {}

    std::vector<std::vector<DbValue>> rows(const std::string& tableP,
                                           const std::vector<std::string>& columnsP)
    {
        std::vector<std::vector<DbValue>> result;
        source->readRows(tableP, columnsP, [&](const std::vector<DbValue>& rowP) { result.push_back(rowP); });
        return result;
    }

    TempDir folder;
    std::unique_ptr<ITableSource> source;
};

} // namespace

TEST_P(TableSourceContract, ColumnsWithTheirTypes)
{
    EXPECT_EQ(source->getColumns("FPdev"), FP_DEV_COLUMNS);
}

// Names in any letter case; the asked columns in the asked order; the rows as stored, not sorted.
TEST_P(TableSourceContract, RowsInStoredOrderWhateverTheCaseOfNames)
{
    const std::vector<std::vector<DbValue>> read = rows("fpDEV", {"INSTEMAIL", "Id", "username"});
    ASSERT_EQ(read.size(), FP_DEV_ROWS.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i], (std::vector<DbValue>{FP_DEV_ROWS[i][2], FP_DEV_ROWS[i][0], FP_DEV_ROWS[i][1]}))
            << i;
    }
}

TEST_P(TableSourceContract, MissingTableOrColumnIsADatabaseError)
{
    EXPECT_THROW(source->getColumns("Divers"), DatabaseError);
    EXPECT_THROW(rows("Divers", {"id"}), DatabaseError);
    EXPECT_THROW(rows("FPdev", {"id", "Depth"}), DatabaseError);
}

INSTANTIATE_TEST_SUITE_P(EverySource, TableSourceContract, ::testing::ValuesIn(MAKERS),
                         [](const ::testing::TestParamInfo<SourceMaker>& infoP) { return infoP.param.name; });

// The sample is found whatever version of the package named its folder.
TEST(SampleDatabase, FoundWithoutTheVersionOfItsPackage)
{
    const struct
    {
        const char* file; // written under the package's folder; none when empty
        const char* found;
    } cases[] = {
        {"3.2.2/examples/odbc/testodbc.mdb.gz", "3.2.2/examples/odbc/testodbc.mdb.gz"},
        {"3.3.1/examples/odbc/testodbc.mdb.gz", "3.3.1/examples/odbc/testodbc.mdb.gz"},
        {"3.2.2/examples/odbc/testodbc.pp", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const TempDir folder;
        const std::filesystem::path documents = std::filesystem::path(folder.path()) / "fp-units-db";
        if (*c.file != '\0') {
            std::filesystem::create_directories((documents / c.file).parent_path());
            folder.write(std::string("fp-units-db/") + c.file, "sample");
        }
        const std::filesystem::path expected =
            *c.found != '\0' ? documents / c.found : std::filesystem::path();
        EXPECT_EQ(findSample(documents), expected);
    }
}

// Nulls stay nulls (not empty texts or zeros), dates read as dates, and the system tables are there.
TEST(MdbDatabase, NullsDatesAndSystemTablesOfTheSample)
{
    const TempDir folder;
    MdbDatabase database(unpackSample(folder));
    const std::vector<std::string> tables = database.getTableNames();
    EXPECT_EQ(tables.front(), "MSysObjects");
    EXPECT_EQ(tables.back(), "FPdev");

    const std::unique_ptr<MdbDatabase::Table> objects = database.openTable("msysobjects");
    const std::vector<ITableSource::Column>& columns = objects->getColumns();
    ASSERT_GE(columns.size(), 9u);
    EXPECT_EQ(columns[2], (ITableSource::Column{"Name", DbValue::TEXT}));
    EXPECT_EQ(columns[4], (ITableSource::Column{"DateCreate", DbValue::DATE_TIME}));
    EXPECT_EQ(columns[8], (ITableSource::Column{"Database", DbValue::TEXT}));

    std::vector<DbValue> row;
    ASSERT_TRUE(objects->fetch(row));
    EXPECT_EQ(row[2], DbValue("Tables"));
    EXPECT_EQ(row[4], DbValue(DbDateTime{1023288186})); // 2002-06-05 14:43:06
    EXPECT_TRUE(row[8].isNull());
    std::size_t count = 1;
    while (objects->fetch(row)) {
        ++count;
    }
    EXPECT_GT(count, 7u);
    EXPECT_FALSE(objects->fetch(row));
}

// A missing file, a folder, a file that is no Jet database and a name with control characters each
// give an error that says so, and no crash.
TEST(MdbDatabase, FilesThatAreNoDatabase)
{
    const TempDir folder;
    const std::string text = folder.write("notes.mdb", std::string(8192, 'x'));
    const std::string empty = folder.write("empty.mdb", "");
    const struct
    {
        const char* name;
        std::string path;
        const char* error;
    } cases[] = {
        {"missing", folder.file("kestra.mdb"), "No database file "},
        {"folder", folder.path(), "No database file "},
        {"text", text, "Can not "},
        {"empty", empty, "Can not "},
        {"control characters", folder.file("kestra\n.mdb"), "The database path holds control characters"},
    };
    for (const auto& c : cases) {
        try {
            MdbDatabase database(c.path);
            ADD_FAILURE() << c.name << ": opened";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << c.name << ": " << e.what();
        }
    }
}
