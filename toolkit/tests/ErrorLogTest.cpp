/*
 * Checks the error log from the stamp on a single entry up to the choice of the log's folder.
 * Tests of VERIFY and the trace calls collect their output in an ErrorLogCapture, whose text()
 * includes the stamps and whose lines() leaves them out. Tests of ErrorFile use real files in a
 * temporary folder, since they depend on when the file is opened, replaced or moved elsewhere.
 * Times vary from run to run, so whole texts are matched against patterns.
 */
#include "toolkit/ErrorLog.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FileText.h"
#include "testsupport/TempDir.h"
#include "toolkit/DebugTrace.h"
#include "toolkit/ErrorFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

using namespace Halvex;
using Halvex::TestSupport::ErrorLogCapture;
using Halvex::TestSupport::TempDir;

using Halvex::TestSupport::readFile;

namespace {

// The day may be padded with a blank instead of a zero, hence the class that takes either a blank
// or a digit.
const char* const HEADER =
    R"(------------------- Error Log \w{3} \w{3} [ \d]\d \d\d:\d\d:\d\d \d{4} -------------------\n)";
const char* const STAMP = R"(\[\d+\.\d{3}\] )";

} // namespace

TEST(ErrorLogTest, StampsShowSecondsAndMilliseconds)
{
    // Seconds are not split into minutes, so 61000 ms stays 61.000. The last case is the largest
    // 32-bit count: 4294967 seconds and 295 ms.
    const std::pair<std::uint32_t, const char*> cases[] = {{0, "[0.000]"},
                                                           {5, "[0.005]"},
                                                           {2345, "[2.345]"},
                                                           {61000, "[61.000]"},
                                                           {4294967295u, "[4294967.295]"}};
    for (const auto& [ms, text] : cases) {
        EXPECT_EQ(ErrorFile::stamp(ms), text) << ms;
    }
}

TEST(ErrorLogTest, VerifyLinesNameTheExpressionTheFileAndTheLine)
{
    struct Case
    {
        const char* path;
        const char* file;
    };
    // Both kinds of separator are cut off, and a bare name passes through unchanged.
    const Case cases[] = {
        {R"(C:\work\Device\Device.cpp)", "Device.cpp"},
        {"/work/device/Device.cpp", "Device.cpp"},
        {"Device.cpp", "Device.cpp"},
    };
    for (const Case& c : cases) {
        // A fresh capture per case, so that lines() holds just this case's entry.
        ErrorLogCapture log;
        EXPECT_FALSE(verifyFailed("m_thread.join()", c.path, 73));
        EXPECT_EQ(log.lines(),
                  std::vector<std::string>{std::string("VERIFY(m_thread.join()) failed: file: ") + c.file +
                                           ", line: 73"});
    }

    ErrorLogCapture log;
    int calls = 0;
    EXPECT_TRUE(VERIFY(++calls == 1));
    // The expected line number is computed from here, so the failing VERIFY must stay on the very
    // next line.
    const int line = __LINE__ + 1;
    EXPECT_FALSE(VERIFY(++calls == 1));
    EXPECT_EQ(calls, 2); // evaluated once per VERIFY
    // The whole text must match one entry, which also shows that the VERIFY that passed logged
    // nothing.
    EXPECT_TRUE(std::regex_match(
        log.text(), std::regex(std::string(STAMP) + R"(VERIFY\(\+\+calls == 1\) failed: file: )" +
                               "ErrorLogTest\\.cpp, line: " + std::to_string(line) + "\n")))
        << log.text();
}

TEST(ErrorLogTest, TraceTextsCarryTheirOwnLineEnds)
{
    ErrorLogCapture log;
    // No line end is added, so the stamp of the next entry follows directly on the same line. The
    // two null calls in between leave nothing, not even a stamp.
    trace("first without a line end");
    trace(nullptr);
    traceLine(nullptr);
    // The chained pieces come out under a single stamp, as one entry.
    DebugTrace() << "Can not open " << std::string("Brenlog.ini") << " for reading, code " << 5 << "\n";
    EXPECT_TRUE(
        std::regex_match(log.text(), std::regex(std::string(STAMP) + "first without a line end" + STAMP +
                                                "Can not open Brenlog.ini for reading, code 5\n")))
        << log.text();

    ErrorLogCapture longLog;
    // Longer than the buffer on purpose: the text is cut to BUFFER_SIZE - 1 characters. The first
    // blank ends the stamp, so what follows it is the text alone.
    DebugTrace() << std::string(20000, 'x');
    const std::string text = longLog.text();
    ASSERT_TRUE(std::regex_search(text, std::regex(std::string("^") + STAMP)));
    EXPECT_EQ(text.substr(text.find(' ') + 1), std::string(DebugTrace::BUFFER_SIZE - 1, 'x'));
}

TEST(ErrorLogTest, TheFirstLineOfARunReplacesTheOldLogUnderAFreshHeader)
{
    TempDir dir;
    const std::string path = dir.write("ErrorLog.txt", "old run\nold line\n");
    {
        ErrorFile file(path);
        EXPECT_EQ(readFile(path), "old run\nold line\n"); // nothing happens before the first line
        file.write("one\n");
        file.write("two\n");
    }
    // Matching the whole file shows that the old text is gone and that the second write added a
    // line without a second header.
    EXPECT_TRUE(
        std::regex_match(readFile(path), std::regex(std::string(HEADER) + STAMP + "one\n" + STAMP + "two\n")))
        << readFile(path);
}

TEST(ErrorLogTest, AnUnwritableLogDropsLinesAndIsTriedAgain)
{
    TempDir dir;
    const std::string folder = dir.file("later");
    const std::string path = folder + "/ErrorLog.txt";
    // The folder does not exist yet, so the first write cannot open the file. The same object
    // tries again on the next write; the lost line is not kept for later, and the header appears
    // only then.
    ErrorFile file(path);
    file.write("dropped\n");
    EXPECT_FALSE(std::filesystem::exists(path));
    std::filesystem::create_directory(folder);
    file.write("kept\n");
    EXPECT_TRUE(std::regex_match(readFile(path), std::regex(std::string(HEADER) + STAMP + "kept\n")))
        << readFile(path);
}

// As the settings do, the log goes to the user's configuration folder (made when missing) when its own
// folder takes no file, and only then.
TEST(ErrorLogTest, ALogItsFolderDoesNotTakeGoesToTheFallbackFolder)
{
    struct Case
    {
        const char* name;
        bool ownFolder;
    };
    for (const Case& c : {Case{"own folder takes it", true}, Case{"own folder takes no file", false}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Leaving out the folder "work" is what makes the log's own path unusable in the second
        // case.
        if (c.ownFolder) {
            std::filesystem::create_directory(dir.file("work"));
        }
        const std::string path = dir.file("work/ErrorLog.txt");
        // None of the three nested folders exists, so the whole chain has to be created.
        const std::string fallback = dir.file("home/.config/Fathomix");
        ErrorFile file(path);
        file.setFallbackFolder(fallback);
        file.write("kept\n");
        const std::string written = c.ownFolder ? path : fallback + "/ErrorLog.txt";
        EXPECT_TRUE(std::regex_match(readFile(written), std::regex(std::string(HEADER) + STAMP + "kept\n")))
            << readFile(written);
        // The fallback folder must not even be created when the log's own folder works.
        EXPECT_EQ(std::filesystem::exists(fallback), !c.ownFolder);
    }
}

TEST(ErrorLogTest, LinesOfDifferentThreadsNeverInterleave)
{
    ErrorLogCapture log;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                // Each thread repeats its own letter 100 times, so a line mixed from two threads
                // would contain a foreign letter. t is captured by value because the loop goes on
                // changing it.
                DebugTrace() << "thread " << t << " line " << i << " " << std::string(100, 'a' + t) << "\n";
            }
        });
    }
    for (auto& w : writers) {
        w.join();
    }
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 800u);
    // The group takes one letter and the back-reference demands 99 more of the same.
    const std::regex whole(R"(thread (\d) line \d+ ([a-d])\2{99})");
    for (const auto& line : lines) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, whole)) << line;
        // Ties the letter to the thread number: thread 2 must have written c.
        EXPECT_EQ(match[2].str()[0], 'a' + (match[1].str()[0] - '0'));
    }
}
