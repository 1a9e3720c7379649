#include "core/io/FileLocation.h"
#include "testsupport/FileText.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace Halvex::Diving;
using Halvex::TestSupport::readFile;
using Halvex::TestSupport::TempDir;
namespace fs = std::filesystem;

namespace {

// The folders of an installed program: "program" with the executable, which only root may write to,
// and the user's home, where the configuration folder "home/config" is still to be made.
struct Installation
{
    Installation()
    {
        fs::create_directory(place.file("program"));
        fs::create_directory(place.file("home"));
        fs::create_directory(place.file("elsewhere"));
        ::chmod(place.path().c_str(), 0755);
        ::chmod(place.file("home").c_str(), 0777);
        ::chmod(place.file("elsewhere").c_str(), 0777);
    }
    ~Installation() { ::chmod(program().c_str(), 0755); }

    std::string program() const { return place.file("program"); }
    std::string user() const { return place.file("home/config"); }
    void lockProgram() const { ::chmod(program().c_str(), 0555); }

    TempDir place;
};

// Runs the check as an ordinary user (root writes into any folder) and exits with 0 when it holds.
void asUser(const std::function<bool()>& checkP)
{
    if (::geteuid() == 0 && ::setuid(65534) != 0) {
        std::exit(2);
    }
    std::exit(checkP() ? 0 : 1);
}

// A program whose folder takes files keeps them beside itself, as always; without a user's folder it
// does so in any case.
TEST(FileLocationTest, FilesStayBesideAProgramWhoseFolderTakesThem)
{
    const Installation installation;
    EXPECT_EQ(FileLocation::choose(installation.program(), installation.user(), "FathomixSettings.xml"),
              installation.program() + "/FathomixSettings.xml");
    EXPECT_FALSE(fs::exists(installation.user())) << "no folder made that is not used";
    EXPECT_EQ(FileLocation::choose("/sys", "", "FathomixSettings.xml"), "/sys/FathomixSettings.xml");
}

// An installed program keeps its files in the user's folder, made when missing; what lay beside the
// program is copied there once and never again, and a file beside the program that is a link into a
// folder the user may write keeps being written through the link.
TEST(FileLocationTest, AnInstalledProgramKeepsItsFilesInTheUsersFolder)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case
    {
        const char* name;
        std::function<void(const Installation&)> prepare;
        // Run as the user, after choose() gave that path.
        std::function<bool(const Installation&, const std::string&)> holds;
    };
    const Case cases[] = {
        {"nothing kept so far", [](const Installation&) {},
         [](const Installation& i, const std::string& pathP) {
             return pathP == i.user() + "/FathomixSettings.xml" && fs::is_directory(i.user()) &&
                    !fs::exists(pathP);
         }},
        {"the settings of earlier runs beside the program",
         [](const Installation& i) { i.place.write("program/FathomixSettings.xml", "earlier"); },
         [](const Installation& i, const std::string& pathP) {
             return pathP == i.user() + "/FathomixSettings.xml" && readFile(pathP) == "earlier" &&
                    readFile(i.program() + "/FathomixSettings.xml") == "earlier";
         }},
        {"the user's own already there",
         [](const Installation& i) {
             i.place.write("program/FathomixSettings.xml", "earlier");
             fs::create_directory(i.user());
             ::chmod(i.user().c_str(), 0777);
             i.place.write("home/config/FathomixSettings.xml", "the user's");
             ::chmod((i.user() + "/FathomixSettings.xml").c_str(), 0666);
         },
         [](const Installation& i, const std::string& pathP) {
             return pathP == i.user() + "/FathomixSettings.xml" && readFile(pathP) == "the user's";
         }},
        {"a link beside the program into a folder the user may write",
         [](const Installation& i) {
             i.place.write("elsewhere/FathomixSettings.xml", "kept elsewhere");
             ::chmod(i.place.file("elsewhere/FathomixSettings.xml").c_str(), 0666);
             fs::create_symlink("../elsewhere/FathomixSettings.xml", i.program() + "/FathomixSettings.xml");
         },
         [](const Installation& i, const std::string& pathP) {
             return pathP == i.program() + "/FathomixSettings.xml" && !fs::exists(i.user());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Installation installation;
        c.prepare(installation);
        installation.lockProgram();
        EXPECT_EXIT(asUser([&] {
                        const std::string path = FileLocation::choose(
                            installation.program(), installation.user(), "FathomixSettings.xml");
                        return c.holds(installation, path);
                    }),
                    ::testing::ExitedWithCode(0), "");
    }
}

} // namespace
