/*
 * Checks how the planner's default gases travel between an XML file and a dive plan. A
 * DivePlanSerie given a path and the DefaultGasFile instance loads the gases when it is
 * constructed, starts its plan with them, and writes the current plan's gases back when it is
 * destroyed. Tests that look at the written file therefore keep the serie in an inner block and
 * read the file after it. FileSaveManager is also called directly, to load or save gases and to
 * save settings and gases together.
 */
#include "core/documents/DefaultGasFile.h"
#include "core/documents/FileSaveManager.h"
#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/settings/FathomixSettings.h"
#include "core/tests/GasExpectations.h"
#include "core/tests/Repeat.h"
#include "testsupport/CommaLocale.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FileText.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using Halvex::TestSupport::ErrorLogCapture;
using Halvex::TestSupport::TempDir;

using Halvex::TestSupport::CommaLocale;
using Halvex::TestSupport::readFile;

namespace {

using Testing::expectGases;
using Testing::Gas;
using Testing::repeat;

// Expected for a slot the file does not fill. Its cylinder is the default-constructed one, while
// MISSING_ALL spells out the values.
const Gas OFF_AIR{0, 21, 0, Cylinder()};
// A Mixture element without attributes.
const Gas MISSING_ALL{0, 21, 0, Cylinder("", 0, 0.01, 232000)};

// What the hand-written file holds.
const std::vector<Gas> HAND_WRITTEN{
    {1, 21, 35, Cylinder("Twin 12", 1, 0.024, 232000)},
    {2, 32, 0, Cylinder("", 0, 0.0111, 207000)},
    {1, 50, 0, Cylinder("Stage  \"50\" & more", 2, 0.007, 200000)},
    MISSING_ALL,
    MISSING_ALL,
    {0, 100, 0, Cylinder("", 2, 0.003, 300000)},
    {2, 18, 45, Cylinder("Bottom", 1, 0.012, 200000)},
    {0, 21, 0, Cylinder("", 1, 0.024, 232000)},
};

// Its gases as the planner writes them back.
const char* const WRITTEN_BACK =
    "<?xml version=\"1.0\" ?>\n"
    "<HalvexDivePlanMixtures version=\"1\">\n"
    "    <Mixtures>\n"
    "        <Mixture pressure=\"232000\" state=\"1\" o2=\"21\" he=\"35\" cyl_name=\"Twin 12\" "
    "cyl_type=\"1\" "
    "cyl_size=\"0.024\" cyl_pressure=\"232000\" />\n"
    "        <Mixture pressure=\"207000\" state=\"2\" o2=\"32\" he=\"0\" cyl_name=\"\" cyl_type=\"0\" "
    "cyl_size=\"0.0111\" cyl_pressure=\"207000\" />\n"
    "        <Mixture pressure=\"200000\" state=\"1\" o2=\"50\" he=\"0\" "
    "cyl_name='Stage  &quot;50&quot; &amp; more' cyl_type=\"2\" cyl_size=\"0.007\" cyl_pressure=\"200000\" "
    "/>\n"
    "        <Mixture pressure=\"232000\" state=\"0\" o2=\"21\" he=\"0\" cyl_name=\"\" cyl_type=\"0\" "
    "cyl_size=\"0.01\" cyl_pressure=\"232000\" />\n"
    "        <Mixture pressure=\"232000\" state=\"0\" o2=\"21\" he=\"0\" cyl_name=\"\" cyl_type=\"0\" "
    "cyl_size=\"0.01\" cyl_pressure=\"232000\" />\n"
    "        <Mixture pressure=\"300000\" state=\"0\" o2=\"100\" he=\"0\" cyl_name=\"\" cyl_type=\"2\" "
    "cyl_size=\"0.003\" cyl_pressure=\"300000\" />\n"
    "        <Mixture pressure=\"200000\" state=\"2\" o2=\"18\" he=\"45\" cyl_name=\"Bottom\" cyl_type=\"1\" "
    "cyl_size=\"0.012\" cyl_pressure=\"200000\" />\n"
    "        <Mixture pressure=\"232000\" state=\"0\" o2=\"21\" he=\"0\" cyl_name=\"\" cyl_type=\"1\" "
    "cyl_size=\"0.024\" cyl_pressure=\"232000\" />\n"
    "    </Mixtures>\n"
    "</HalvexDivePlanMixtures>\n";

// A default-gas file whose Mixtures element holds the given elements.
std::string gasFile(const std::string& mixturesP,
                    const std::string& rootP = "<HalvexDivePlanMixtures version=\"1\">")
{
    // The closing tag is fixed, so rootP may change the root's attributes but not its name;
    // another root has to be written out in full.
    return "<?xml version=\"1.0\" ?>\n" + rootP + "<Mixtures>" + mixturesP +
           "</Mixtures></HalvexDivePlanMixtures>\n";
}

// The user's locale has a decimal comma, as the planner's start-up sets it from the system.
class DefaultGasFileTest : public ::testing::Test
{
protected:
    // Cylinder sizes such as 0.0111 must be read and written with a point even under this locale.
    CommaLocale commaLocale{true};
    TempDir folder;
    // Built from folder, so it must stay declared after it: members are initialised in declaration
    // order.
    const std::string path = folder.file("DefaultPlannerGases.xml");
};

TEST_F(DefaultGasFileTest, HandWrittenFileRoundTrip)
{
    // Works on a copy, because the serie overwrites the file it is given.
    folder.write("DefaultPlannerGases.xml", readFile(FATHOMIX_TEST_DATA "/DefaultPlannerGases.xml"));
    {
        DivePlanSerie serie(path, &DefaultGasFile::instance());
        expectGases(serie.getDefaultMixtures(), HAND_WRITTEN);
        expectGases(serie.getCurrentPlan()->getMixtures(), HAND_WRITTEN);
    }
    // Compares the whole text, so attribute order, indentation and escaping count too. The two
    // elements without attributes come back with a full set, and the stage cylinder's name keeps
    // both its spaces.
    EXPECT_EQ(readFile(path), WRITTEN_BACK);

    std::vector<PlannerMixture> again;
    ASSERT_TRUE(FileSaveManager::loadGases(path, again));
    expectGases(again, HAND_WRITTEN);
}

TEST_F(DefaultGasFileTest, ListIsMadeEightGases)
{
    const std::string nitrox = "<Mixture state=\"2\" o2=\"32\" cyl_type=\"1\" cyl_size=\"0.024\" />";
    // The element leaves out helium, name and pressure; the expected gas shows the defaults used,
    // such as 232000.
    const Gas NITROX{2, 32, 0, Cylinder("", 1, 0.024, 232000)};
    // The list for a file that is absent or refused as a whole: the first gas on, seven off. A
    // file that is accepted but short is filled up with OFF_AIR, so there the first gas can be
    // off.
    const std::vector<Gas> defaults{
        {1, 21, 0, Cylinder()}, OFF_AIR, OFF_AIR, OFF_AIR, OFF_AIR, OFF_AIR, OFF_AIR, OFF_AIR};
    struct Case
    {
        const char* name;
        const char* content; // null: no file
        std::vector<Gas> expected;
    };
    // The texts are named locals because Case stores only their character pointers; those of a
    // temporary would dangle before the loop runs.
    const std::string ten = gasFile(repeat(nitrox, 10));
    const std::string three = gasFile(repeat(nitrox, 3));
    const std::string allOff = gasFile(repeat("<Mixture state=\"0\" />", 8));
    const std::string noMixtures = "<HalvexDivePlanMixtures version=\"1\" />";
    // The element's name does not matter here: Other counts as a second gas, with its state from
    // the file and the rest from the defaults.
    const std::string otherName = gasFile(nitrox + "<Other state=\"1\" />");
    // Version 0, no version and a version that is no number each refuse the file, although its gas
    // is valid. The later version 7 is still read.
    const std::string version0 = gasFile(nitrox, "<HalvexDivePlanMixtures version=\"0\">");
    const std::string noVersion = gasFile(nitrox, "<HalvexDivePlanMixtures>");
    const std::string junkVersion = gasFile(nitrox, "<HalvexDivePlanMixtures version=\"abc\">");
    const std::string version7 = gasFile(nitrox, "<HalvexDivePlanMixtures version=\"7\">");
    const std::string otherRoot =
        "<HalvexDivePlan version=\"1\"><Mixtures>" + nitrox + "</Mixtures></HalvexDivePlan>";
    const Case cases[] = {
        {"no file", nullptr, defaults},
        {"ten gases", ten.c_str(), std::vector<Gas>(8, NITROX)},
        {"three gases", three.c_str(), {NITROX, NITROX, NITROX, OFF_AIR, OFF_AIR, OFF_AIR, OFF_AIR, OFF_AIR}},
        {"all off", allOff.c_str(), std::vector<Gas>(8, MISSING_ALL)},
        {"no Mixtures", noMixtures.c_str(), std::vector<Gas>(8, OFF_AIR)},
        {"sibling of another name",
         otherName.c_str(),
         {NITROX,
          {1, 21, 0, Cylinder("", 0, 0.01, 232000)},
          OFF_AIR,
          OFF_AIR,
          OFF_AIR,
          OFF_AIR,
          OFF_AIR,
          OFF_AIR}},
        {"later version",
         version7.c_str(),
         {NITROX, OFF_AIR, OFF_AIR, OFF_AIR, OFF_AIR, OFF_AIR, OFF_AIR, OFF_AIR}},
        {"version 0", version0.c_str(), defaults},
        {"no version", noVersion.c_str(), defaults},
        {"version not a number", junkVersion.c_str(), defaults},
        {"other root", otherRoot.c_str(), defaults},
        {"not XML", "Mixture o2=32", defaults},
        {"cut short",
         "<?xml version=\"1.0\" ?><HalvexDivePlanMixtures version=\"1\"><Mixtures><Mixture o2=", defaults},
        {"empty file", "", defaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder, since the serie writes its file when the loop body ends
        // and the next case would read it.
        TempDir own;
        const std::string file = own.file("DefaultPlannerGases.xml");
        if (c.content != nullptr) {
            own.write("DefaultPlannerGases.xml", c.content);
        }
        DivePlanSerie serie(file, &DefaultGasFile::instance());
        expectGases(serie.getDefaultMixtures(), c.expected);
        // Holds even where all eight default gases are off: the plan itself must start with its
        // first gas on.
        EXPECT_EQ(serie.getCurrentPlan()->getMixtures()[0].getState(), PlannerMixture::PRIMARY);
    }
}

// Oxygen is brought into 8 to 100 and helium into 0 to 92; then helium is lowered until both add
// up to at most 100. For o2 10 and he 95, helium goes to 92 and then to 90.
TEST_F(DefaultGasFileTest, OutOfRangeGasesAreBroughtIntoRange)
{
    struct Case
    {
        const char* attributes;
        int oxygen;
        int helium;
    };
    // An absent or blank attribute takes its default, 21 for oxygen and 0 for helium, but a word
    // counts as 0, which for oxygen is then raised to 8. An oversized oxygen number ends at 100
    // instead of wrapping.
    const Case cases[] = {
        {"o2=\"abc\"", 8, 0}, // an unreadable word reads as 0
        {"o2=\"0\" he=\"0\"", 8, 0},
        {"o2=\"7\"", 8, 0},
        {"o2=\"-21\"", 8, 0},
        {"o2=\"150\"", 100, 0},
        {"o2=\"100\" he=\"92\"", 100, 0}, // the sum: helium gives way
        {"he=\"95\"", 21, 79},            // the default oxygen, helium cut to 92 and then to 79
        {"o2=\"10\" he=\"95\"", 10, 90},
        {"o2=\"8\" he=\"92\"", 8, 92},
        {"o2=\"50\" he=\"60\"", 50, 50},
        {"o2=\"21\" he=\"-5\"", 21, 0},
        {"o2=\"99999999999\" he=\"99999999999\"", 100, 0},
        {"o2=\"\" he=\" \"", 21, 0},       // blank: the defaults
        {"o2=\"32.9\" he=\"1e2\"", 32, 1}, // whole numbers end at the point or the exponent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        TempDir own;
        const std::string file = own.write(
            "DefaultPlannerGases.xml", gasFile(std::string("<Mixture state=\"1\" ") + c.attributes + " />"));
        std::vector<PlannerMixture> gases;
        ASSERT_TRUE(FileSaveManager::loadGases(file, gases));
        // Filling up to eight is not done by loadGases: one element gives a list of one.
        ASSERT_EQ(gases.size(), 1u);
        EXPECT_EQ(gases[0].getOxygen(), c.oxygen);
        EXPECT_EQ(gases[0].getHelium(), c.helium);
        // The planner starts with it.
        DivePlanSerie serie(file, &DefaultGasFile::instance());
        EXPECT_EQ(serie.getCurrentPlan()->getMixtures()[0].getOxygen(), c.oxygen);
    }
}

TEST_F(DefaultGasFileTest, LoadingAppendsToTheList)
{
    folder.write("DefaultPlannerGases.xml", readFile(FATHOMIX_TEST_DATA "/DefaultPlannerGases.xml"));
    std::vector<PlannerMixture> gases(2, DivePlan::getDefaultMixture());
    // The file's 8 gases go behind the 2 already there. A caller that wants only the file's gases
    // must pass an empty list.
    EXPECT_TRUE(FileSaveManager::loadGases(path, gases));
    EXPECT_EQ(gases.size(), 10u);
    EXPECT_FALSE(FileSaveManager::loadGases(folder.file("missing.xml"), gases));
    EXPECT_EQ(gases.size(), 10u);
}

TEST_F(DefaultGasFileTest, ShutdownWritesTheCurrentPlansGasesAndTheNextStartOffersThem)
{
    {
        DivePlanSerie serie(path, &DefaultGasFile::instance());
        // The inserted plan becomes the current one and alone gets the new gas, so finding that
        // gas in the file shows which plan was saved.
        serie.insertPlan(1, "", 10800);
        serie.getCurrentPlan()->setMixture(
            2, PlannerMixture(PlannerMixture::PRIMARY, 50, 0,
                              Cylinder("Deco 50", Cylinder::DECO, 0.0115, 207000)));
    }
    const std::string text = readFile(path);
    EXPECT_NE(text.find("<Mixture pressure=\"207000\" state=\"1\" o2=\"50\" he=\"0\" cyl_name=\"Deco 50\" "
                        "cyl_type=\"2\" cyl_size=\"0.0115\" cyl_pressure=\"207000\" />"),
              std::string::npos)
        << text;
    DivePlanSerie next(path, &DefaultGasFile::instance());
    const PlannerMixture& third = next.getCurrentPlan()->getMixtures()[2];
    EXPECT_EQ(third.getState(), PlannerMixture::PRIMARY);
    EXPECT_EQ(third.getOxygen(), 50);
    EXPECT_EQ(third.getCylinder(), Cylinder("Deco 50", Cylinder::DECO, 0.0115, 207000));
}

TEST_F(DefaultGasFileTest, FailedWriteKeepsTheOldFileAndIsLogged)
{
    // The target is a folder: nothing can be renamed over it.
    const std::string blocked = folder.file("blocked");
    std::filesystem::create_directory(blocked);
    // Set up before the serie, so that it catches the message from loading as well as the one from
    // saving.
    ErrorLogCapture errors;
    {
        // A folder reads as no file (and is said to be none).
        DivePlanSerie serie(blocked, &DefaultGasFile::instance());
        EXPECT_EQ(serie.getDefaultMixtures()[0].getState(), PlannerMixture::PRIMARY);
        EXPECT_EQ(serie.getDefaultMixtures()[1].getState(), PlannerMixture::OFF);
    }
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
        << "no temporary file left";
    // The constructor's failed load logs the first line, the destructor's failed save the second.
    ASSERT_EQ(errors.lines().size(), 2u);
    EXPECT_NE(errors.lines()[0].find("not a file"), std::string::npos);
    EXPECT_NE(errors.lines()[1].find(blocked), std::string::npos);

    EXPECT_FALSE(FileSaveManager::saveGases(
        folder.file("no/such/folder/gases.xml"),
        std::make_shared<DivePlan>("x", std::vector<PlannerMixture>(8, DivePlan::getDefaultMixture()), 0)));
    // Without a plan there is nothing to write: the call returns false and must not leave a file
    // behind.
    EXPECT_FALSE(FileSaveManager::saveGases(path, nullptr));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The settings and the default gases saved on request, as the main window does when it closes: through
// links to the files, and with each file that could not be written named with its reason.
TEST_F(DefaultGasFileTest, SettingsSavedOnRequestNameEachFileNotWritten)
{
    std::filesystem::create_directory(folder.file("kept"));
    // The link's target in the second case. The folder named gone is not created, so the third
    // case's link leads nowhere.
    folder.write("kept/FathomixSettings.xml", "<Fathomix />");
    struct Case
    {
        const char* name;
        std::string settingsLink; // the settings file is a link to this; empty: a plain file
        std::string gasesPath;
        // Expected failures in the order they are reported: settings first, then gases.
        std::vector<FileSaveManager::Unsaved> unsaved;
    };
    const std::string settingsPath = folder.file("FathomixSettings.xml");
    const Case cases[] = {
        {"both written", "", path, {}},
        {"through a link", "kept/FathomixSettings.xml", path, {}},
        {"neither written",
         "gone/FathomixSettings.xml",
         folder.file("no/such/folder/gases.xml"),
         {{settingsPath, FileFailure::BROKEN_LINK},
          {folder.file("no/such/folder/gases.xml"), FileFailure::NOT_WRITTEN}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On a link this removes the link and not its target, so the file in kept stays. The name
        // must be free, or create_symlink would fail in the next case.
        std::filesystem::remove(settingsPath);
        std::filesystem::remove(path);
        if (!c.settingsLink.empty()) {
            std::filesystem::create_symlink(c.settingsLink, settingsPath);
        }
        FathomixSettings settings(settingsPath);
        DivePlanSerie serie(c.gasesPath, &DefaultGasFile::instance());
        FileSaveManager manager(serie, settings);
        settings.getGasReserveDeco().setValue(30);

        // Starts after the settings and the serie are built, so messages from loading are not
        // counted.
        const ErrorLogCapture errors;
        const std::vector<FileSaveManager::Unsaved> unsaved = manager.saveSettings();
        ASSERT_EQ(unsaved.size(), c.unsaved.size());
        for (std::size_t i = 0; i < unsaved.size(); ++i) {
            EXPECT_EQ(unsaved[i].path, c.unsaved[i].path);
            EXPECT_EQ(unsaved[i].failure, c.unsaved[i].failure);
        }
        EXPECT_EQ(errors.lines().size(), c.unsaved.size());
        if (c.unsaved.empty()) {
            EXPECT_NE(readFile(settingsPath).find("GasReserveDeco=\"30\""), std::string::npos);
            EXPECT_NE(readFile(c.gasesPath).find("<HalvexDivePlanMixtures"), std::string::npos);
            // Saving must write to the link's target and leave the link in place, not put a plain
            // file there.
            EXPECT_EQ(std::filesystem::is_symlink(settingsPath), !c.settingsLink.empty());
        }
    }
}

TEST_F(DefaultGasFileTest, NoPathReadsAndWritesNothing)
{
    ErrorLogCapture errors;
    {
        // Destroyed before the checks, so they cover what shutdown does as well as the start.
        DivePlanSerie serie("");
    }
    EXPECT_TRUE(errors.lines().empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 0);
}

} // namespace
