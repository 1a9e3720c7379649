/*
 * Checks that a write either replaces its target whole or leaves it as it was, and that a load
 * accepts just well-formed regular files within a size limit. The tests work in temporary folders
 * and compare contents, permission bits and the number of directory entries, which would expose a
 * leftover temporary file. The tables of cases also compare the reported kind of failure, which
 * starts out as a value the case does not expect.
 */
#include "core/io/AtomicFileWriter.h"
#include "core/io/XmlFileLoader.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FileText.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

using namespace Halvex::Diving;
using Halvex::TestSupport::ErrorLogCapture;
using Halvex::TestSupport::TempDir;
namespace fs = std::filesystem;

using Halvex::TestSupport::readFile;

namespace {

// Counts the direct children only; the iterator leaves out the dot entries, so a folder holding
// one file gives 1.
std::size_t entries(const std::string& folderP)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folderP), fs::directory_iterator()));
}

mode_t modeOf(const std::string& pathP)
{
    // Links are followed, and the mask drops the file type: 0100644 becomes 0644. A file that
    // cannot be examined gives 0, which matches none of the expected modes.
    struct stat status;
    return ::stat(pathP.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(AtomicFileWriterTest, WritesANewFileWithTheUsualPermissions)
{
    TempDir folder;
    // The mask belongs to the whole process, so it is fixed for the write and then put back. With
    // 022 the usual 0666 becomes the 0644 expected below.
    const mode_t previous = ::umask(022);
    const std::string path = folder.file("new.xml");
    // The explicit length keeps the null byte in the content: 5 + 1 + 6 = 12 bytes. Without it the
    // string would end after the first word.
    EXPECT_TRUE(AtomicFileWriter::write(path, std::string("first\0second", 12)));
    ::umask(previous);
    EXPECT_EQ(readFile(path), std::string("first\0second", 12));
    EXPECT_EQ(modeOf(path), 0644u);
    EXPECT_EQ(entries(folder.path()), 1u);
}

TEST(AtomicFileWriterTest, ReplacesAFileKeepingItsPermissions)
{
    TempDir folder;
    // Longer than its replacement, so that a tail left over from the old content would show.
    const std::string path = folder.write("old.xml", "old content that is longer than the new");
    ::chmod(path.c_str(), 0600);
    EXPECT_TRUE(AtomicFileWriter::write(path, "new"));
    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(entries(folder.path()), 1u);

    // Empty content is a valid write and leaves an empty file.
    EXPECT_TRUE(AtomicFileWriter::write(path, ""));
    EXPECT_EQ(readFile(path), "");
}

TEST(AtomicFileWriterTest, FailuresLeaveTheOldStateAndAreLogged)
{
    TempDir folder;
    const std::string blocked = folder.file("blocked");
    fs::create_directory(blocked);
    fs::create_directory(folder.file("sub"));
    struct Case
    {
        const char* name;
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"missing folder", folder.file("missing/file.xml"), "Can not create a file beside "},
        {"target is a folder", blocked, "Can not replace "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that its lines are those of this write alone.
        ErrorLogCapture errors;
        FileFailure failure = FileFailure::NONE;
        EXPECT_FALSE(AtomicFileWriter::write(c.path, "content", &failure));
        EXPECT_EQ(failure, FileFailure::NOT_WRITTEN);
        const auto lines = errors.lines();
        ASSERT_EQ(lines.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. What follows the colon is left open and printed if the test fails.
        EXPECT_EQ(lines[0].rfind(c.reason + c.path + ": ", 0), 0u) << lines[0];
        EXPECT_TRUE(fs::is_directory(blocked));
        // The two entries are the folders made above, "blocked" and "sub".
        EXPECT_EQ(entries(folder.path()), 2u) << "no temporary file left behind";
    }
}

// Exits with 0 when the write was refused.
void writeBeyondTheSizeLimit(const std::string& pathP)
{
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write call return an error that the writer can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // The hard limit is lowered too, which an unprivileged process cannot take back, so this
    // function must run in a process that ends afterwards.
    rlimit limit;
    limit.rlim_cur = 4096;
    limit.rlim_max = 4096;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // 100000 bytes against a limit of 4096: the beginning fits and the rest does not.
    const bool written = AtomicFileWriter::write(pathP, std::string(100000, 'x'));
    std::exit(written ? 1 : 0);
}

TEST(AtomicFileWriterDeathTest, AFailedWriteLeavesTheOldFileWhole)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir folder;
    const std::string path = folder.write("settings.xml", "the old file");
    // In a child process: a file size limit makes the write fail part way, as a full disk would.
    EXPECT_EXIT(writeBeyondTheSizeLimit(path), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readFile(path), "the old file");
    EXPECT_EQ(entries(folder.path()), 1u);
}

// A path that is a symbolic link is written through: the file at the end of the links is replaced, beside
// itself, with its permissions, and every link stays a link. A link that leads nowhere, or round in a
// loop, is refused and left as it was.
TEST(AtomicFileWriterTest, WritesThroughSymbolicLinks)
{
    struct Case
    {
        const char* name;
        // Made in the folder "links", each {link, target}; the write goes to the first link.
        std::vector<std::pair<std::string, std::string>> links;
        bool written;
        FileFailure failure;
    };
    const Case cases[] = {
        {"a link to a file in another folder", {{"plan.hfx", "../files/plan.hfx"}}, true, FileFailure::NONE},
        {"a link to a link",
         {{"plan.hfx", "second.hfx"}, {"second.hfx", "../files/plan.hfx"}},
         true,
         FileFailure::NONE},
        {"a link to a missing file", {{"plan.hfx", "../files/gone.hfx"}}, false, FileFailure::BROKEN_LINK},
        {"links in a loop",
         {{"plan.hfx", "second.hfx"}, {"second.hfx", "plan.hfx"}},
         false,
         FileFailure::LINK_LOOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        fs::create_directory(folder.file("links"));
        fs::create_directory(folder.file("files"));
        const std::string target = folder.write("files/plan.hfx", "the old plan");
        ::chmod(target.c_str(), 0640);
        // The targets are relative and resolve from the folder "links", so "../files/plan.hfx"
        // reaches the file written above. A link can be made before its target exists, which the
        // chain and the loop rely on.
        for (const auto& [link, to] : c.links) {
            fs::create_symlink(to, folder.file("links/" + link));
        }
        const std::string path = folder.file("links/" + c.links[0].first);

        ErrorLogCapture errors;
        // No case expects this value, so a successful write has to set NONE itself.
        FileFailure failure = FileFailure::NOT_WRITTEN;
        EXPECT_EQ(AtomicFileWriter::write(path, "the new plan", &failure), c.written);
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(readFile(target), c.written ? "the new plan" : "the old plan");
        EXPECT_EQ(modeOf(target), 0640u);
        for (const auto& [link, to] : c.links) {
            EXPECT_TRUE(fs::is_symlink(folder.file("links/" + link))) << link;
            // Compares the text stored in the link, not the file it leads to, so it also works for
            // the broken link and the loop.
            EXPECT_EQ(fs::read_symlink(folder.file("links/" + link)), to) << link;
        }
        EXPECT_EQ(entries(folder.file("links")), c.links.size()) << "nothing made beside the links";
        // For the broken link this also shows that the missing target was not created.
        EXPECT_EQ(entries(folder.file("files")), 1u) << "no temporary file left beside the target";
        EXPECT_EQ(errors.lines().size(), c.written ? 0u : 1u);
    }
}

TEST(AtomicFileWriterTest, WritesADocumentAsTinyXmlPrintsIt)
{
    TempDir folder;
    TiXmlDocument document;
    document.InsertEndChild(TiXmlDeclaration("1.0", "", ""));
    // InsertEndChild stores a clone, so the attribute and the child must be in place before the
    // root is inserted into the document.
    TiXmlElement root("Root");
    root.SetAttribute("a", "x & y");
    root.InsertEndChild(TiXmlElement("Child"));
    document.InsertEndChild(root);
    const std::string path = folder.file("doc.xml");
    EXPECT_TRUE(AtomicFileWriter::writeDocument(path, document));
    EXPECT_EQ(readFile(path), "<?xml version=\"1.0\" ?>\n<Root a=\"x &amp; y\">\n    <Child />\n</Root>\n");
}

TEST(XmlFileLoaderTest, ReadsOnlyWellFormedRegularFiles)
{
    TempDir folder;
    fs::create_directory(folder.file("folder.xml"));
    fs::create_symlink("loop.xml", folder.file("loop.xml"));
    fs::create_symlink("gone.xml", folder.file("dangling.xml"));
    struct Case
    {
        const char* name;
        std::string path;
        bool loads;
        FileFailure failure;
    };
    // The files are written while the table is built, so they all exist before the first load. The
    // large one has 6 + 2000 + 7 = 2013 bytes against the limit of 1024 used below.
    const Case cases[] = {
        {"well formed", folder.write("good.xml", "<?xml version=\"1.0\" ?>\r\n<Root a=\"x\r\ny\rz\" />\r\n"),
         true, FileFailure::NONE},
        {"missing", folder.file("missing.xml"), false, FileFailure::MISSING},
        {"a link to a missing file", folder.file("dangling.xml"), false, FileFailure::MISSING},
        {"a link to itself", folder.file("loop.xml"), false, FileFailure::UNREADABLE},
        {"a folder", folder.file("folder.xml"), false, FileFailure::UNREADABLE},
        {"a device", "/dev/zero", false, FileFailure::UNREADABLE},
        {"larger than the limit", folder.write("large.xml", "<Root>" + std::string(2000, ' ') + "</Root>"),
         false, FileFailure::TOO_LARGE},
        {"empty", folder.write("empty.xml", ""), false, FileFailure::MALFORMED},
        {"not XML", folder.write("text.xml", "just text"), false, FileFailure::MALFORMED},
        {"cut short", folder.write("cut.xml", "<Root><Child a=\"1"), false, FileFailure::MALFORMED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiXmlDocument document;
        // Both fields start with values no case expects: the load must set the kind and, for a
        // good or a missing file, also clear the old text.
        XmlFileLoader::Failure failure{FileFailure::NOT_WRITTEN, "old"};
        EXPECT_EQ(XmlFileLoader::load(c.path, document, 1024, &failure), c.loads);
        EXPECT_EQ(failure.kind, c.failure);
        // The other kinds of failure must come with an explanation.
        EXPECT_EQ(failure.why.empty(), c.failure == FileFailure::NONE || c.failure == FileFailure::MISSING)
            << failure.why;
    }
    TiXmlDocument document;
    ASSERT_TRUE(XmlFileLoader::load(folder.file("good.xml"), document, XmlFileLoader::MAX_DOCUMENT_BYTES));
    ASSERT_NE(document.RootElement(), nullptr);
    // The file holds "x\r\ny\rz": the pair and the single carriage return each arrive as one
    // newline.
    EXPECT_STREQ(document.RootElement()->Attribute("a"), "x\ny\nz");
}

} // namespace
