#include "import/DiveImporter.h"
#include "import/MemoryTableSource.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/TempDir.h"
#include "testsupport/logbook/LogbookFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using Halvex::TestSupport::ErrorLogCapture;
using Halvex::TestSupport::TempDir;

namespace {

using Log = IDiveImporter::Log;
using User = IDiveImporter::User;

// An importer of Bob's over the tables, opened afresh at every read as the file would be.
DiveImporter importerOver(const std::vector<Fixture::Table>& tablesP, int userIdP = Fixture::BOB)
{
    return DiveImporter(
        [tablesP] {
            auto source = std::make_unique<MemoryTableSource>();
            Fixture::fill(*source, tablesP);
            return source;
        },
        userIdP);
}

std::vector<std::pair<std::uint32_t, double>> timesAndDepths(const Log& logP)
{
    std::vector<std::pair<std::uint32_t, double>> result;
    for (const ProfileSample& sample : logP.m_samples) {
        result.emplace_back(sample.time, sample.depth);
    }
    return result;
}

// The fixture's tables with one more dive of Bob's (ItemID 200) and the given gas changes and samples.
std::vector<Fixture::Table> withDive(const std::vector<std::vector<DbValue>>& gasesP,
                                     const std::vector<std::vector<DbValue>>& samplesP = {},
                                     const DbValue& notesP = DbValue())
{
    std::vector<Fixture::Table> tables = Fixture::logbook();
    tables[0].rows.push_back(Fixture::diveRow(200, "Test", notesP, 10, 20));
    for (const std::vector<DbValue>& sample : samplesP) {
        tables[1].rows.push_back(sample);
    }
    for (const std::vector<DbValue>& gas : gasesP) {
        tables[2].rows.push_back(gas);
    }
    return tables;
}

} // namespace

// The start-up user with the user's dives, newest first; the list is appended to.
TEST(DiveImporter, UsersWithTheirTrimixDives)
{
    DiveImporter importer = importerOver(Fixture::logbook());
    std::vector<User> users{User{"earlier", {}}};
    ASSERT_EQ(importer.getUsers(users), IDiveImporter::READ);
    const std::vector<IDiveImporter::LogHeader> bobs{
        {"Cave", 102}, {"Wreck", 101}, {"Reef", 103}, {"Quarry", 109}};
    EXPECT_EQ(users, (std::vector<User>{User{"earlier", {}}, User{"Bob", bobs}}));

    DiveImporter annas = importerOver(Fixture::logbook(), Fixture::ANNA);
    users.clear();
    ASSERT_EQ(annas.getUsers(users), IDiveImporter::READ);
    EXPECT_EQ(users, (std::vector<User>{User{"anna", {{"Lake", 106}}}}));
}

// A logbook with many user rows of the start-up id (one is all a logbook has) offers one user, by the
// first name, with the dives once: what is built grows with the rows, not with users times dives.
TEST(DiveImporter, UsersOfOneIdAreOneUser)
{
    std::vector<Fixture::Table> tables = Fixture::logbook();
    std::vector<std::vector<DbValue>>& items = tables[0].rows;
    for (int i = 0; i < 1000; ++i) {
        items.push_back({Fixture::BOB, 0, "Bob " + std::to_string(1000 + i)});
        items.push_back(Fixture::diveRow(1000 + i, "Dive " + std::to_string(i)));
    }
    items.push_back({Fixture::BOB, 0, "Al"});
    DiveImporter importer = importerOver(tables);
    const ErrorLogCapture log;
    std::vector<User> users;
    ASSERT_EQ(importer.getUsers(users), IDiveImporter::READ);
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].m_name, "Al");
    EXPECT_EQ(users[0].m_logs.size(), 1004u);
    EXPECT_EQ(users[0].m_logs[1], (IDiveImporter::LogHeader{"Wreck", 101}));
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"The logbook has 1002 users of id 7; they are offered as one, Al"});
}

TEST(DiveImporter, UnknownUserAndUnreadableLogbookAppendNothing)
{
    const ErrorLogCapture log;
    std::vector<User> users;
    DiveImporter stranger = importerOver(Fixture::logbook(), 0);
    EXPECT_EQ(stranger.getUsers(users), IDiveImporter::NOT_FOUND);
    DiveImporter broken([]() -> std::unique_ptr<ITableSource> { throw DatabaseError("Can not open x"); }, 7);
    EXPECT_EQ(broken.getUsers(users), IDiveImporter::UNREADABLE);
    Log dive;
    EXPECT_EQ(broken.getLog(dive, 101), IDiveImporter::UNREADABLE);
    EXPECT_TRUE(users.empty());
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"The logbook has no user 0",
                                        "Can not read the users from the logbook: Can not open x",
                                        "Can not read a dive from the logbook: Can not open x"}));
}

// The logbook's file beside the program is opened with the password of the settings, which no log line
// shows. Without a file there is no logbook, which is not a logbook that could not be read; the reader
// is not started for it.
TEST(DiveImporter, MissingLogbookFileIsNoLogbook)
{
    const TempDir folder;
    const ErrorLogCapture log;
    DiveImporter importer(folder.path(), "s3cret-pw", 0, folder.file("no-reader"));
    std::vector<User> users;
    EXPECT_EQ(importer.getUsers(users), IDiveImporter::NO_LOGBOOK);
    Log dive;
    EXPECT_EQ(importer.getLog(dive, 101), IDiveImporter::NO_LOGBOOK);
    EXPECT_TRUE(users.empty());
    const std::string missing = "there is no logbook file " + folder.file("kestra.mdb");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Can not read the users from the logbook: " + missing,
                                                     "Can not read a dive from the logbook: " + missing}));
    EXPECT_EQ(log.text().find("s3cret"), std::string::npos) << log.text();

    // A file that is there but no logbook could not be read.
    folder.write("kestra.mdb", "no database");
    DiveImporter reading(folder.path(), "s3cret-pw", 0, FATHOMIX_LOGBOOK_READER);
    EXPECT_EQ(reading.getUsers(users), IDiveImporter::UNREADABLE);
    EXPECT_EQ(log.text().find("s3cret"), std::string::npos) << log.text();
}

TEST(DiveImporter, TheWholeLogOfADive)
{
    DiveImporter importer = importerOver(Fixture::logbook());
    Log wreck;
    ASSERT_EQ(importer.getLog(wreck, 101), IDiveImporter::READ);
    EXPECT_EQ(wreck.m_name, "Wreck");
    EXPECT_EQ(wreck.m_id, 101u);
    EXPECT_EQ(timesAndDepths(wreck),
              (std::vector<std::pair<std::uint32_t, double>>{
                  {0, 0.0}, {20, 5.5}, {60, 21.0}, {600, 39.8}, {1500, 12.0}, {1800, 0.0}}));
    EXPECT_EQ(wreck.m_nitrogenPressures, Fixture::WRECK_NITROGEN);
    EXPECT_EQ(wreck.m_heliumPressures, Fixture::WRECK_HELIUM);
    EXPECT_EQ(wreck.m_tissueValues, 18u);
    EXPECT_TRUE(wreck.m_dosesLogged);
    EXPECT_EQ(wreck.m_cns, 35u);
    EXPECT_EQ(wreck.m_otu, 80u);
    EXPECT_EQ(wreck.m_bottomO2, 21u);
    EXPECT_EQ(wreck.m_bottomHe, 35u);

    // A first logged sample at 0 s follows the added one; twelve numbers of tissue text give three
    // nitrogen values; no logged text and no logged doses read as zeros and say so.
    Log reef;
    ASSERT_EQ(importer.getLog(reef, 103), IDiveImporter::READ);
    EXPECT_EQ(reef.m_samples.size(), 6u);
    EXPECT_EQ(timesAndDepths(reef)[1], (std::pair<std::uint32_t, double>{0, 0.4}));
    Log cave;
    ASSERT_EQ(importer.getLog(cave, 102), IDiveImporter::READ);
    EXPECT_EQ(cave.m_tissueValues, 3u);
    EXPECT_EQ(cave.m_nitrogenPressures, (std::vector<double>{840, 850, 860, 0, 0, 0, 0, 0, 0}));
    DiveImporter withoutNotes = importerOver(withDive({{200, 30.0, 32, 0}}));
    Log bare;
    ASSERT_EQ(withoutNotes.getLog(bare, 200), IDiveImporter::READ);
    EXPECT_EQ(bare.m_tissueValues, 0u);
    EXPECT_EQ(bare.m_nitrogenPressures, std::vector<double>(9, 0.0));
    EXPECT_EQ(timesAndDepths(bare), (std::vector<std::pair<std::uint32_t, double>>{{0, 0.0}}));
    Log quarry; // logged as "TRIONA"
    ASSERT_EQ(importer.getLog(quarry, 109), IDiveImporter::READ);
    EXPECT_TRUE(quarry.m_dosesLogged);
    EXPECT_EQ(quarry.m_tissueValues, 0u);
}

// Only a dive the list offers now: another user's, an item that is no trimix dive, or one deleted since
// the list was read, is not found and leaves the log as it was.
TEST(DiveImporter, DiveNotOfferedIsNotFound)
{
    std::vector<Fixture::Table> tables = Fixture::logbook();
    std::vector<Fixture::Table> deleted = tables;
    std::erase_if(deleted[0].rows, [](const std::vector<DbValue>& rowP) { return rowP[0] == DbValue(101); });
    bool wreckDeleted = false;
    DiveImporter importer(
        [&] {
            auto source = std::make_unique<MemoryTableSource>();
            Fixture::fill(*source, wreckDeleted ? deleted : tables);
            return source;
        },
        Fixture::BOB);
    std::vector<User> users;
    ASSERT_EQ(importer.getUsers(users), IDiveImporter::READ);
    wreckDeleted = true;
    for (std::uint32_t id : {101u, 106u, 104u, 107u, 999u}) {
        Log log;
        log.m_name = "untouched";
        EXPECT_EQ(importer.getLog(log, id), IDiveImporter::NOT_FOUND) << id;
        EXPECT_EQ(log.m_name, "untouched") << id;
        EXPECT_TRUE(log.m_samples.empty()) << id;
    }
}

// The bottom gas is made breathable for the tissue model, one logged check per correction; a dive
// without gas changes breathes air.
TEST(DiveImporter, BottomGasCorrections)
{
    const struct
    {
        DbValue oxygen;
        DbValue helium;
        std::uint32_t expectedO2;
        std::uint32_t expectedHe;
        std::size_t lines;
    } cases[] = {
        {18, 45, 18, 45, 0}, {7, 0, 21, 0, 1},    {100, 0, 21, 0, 1},
        {32, 93, 32, 0, 1},  {32, 70, 32, 68, 1}, {0, 95, 21, 0, 2},
        {-5, 0, 21, 0, 1},   {21, -1, 21, 0, 1},  {DbValue(), DbValue(), 21, 0, 1},
    };
    for (const auto& c : cases) {
        DiveImporter importer = importerOver(withDive({{200, 30.0, c.oxygen, c.helium}}));
        const ErrorLogCapture log;
        Log dive;
        ASSERT_EQ(importer.getLog(dive, 200), IDiveImporter::READ);
        EXPECT_EQ(dive.m_bottomO2, c.expectedO2) << c.oxygen.asText() << "/" << c.helium.asText();
        EXPECT_EQ(dive.m_bottomHe, c.expectedHe) << c.oxygen.asText() << "/" << c.helium.asText();
        EXPECT_EQ(log.lines().size(), c.lines) << log.text();
    }

    DiveImporter importer = importerOver(withDive({}));
    const ErrorLogCapture log;
    Log dive;
    ASSERT_EQ(importer.getLog(dive, 200), IDiveImporter::READ);
    EXPECT_EQ(dive.m_bottomO2, 21u);
    EXPECT_EQ(dive.m_bottomHe, 0u);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"The logbook has no gas change of dive 200; air is taken "
                                        "as its gas"}));
}

// A sample without a time or depth, or outside what a plan document keeps, would draw a surfacing or a
// spike: it is left out (and logged); a depth beyond 300 m is kept at 300 m.
TEST(DiveImporter, SamplesAPlanCanHold)
{
    const std::vector<std::vector<DbValue>> samples{
        {200, 10, 3.0},     {200, DbValue(), 5.0}, {200, 20, DbValue()}, {200, -1, 4.0},
        {200, 86401, 4.0},  {200, 30, -0.2},       {200, 40, 310.0},     {200, 50, std::nan("")},
        {200, "60", "7.5"}, {200, 70, 6.0},
    };
    DiveImporter importer = importerOver(withDive({{200, 30.0, 32, 0}}, samples));
    const ErrorLogCapture log;
    Log dive;
    ASSERT_EQ(importer.getLog(dive, 200), IDiveImporter::READ);
    EXPECT_EQ(timesAndDepths(dive), (std::vector<std::pair<std::uint32_t, double>>{
                                        {0, 0.0}, {10, 3.0}, {30, 0.0}, {40, 300.0}, {70, 6.0}}));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"Dive 200: 6 logged samples without a time or depth within "
                                        "the plan's limits left out"}));
}

TEST(DiveImporter, DatabaseFromTheLogbookProgramsIniFile)
{
    const TempDir folder;
    EXPECT_EQ(DiveImporter::databasePath(folder.path()), folder.file("kestra.mdb"));
    folder.write("Brenlog.ini", "[Other]\nDatabase=/elsewhere.mdb\n[Settings]\nLanguage=EN\n");
    EXPECT_EQ(DiveImporter::databasePath(folder.path()), folder.file("kestra.mdb"));
    folder.write("Brenlog.ini", "[Settings]\r\nDatabase= D:\\Logs\\my log.mdb\r\n");
    EXPECT_EQ(DiveImporter::databasePath(folder.path()), "D:\\Logs\\my log.mdb");
}

TEST(DiveImporter, UserIdFromTheFirstArgument)
{
    const struct
    {
        std::vector<std::string> arguments;
        int id;
    } cases[] = {
        {{}, 0},        {{"17"}, 17}, {{"17", "3"}, 17}, {{"-4"}, -4},        {{"abc"}, 0},
        {{"17abc"}, 0}, {{" 17"}, 0}, {{""}, 0},         {{"4294967296"}, 0}, {{"2147483647"}, 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DiveImporter::userIdFromArguments(c.arguments), c.id)
            << (c.arguments.empty() ? "none" : c.arguments[0]);
    }
}
