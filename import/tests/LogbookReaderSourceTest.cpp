#include "import/LogbookReaderSource.h"
#include "import/DiveImporter.h"
#include "import/LogbookFrames.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/JetFile.h"
#include "testsupport/TempDir.h"
#include "testsupport/logbook/LogbookFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

using namespace Halvex::Diving;
using Halvex::TestSupport::ErrorLogCapture;
using Halvex::TestSupport::JetFile;
using Halvex::TestSupport::TempDir;
using Clock = ReaderProcess::Clock;

namespace {

// A time limit that only a reader that hangs reaches, for the cases whose subject is not the limit: a
// process may be slow to start on a busy machine.
constexpr std::chrono::minutes LONG_LIMIT{1};

// A stand-in for the reader program: a shell script that does what the case needs.
std::string standIn(const TempDir& folderP, const std::string& scriptP)
{
    const std::string path = folderP.write("reader.sh", "#!/bin/sh\n" + scriptP + "\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

// What reading one column of ITEMS of a logbook file through the program gives: the error, or "".
std::string readError(const std::string& readerP, const std::string& databaseP)
{
    LogbookReaderSource source(readerP, databaseP, Clock::now() + LONG_LIMIT);
    try {
        source.readRows("ITEMS", {"Name"}, [](const std::vector<DbValue>&) {});
    } catch (const DatabaseError& error) {
        return error.what();
    }
    return "";
}

// The frames a stand-in writes, as printf octal escapes.
std::string printed(const std::string& bytesP)
{
    std::string result = "printf '";
    for (const char byte : bytesP) {
        result += "\\" + std::to_string(static_cast<unsigned char>(byte) / 64) +
                  std::to_string(static_cast<unsigned char>(byte) / 8 % 8) +
                  std::to_string(static_cast<unsigned char>(byte) % 8);
    }
    return result + "'";
}

// Whether a process this one started is still there, running or not yet reaped.
bool anyChildLeft()
{
    return waitpid(-1, nullptr, WNOHANG) != -1 || errno != ECHILD;
}

} // namespace

// The arguments reach the reader as they are, each one whole, however they look; its rows come back.
TEST(LogbookReaderSource, ArgumentsGoAsTheyAreWithoutAShell)
{
    const TempDir folder;
    const std::string arguments = folder.file("arguments");
    const std::string reader =
        standIn(folder, "printf '%s|' \"$@\" > '" + arguments + "'\n" +
                            printed(LogbookFrames::row({"a b", 7}) + LogbookFrames::end("")));
    const std::string database = folder.write("my log; rm -rf ~.mdb", "a logbook");
    LogbookReaderSource source(reader, database, Clock::now() + LONG_LIMIT);
    std::vector<std::vector<DbValue>> rows;
    source.readRows("IT EMS", {"$(Name)", "*"},
                    [&rows](const std::vector<DbValue>& rowP) { rows.push_back(rowP); });
    EXPECT_EQ(rows, (std::vector<std::vector<DbValue>>{{"a b", 7}}));
    std::ifstream file(arguments);
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "rows|" + database + "|IT EMS|$(Name)|*|");
}

// A reader that dies, fails, is missing or writes what it must not ends the read with an error that says
// so, and nothing else.
TEST(LogbookReaderSource, FailedReaderIsAReadError)
{
    const TempDir folder;
    const std::string row = LogbookFrames::row({"Bob"});
    const std::string read = LogbookFrames::end("");
    const struct
    {
        const char* name;
        std::string script;
        std::string error;
    } cases[] = {
        {"killed by a signal", printed(row) + "; kill -SEGV $$", "The logbook reader ended by signal 11"},
        {"crash after its end", printed(row + read) + "; kill -ABRT $$",
         "The logbook reader ended by signal 6"},
        {"exit status", printed(row + read) + "; exit 3", "The logbook reader ended with status 3"},
        {"its own failure", printed(LogbookFrames::end("No table ITEMS")) + "; exit 1", "No table ITEMS"},
        {"no output", "exit 0", "The logbook reader's output is malformed: it ends without its end"},
        {"garbage", "echo 'Segmentation fault'",
         "The logbook reader's output is malformed: a frame of no known kind"},
        {"two columns", printed(LogbookFrames::row({"Bob", 7}) + read),
         "The logbook reader's output is malformed: a row of 2 values for 1 columns"},
    };
    const std::string database = folder.write("kestra.mdb", "a logbook");
    for (const auto& c : cases) {
        EXPECT_EQ(readError(standIn(folder, c.script), database), c.error) << c.name;
    }
    EXPECT_EQ(readError(standIn(folder, printed(row + read)), database), "");

    const std::string missing = folder.file("no-reader");
    EXPECT_EQ(readError(missing, database),
              "Can not start the logbook reader " + missing + ": No such file or directory");
}

// A reader that hangs, with its output open or closed, is killed at the time limit, and the planner's read
// of the users, the first thing it does at start-up, waits no longer. Killed and reaped, whether it got
// as far as its hang or not: no process is left of it.
TEST(LogbookReaderSource, HangingReaderIsKilledAtTheLimit)
{
    const TempDir folder;
    const std::chrono::milliseconds limit(300);
    folder.write("kestra.mdb", "");
    ASSERT_FALSE(anyChildLeft());
    for (const char* hang : {"exec sleep 60", "exec >&-; exec sleep 60"}) {
        const std::string reader = standIn(folder, hang);
        const ErrorLogCapture log;
        DiveImporter importer(folder.path(), "", 0, reader, limit);
        std::vector<IDiveImporter::User> users;
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(importer.getUsers(users), IDiveImporter::UNREADABLE) << hang;
        const Clock::duration took = Clock::now() - start;
        EXPECT_GE(took, limit) << hang;
        EXPECT_LT(took, limit + std::chrono::seconds(10)) << hang;
        EXPECT_EQ(log.lines(),
                  std::vector<std::string>{"Can not read the users from the logbook: The logbook "
                                           "reader did not finish within the time limit"})
            << hang;
        EXPECT_FALSE(anyChildLeft()) << hang;
    }
}

// Start-up reads the users while the root is built (for the import facade), then once more (for its
// page): when a read during start-up could not read the file, the first read after start-up takes its
// answer while the file is unchanged, so a reader that hangs costs start-up one time limit, however many
// reads the root's build makes. Every later read, each click on the page, reads the file again.
//
// The reader counts its starts and fails at once: a reader that hangs reads as unreadable just the same,
// once it has been killed (HangingReaderIsKilledAtTheLimit), but one killed before it has counted itself
// would not be counted.
TEST(LogbookReaderSource, UnreadableUsersAreReadAgainAtEveryReadAfterStartUp)
{
    const TempDir folder;
    const std::string starts = folder.file("starts");
    const std::string reader = standIn(folder, "echo started >> '" + starts + "'; exit 1");
    const auto started = [&starts] {
        std::ifstream file(starts);
        std::size_t count = 0;
        for (std::string line; std::getline(file, line);) {
            ++count;
        }
        return count;
    };
    const struct
    {
        const char* name;
        int startUpReads;
        bool changedAfterTheFirst;
        std::vector<std::size_t> starts; // after each of five reads of the users
    } cases[] = {
        {"unchanged", 1, false, {1, 1, 2, 3, 4}},
        {"changed after the first read", 1, true, {1, 2, 3, 4, 5}},
        {"two reads during start-up", 2, false, {1, 1, 1, 2, 3}},
        {"two reads during start-up, changed after the first", 2, true, {1, 2, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        folder.write("starts", "");
        folder.write("kestra.mdb", "damaged");
        DiveImporter importer(folder.path(), "", 0, reader, LONG_LIMIT);
        std::vector<std::size_t> counts;
        for (int i = 0; i < 5; ++i) {
            if (i == c.startUpReads) {
                importer.endStartUp();
            }
            std::vector<IDiveImporter::User> users;
            EXPECT_EQ(importer.getUsers(users), IDiveImporter::UNREADABLE) << c.name;
            counts.push_back(started());
            if (i == 0 && c.changedAfterTheFirst) {
                folder.write("kestra.mdb", "damaged otherwise");
            }
        }
        EXPECT_EQ(counts, c.starts) << c.name;
        IDiveImporter::Log log;
        EXPECT_EQ(importer.getLog(log, 101), IDiveImporter::UNREADABLE) << c.name;
        EXPECT_EQ(started(), c.starts.back() + 1) << c.name;
    }
}

// libmdb writes to the standard output on its own while it reads: 51 blanks and a line break for a
// catalog row whose property column says it holds a value it has not (one byte of the file), and the
// debug output MDBOPTS asks for. None of it reaches the rows: such a logbook reads as it would without.
TEST(LogbookReaderSource, WhatLibmdbPrintsIsNoPartOfTheRows)
{
    const JetFile file = Fixture::jetFile(Fixture::logbook());
    const std::string good = file.bytes();
    std::string odd = good;
    // The catalog's first row is the last on its data page, and its null mask that page's last byte;
    // its sixth column holds the properties.
    odd[(file.definitionPage("MSysObjects") + 2) * JetFile::PAGE_SIZE - 1] |= 0x20;
    const struct
    {
        const char* name;
        const std::string& file;
        const char* options; // MDBOPTS
    } cases[] = {
        {"a catalog row libmdb dumps", odd, nullptr},
        {"debug output", good, "debug_all"},
        {"both", odd, "debug_all"},
    };
    const std::vector<IDiveImporter::LogHeader> bobs{
        {"Cave", 102}, {"Wreck", 101}, {"Reef", 103}, {"Quarry", 109}};
    const TempDir folder;
    for (const auto& c : cases) {
        folder.write("kestra.mdb", c.file);
        if (c.options != nullptr) {
            setenv("MDBOPTS", c.options, 1);
        }
        const ErrorLogCapture log;
        DiveImporter importer(folder.path(), "", Fixture::BOB, FATHOMIX_LOGBOOK_READER, LONG_LIMIT);
        std::vector<IDiveImporter::User> users;
        EXPECT_EQ(importer.getUsers(users), IDiveImporter::READ) << c.name;
        EXPECT_EQ(users, (std::vector<IDiveImporter::User>{{"Bob", bobs}})) << c.name;
        IDiveImporter::Log wreck;
        EXPECT_EQ(importer.getLog(wreck, 101), IDiveImporter::READ) << c.name;
        EXPECT_EQ(wreck.m_nitrogenPressures, Fixture::WRECK_NITROGEN) << c.name;
        EXPECT_EQ(wreck.m_samples.size(), 6u) << c.name;
        EXPECT_EQ(log.lines(), std::vector<std::string>{}) << c.name;
        unsetenv("MDBOPTS");
    }
}

// A reader that writes rows without end is stopped at the time limit while it writes, and before that
// as soon as it has written more rows than the file could hold: a file of 1000 bytes holds at most 250
// (each row takes at least 4 bytes of a page, in a Jet 3 file). Nothing more is taken than that, however fast
// it writes. The limit passes when the test says so, on a clock of its own, once the first row has come:
// by the clock of the machine a reader that gets the processor late would be stopped before it wrote.
TEST(LogbookReaderSource, ReaderWritingWithoutEndIsStopped)
{
    const TempDir folder;
    std::string rows;
    for (int i = 0; i < 20000; ++i) {
        rows += LogbookFrames::row({"Bob"});
    }
    const std::string frames = folder.write("frames", rows);
    // One cat over the frames many times over, so that the pipe never runs empty for long: the rows of
    // one cat are more than tooMany.
    std::string all;
    for (int i = 0; i < 4000; ++i) {
        all += " '" + frames + "'";
    }
    const std::string reader = standIn(folder, "while :; do cat" + all + " || exit 1; done");
    // Enough rows to tell a limit that holds from one that does not, far more than one read of the
    // output holds: with no limit the read would go on for ever.
    const std::uint64_t tooMany = 50'000'000;
    const std::string large = folder.file("large.mdb");
    std::filesystem::resize_file(folder.write("large.mdb", ""), std::uint64_t{1} << 30);
    const struct
    {
        const char* name;
        std::string database;
        bool limitPassesAtTheFirstRow;
        std::string error;
        std::uint64_t leastRows; // the reader was stopped while it wrote
        std::uint64_t mostRows;
    } cases[] = {
        {"a file of 1 GiB", large, true, "The logbook reader did not finish within the time limit", 1,
         tooMany},
        {"a file of 1000 bytes", folder.write("small.mdb", std::string(1000, 'x')), false,
         "The logbook reader wrote more than the logbook " + folder.file("small.mdb") + " holds", 250, 250},
    };
    for (const auto& c : cases) {
        const Clock::time_point deadline = Clock::now() + LONG_LIMIT;
        Clock::time_point now = Clock::now();
        LogbookReaderSource source(reader, c.database, deadline, [&now] { return now; });
        std::uint64_t visited = 0;
        std::string error;
        try {
            source.readRows("ITEMS", {"Name"}, [&](const std::vector<DbValue>&) {
                if (c.limitPassesAtTheFirstRow) {
                    now = deadline;
                }
                if (++visited > tooMany) {
                    throw std::runtime_error("the reader was not stopped");
                }
            });
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_GE(visited, c.leastRows) << c.name;
        EXPECT_LE(visited, c.mostRows) << c.name;
    }
}
