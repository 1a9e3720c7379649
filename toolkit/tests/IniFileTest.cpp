/*
 * Pins down how the INI reader parses a file and what it leaves alone. Each test writes or omits a
 * file in a temporary folder, builds an IniFile on it and asks for values through lookup. Reader
 * objects often sit in a block of their own, so that their destructor has run before the file or
 * the log is checked. A missing file counts as empty without a word, whereas one that exists but
 * cannot be opened is empty too but logged.
 */
#include "toolkit/IniFile.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FileText.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

using namespace Halvex::SwToolkit;
using Halvex::TestSupport::ErrorLogCapture;
using Halvex::TestSupport::TempDir;

using Halvex::TestSupport::readFile;

namespace {

// What a lookup finds: the value, or nothing (the out argument is then left alone).
std::string lookup(const IniFile& iniP, const std::string& sectionP, const std::string& keyP)
{
    std::string value = "<untouched>";
    return iniP.getValue(value, sectionP, keyP) ? value : (value == "<untouched>" ? "<none>" : "<changed!>");
}

} // namespace

TEST(IniFileTest, ReadsSectionsAndKeysAsWritten)
{
    // "Long=" takes 5 characters, which makes the whole line exactly 5000 long.
    const std::string longValue(5000 - 5, 'v');
    TempDir dir;
    // Blanks around the key and before the value are dropped, those after the value are kept. Only
    // the first equals sign separates, so url holds "a=b". A semicolon starts an ordinary key, and
    // a carriage return at the line end is removed. Blanks inside the brackets belong to the
    // section name, and text after the closing bracket is ignored.
    const std::string path = dir.write("Brenlog.ini", "Orphan=before any section\n"
                                                      "[Settings]\n"
                                                      "  Database =  C:\\Logs\\kestra.mdb  \n"
                                                      "url=a=b\n"
                                                      "Empty=\n"
                                                      "no equals sign\n"
                                                      "   = no key\n"
                                                      ";Comment=read as a key\n"
                                                      "[Open=1\n"
                                                      "Long=" +
                                                          longValue +
                                                          "\n"
                                                          "[]\n"
                                                          "AfterEmptyHeader=1\n"
                                                          "[ Spaced Name ]trailing text\n"
                                                          "Key=spaced\n"
                                                          "[Twice]\n"
                                                          "First=1\n"
                                                          "[Twice]\n"
                                                          "Second=2\n"
                                                          "[Windows]\r\n"
                                                          "Path=C:\\Brenlog\r\n"
                                                          "Last=no newline");
    const IniFile ini(path);
    // Sections and keys are matched with their case. "[Open=1" is neither a header nor a key, and
    // "[]" opens no section, so AfterEmptyHeader still belongs to Settings. When a section appears
    // twice, only the first is searched: Second is not found.
    const struct
    {
        const char* section;
        const char* key;
        std::string expected;
    } cases[] = {
        {"Settings", "Database", "C:\\Logs\\kestra.mdb  "},
        {"settings", "Database", "<none>"},
        {"Settings", "database", "<none>"},
        {"Settings", "Orphan", "<none>"},
        {"Settings", "url", "a=b"},
        {"Settings", "Empty", ""},
        {"Settings", "", "<none>"},
        {"Settings", ";Comment", "read as a key"},
        {"Settings", "[Open", "<none>"},
        {"Settings", "Long", longValue},
        {"Settings", "AfterEmptyHeader", "1"},
        {" Spaced Name ", "Key", "spaced"},
        {"Spaced Name", "Key", "<none>"},
        {"Twice", "First", "1"},
        {"Twice", "Second", "<none>"},
        {"Windows", "Path", "C:\\Brenlog"},
        {"Windows", "Last", "no newline"},
        {"Missing", "Database", "<none>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lookup(ini, c.section, c.key), c.expected) << "[" << c.section << "] " << c.key;
    }
}

TEST(IniFileTest, AMissingFileIsEmptyAndSilent)
{
    TempDir dir;
    // Capturing starts before the reader is built, so a message from its constructor or destructor
    // would be seen.
    ErrorLogCapture log;
    {
        const IniFile ini(dir.file("Brenlog.ini"));
        EXPECT_EQ(lookup(ini, "Settings", "Database"), "<none>");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("Brenlog.ini"))); // destroying it writes nothing
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

TEST(IniFileTest, DestroyingAReaderLeavesTheFileAlone)
{
    TempDir dir;
    // The mixed blanks and CRLF line ends would expose a rewrite that keeps the values but tidies
    // the layout; comparing the write time can expose one that produces identical bytes.
    const std::string content = "[Settings]\r\nDatabase = x \r\n";
    const std::string path = dir.write("Brenlog.ini", content);
    const auto before = std::filesystem::last_write_time(path);
    {
        const IniFile ini(path);
    }
    EXPECT_EQ(readFile(path), content);
    EXPECT_EQ(std::filesystem::last_write_time(path), before);
}

TEST(IniFileTest, AFileThatCannotBeOpenedIsEmptyAndLogged)
{
    TempDir dir;
    std::string path = dir.write("Brenlog.ini", "[Settings]\nDatabase=x\n");
    ::chmod(path.c_str(), 0);
    // Removing the permissions does not stop root, so the test probes whether the file still opens
    // instead of relying on chmod.
    if (std::ifstream(path).is_open()) {
        // Running as root: a write-only kernel setting refuses even root.
        path = "/proc/sys/vm/compact_memory";
        // The substitute must exist and refuse reading; otherwise the case cannot be set up and
        // the test is skipped rather than failed.
        if (!std::filesystem::exists(path) || std::ifstream(path).is_open()) {
            GTEST_SKIP() << "no file here that this user cannot read";
        }
    }
    ErrorLogCapture log;
    {
        const IniFile ini(path);
        EXPECT_EQ(lookup(ini, "Settings", "Database"), "<none>");
    }
    const auto lines = log.lines();
    // The size is asserted because both entries are indexed below: the failed VERIFY first, then
    // the message with the path.
    ASSERT_EQ(lines.size(), 2u);
    // rfind with position 0 tests for a prefix, leaving out the line number so that edits to
    // IniFile.cpp do not break the test.
    EXPECT_EQ(lines[0].rfind("VERIFY(!CFile::exists(m_name.c_str())) failed: file: IniFile.cpp, line: ", 0),
              0u)
        << lines[0];
    EXPECT_EQ(lines[1], "Can not open existing " + path + " for reading");
}
