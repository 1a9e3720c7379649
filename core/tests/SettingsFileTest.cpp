/*
 * Runs FathomixSettings through its whole life with its XML file: the constructor reads it,
 * getters and setters work on the values, and the destructor writes it back. Values holds the
 * state a test expects, starting from the metric defaults, and expectValues compares a settings
 * object with it. Tests that look at the written file put the settings object in an inner block or
 * reset it, because the file is current only after the object is gone. Each TempDir is declared
 * before the settings that use it, so the folder is still there for that last write.
 */
#include "core/settings/FathomixSettings.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FileText.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace Halvex::Diving;
using namespace Halvex::ModelToolkit;
using Halvex::SwToolkit::makeSharedVector;
using Halvex::TestSupport::ErrorLogCapture;
using Halvex::TestSupport::TempDir;

using Halvex::TestSupport::readFile;

namespace {

// Every persistent setting, in internal units.
struct Values
{
    int unit = 0;
    // Cubic metres per second: 25 litres a minute are 25 * 0.001 / 60 = 0.000416667, the text a
    // fresh file gets.
    double bottomSac = 25.0 * 0.001 / 60.0;
    double decoSac = 25.0 * 0.001 / 60.0;
    double maxEnd = 25.0;
    int gasSwitchStop = 60;
    double lastDecoStop = 3.0;
    // Metres per second, so 0.2 is 12 metres a minute.
    double descentRate = 0.2;
    double maxPpo2Bottom = 1.4;
    double maxPpo2Deco = 1.6;
    int gasReserveBottom = 33;
    int gasReserveDeco = 25;
    // The selected index, not the number in the file: index 2 is stored as PersonalMode 0.
    int personalMode = 2;
    int altitudeMode = 0;
    bool includesDescent = true;
    bool showAutomatically = true;
    double ascentRate = 0.166;
    int sampleRate = 1;
    std::vector<Cylinder> cylinders;
    MainWindowSettings window;
    // False as after a file that could be parsed; a missing or unreadable one gives true, and then
    // showAutomatically starts as false.
    bool firstStart = false;
};

// Doubles are compared with EXPECT_DOUBLE_EQ, which allows just a few units in the last place.
// Expected values must therefore be built with the same factors as the program's, or be rounded as
// the file rounds them.
void expectValues(FathomixSettings& settingsP, const Values& expectedP)
{
    EXPECT_EQ(settingsP.getUnit().getValue(), expectedP.unit);
    EXPECT_DOUBLE_EQ(settingsP.getBottomSAC().getValue(), expectedP.bottomSac);
    EXPECT_DOUBLE_EQ(settingsP.getDecoSAC().getValue(), expectedP.decoSac);
    EXPECT_DOUBLE_EQ(settingsP.getMaxEND().getValue(), expectedP.maxEnd);
    EXPECT_EQ(settingsP.getGasSwitchStop().getValue(), expectedP.gasSwitchStop);
    EXPECT_DOUBLE_EQ(settingsP.getLastDecoStop().getValue(), expectedP.lastDecoStop);
    EXPECT_DOUBLE_EQ(settingsP.getDescentRate().getValue(), expectedP.descentRate);
    EXPECT_DOUBLE_EQ(settingsP.getMaxPPO2Bottom().getValue(), expectedP.maxPpo2Bottom);
    EXPECT_DOUBLE_EQ(settingsP.getMaxPPO2Deco().getValue(), expectedP.maxPpo2Deco);
    EXPECT_EQ(settingsP.getGasReserveBottom().getValue(), expectedP.gasReserveBottom);
    EXPECT_EQ(settingsP.getGasReserveDeco().getValue(), expectedP.gasReserveDeco);
    EXPECT_EQ(settingsP.getPersonalMode().getSelection(), expectedP.personalMode);
    EXPECT_EQ(settingsP.getAltitudeMode().getSelection(), expectedP.altitudeMode);
    EXPECT_EQ(settingsP.getIncludesDescent().getValue(), expectedP.includesDescent);
    EXPECT_EQ(settingsP.getShowAutomatically().getValue(), expectedP.showAutomatically);
    EXPECT_DOUBLE_EQ(settingsP.getAscentRate().getValue(), expectedP.ascentRate);
    EXPECT_EQ(settingsP.getSampleRate().getValue(), expectedP.sampleRate);
    // The assertions here and on the size protect the dereference and the indexing below. A
    // failing one leaves this function alone; the calling test goes on.
    ASSERT_NE(settingsP.getCylinders().getValue(), nullptr);
    const std::vector<Cylinder>& cylinders = *settingsP.getCylinders().getValue();
    ASSERT_EQ(cylinders.size(), expectedP.cylinders.size());
    for (std::size_t i = 0; i < cylinders.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cylinders[i].name, expectedP.cylinders[i].name);
        EXPECT_EQ(cylinders[i].defaultType, expectedP.cylinders[i].defaultType);
        EXPECT_DOUBLE_EQ(cylinders[i].size, expectedP.cylinders[i].size);
        EXPECT_EQ(cylinders[i].pressure, expectedP.cylinders[i].pressure);
    }
    EXPECT_EQ(settingsP.getMainWindow(), expectedP.window);
    EXPECT_EQ(settingsP.getFirstStart(), expectedP.firstStart);
}

// A fixture copied into a fresh folder: the settings object writes its file back when it goes.
std::string copyFixture(const TempDir& dirP, const std::string& nameP)
{
    return dirP.write("FathomixSettings.xml", readFile(std::string(FATHOMIX_TEST_DATA) + "/" + nameP));
}

// The attributes are inserted as they are, so a caller must pass text that is already escaped for
// XML.
std::string settingsFile(const std::string& attributesP)
{
    return "<?xml version=\"1.0\" ?>\n<Fathomix>\n    <Settings " + attributesP + " />\n</Fathomix>\n";
}

constexpr double LITRE_PER_MINUTE = 0.001 / 60.0;
// The foot is taken as 0.0283 cubic metres, rounded. A more exact factor would fail the
// comparisons: 0.88 cubic feet a minute must come out as 0.88 * 0.0283 / 60 = 0.000415067.
constexpr double CUBIC_FOOT_PER_MINUTE = 0.0283 / 60.0;
constexpr double FOOT = 0.3048;
constexpr double FOOT_PER_MINUTE = 0.3048 / 60.0;

} // namespace

// Each expectation starts from the defaults of Values and names what its fixture changes, so a
// field left out, such as ascentRate, is still checked against its default.
TEST(SettingsFileTest, HandWrittenFiles)
{
    Values full;
    // 20 litres a minute as six-digit text. Writing 20 * LITRE_PER_MINUTE here would fail, since
    // 0.000333333 and 0.00033333333... differ by far more than the comparison allows.
    full.bottomSac = 0.000333333;
    full.decoSac = 0.00025;
    full.maxEnd = 30.0;
    full.gasSwitchStop = 120;
    full.lastDecoStop = 6.0;
    full.descentRate = 0.3;
    full.maxPpo2Bottom = 1.3;
    full.maxPpo2Deco = 1.5;
    full.gasReserveBottom = 40;
    full.gasReserveDeco = 30;
    full.personalMode = 1;
    full.altitudeMode = 2;
    full.includesDescent = false;
    full.sampleRate = 4;
    full.cylinders = {{"Twin 12 & manifold", Cylinder::BOTTOM, 0.024, 232000},
                      {"Stage 7", Cylinder::DECO, 0.007, 200000}};
    // In the order of the file's attributes: width, height, x, y, maximized, left splitter, right
    // splitter, chart height. The negative x must survive, as for a window partly off the screen.
    full.window = {1280, 800, -8, 20, 1, 310, 295, 420};

    // Only the unit system: the defaults of the imperial column, the rest unit-free.
    Values partial;
    partial.unit = 1;
    partial.bottomSac = 0.88 * CUBIC_FOOT_PER_MINUTE;
    partial.decoSac = 0.88 * CUBIC_FOOT_PER_MINUTE;
    // 80 feet are 24.384 metres, and 40 feet a minute below are 0.2032 metres a second: close to
    // the metric defaults of 25 and 0.2 but not equal, so a mix-up of the two columns shows.
    partial.maxEnd = 80.0 * FOOT;
    partial.descentRate = 40.0 * FOOT_PER_MINUTE;
    partial.cylinders = {{"Al 80 stage", Cylinder::TRAVEL, 0.024, 232000}};

    // Not XML: the starting values, and the configuration dialog opens by itself.
    Values broken;
    broken.showAutomatically = false;
    broken.firstStart = true;

    // Another root name, out-of-range values and words: clamped into the metric limits.
    Values junk;
    // Values land on both ends of their ranges: this one on the upper limit of 100 litres a
    // minute, the next on the lower limit of 1. Fields not set here, such as maxPpo2Bottom, must
    // come out as the default.
    junk.bottomSac = 100.0 * LITRE_PER_MINUTE;
    junk.decoSac = 1.0 * LITRE_PER_MINUTE;
    junk.maxEnd = 15.0;
    junk.gasSwitchStop = 240;
    junk.lastDecoStop = 6.0;
    junk.descentRate = 1.0 / 60.0;
    junk.maxPpo2Deco = 1.6;
    junk.gasReserveBottom = 10;
    junk.gasReserveDeco = 66;
    junk.includesDescent = false;
    junk.showAutomatically = false;
    junk.sampleRate = 3;
    junk.cylinders = {{"", Cylinder::DECO, 0.001, 360000}, {"", Cylinder::TRAVEL, 0.001, 100000}};
    junk.window.height = 600;

    struct Case
    {
        const char* file;
        // A reference, so the Values objects above must outlive the table.
        const Values& expected;
    };
    const Case cases[] = {{"settings-full.xml", full},
                          {"settings-partial.xml", partial},
                          {"settings-broken.xml", broken},
                          {"settings-junk.xml", junk}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        FathomixSettings settings(copyFixture(dir, c.file));
        expectValues(settings, c.expected);
    }
}

TEST(SettingsFileTest, SingleAttributes)
{
    struct Case
    {
        const char* attributes;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*check)(FathomixSettings&);
    };
    // The personal mode's index is the file's number plus 2: 2 gives index 4 and -2 gives 0.
    // Numbers outside that range, such as -3, fall back to index 2 instead of the nearest end, and
    // the largest int must do so too although adding 2 to it would overflow. The altitude mode is
    // stored as its index and falls back to 0.
    const Case cases[] = {
        {"PersonalMode=\"2\"", [](FathomixSettings& s) { EXPECT_EQ(s.getPersonalMode().getSelection(), 4); }},
        {"PersonalMode=\"-2\"",
         [](FathomixSettings& s) { EXPECT_EQ(s.getPersonalMode().getSelection(), 0); }},
        {"PersonalMode=\"-3\"",
         [](FathomixSettings& s) { EXPECT_EQ(s.getPersonalMode().getSelection(), 2); }},
        {"PersonalMode=\"2147483647\"",
         [](FathomixSettings& s) { EXPECT_EQ(s.getPersonalMode().getSelection(), 2); }},
        {"AltitudeMode=\"1\"", [](FathomixSettings& s) { EXPECT_EQ(s.getAltitudeMode().getSelection(), 1); }},
        {"AltitudeMode=\"3\"", [](FathomixSettings& s) { EXPECT_EQ(s.getAltitudeMode().getSelection(), 0); }},
        {"IncludesDescent=\"\"", [](FathomixSettings& s) { EXPECT_TRUE(s.getIncludesDescent().getValue()); }},
        {"IncludesDescent=\"0\"",
         [](FathomixSettings& s) { EXPECT_FALSE(s.getIncludesDescent().getValue()); }},
        {"GasSwitchStop=\"-5\"", [](FathomixSettings& s) { EXPECT_EQ(s.getGasSwitchStop().getValue(), 0); }},
        // The last stop is in metres whatever the unit system.
        {"Unit=\"1\" LastDecoStop=\"5\"",
         [](FathomixSettings& s) { EXPECT_DOUBLE_EQ(s.getLastDecoStop().getValue(), 5.0); }},
        // Imperial limits, converted: 3 cu ft/min at most, 165 ft at most.
        {"Unit=\"1\" BottomSAC=\"1\" MaxEND=\"60\"",
         [](FathomixSettings& s) {
             // The file holds cubic metres per second whatever the unit system, so a BottomSAC of
             // 1 is far too high and comes down to the imperial limit.
             EXPECT_DOUBLE_EQ(s.getBottomSAC().getValue(), 2.99 * CUBIC_FOOT_PER_MINUTE);
             // 60 metres are about 197 feet, so the value comes down to 165 feet, which is 50.292
             // metres.
             EXPECT_DOUBLE_EQ(s.getMaxEND().getValue(), 165.0 * FOOT);
         }},
        // A unit system the program does not know is kept, with the metric defaults and limits.
        {"Unit=\"2\" MaxEND=\"60\"",
         [](FathomixSettings& s) {
             EXPECT_EQ(s.getUnit().getValue(), 2);
             // Exactly 50 shows that the metric limit was used; the imperial one would give
             // 50.292.
             EXPECT_DOUBLE_EQ(s.getMaxEND().getValue(), 50.0);
             EXPECT_DOUBLE_EQ(s.getDecoSAC().getValue(), 25.0 * LITRE_PER_MINUTE);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        TempDir dir;
        FathomixSettings settings(dir.write("FathomixSettings.xml", settingsFile(c.attributes)));
        c.check(settings);
        // A file that parses ends the first start, even if its values had to be clamped or
        // replaced.
        EXPECT_FALSE(settings.getFirstStart());
    }
}

// Covers what happens when no settings can be taken from the path: nothing there, text that does
// not parse, XML without a Settings element under the root, a folder, and a file that is too
// large. In each of them the values must be the defaults.
TEST(SettingsFileTest, DocumentsWithoutUsableContent)
{
    struct Case
    {
        const char* what;
        const char* content; // null: no file at all
        bool firstStart;
    };
    const Case cases[] = {
        {"missing", nullptr, true},
        {"empty", "", true},
        {"blank", " \n", true},
        {"plain text", "units=metric\n", true},
        {"unclosed root", "<Fathomix><Settings Unit=\"1\" />", true},
        {"binary", "\x89PNG\r\n\x1a\n\0\0\0", true},
        // Well-formed without settings: read as if every attribute were missing.
        {"declaration only", "<?xml version=\"1.0\" ?>\n", false},
        {"root without settings", "<Fathomix><Windows><Main Width=\"abc\"/></Windows></Fathomix>", false},
        {"settings below another element", "<Fathomix><Other><Settings Unit=\"1\"/></Other></Fathomix>",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // Only write creates the file; file just gives the path, which leaves the first case
        // without one.
        const std::string path = c.content != nullptr ? dir.write("FathomixSettings.xml", c.content)
                                                      : dir.file("FathomixSettings.xml");
        FathomixSettings settings(path);
        // The unit stays 0 although two of the documents say Unit 1. What was parsed before an
        // error is dropped, and Settings counts only as a direct child of the root.
        Values expected;
        expected.firstStart = c.firstStart;
        expected.showAutomatically = !c.firstStart;
        expectValues(settings, expected);
    }

    // A folder where the file should be cannot be read, nor replaced; the program goes on.
    TempDir dir;
    std::filesystem::create_directory(dir.file("FathomixSettings.xml"));
    ErrorLogCapture log;
    {
        // The inner block makes both the read in the constructor and the write in the destructor
        // happen while the log is captured.
        FathomixSettings settings(dir.file("FathomixSettings.xml"));
        EXPECT_TRUE(settings.getFirstStart());
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("FathomixSettings.xml")));
    // Neither read nor written, each said once.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("not read"), std::string::npos);
    EXPECT_NE(log.lines()[1].find(dir.file("FathomixSettings.xml")), std::string::npos);
    // The one entry is the folder standing in the file's place, so the failed write has left no
    // temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // A file beyond any settings file is not read at all (a sparse file takes no room).
    TempDir large;
    const std::string path =
        large.write("FathomixSettings.xml", "<Fathomix><Settings Unit=\"1\"/></Fathomix>");
    // 1048577 bytes, one more than the limit. The beginning is still valid XML with Unit 1, so the
    // unit of 0 below proves that the content was not used.
    std::filesystem::resize_file(path, 1024 * 1024 + 1);
    ErrorLogCapture refused;
    FathomixSettings settings(path);
    EXPECT_TRUE(settings.getFirstStart());
    EXPECT_EQ(settings.getUnit().getValue(), 0);
    // Counted while the settings object is alive, so this is the refused read alone, without
    // anything the later write may log.
    ASSERT_EQ(refused.lines().size(), 1u);
    EXPECT_NE(refused.lines()[0].find("larger than 1 MiB"), std::string::npos) << refused.lines()[0];
}

TEST(SettingsFileTest, FileWrittenWithoutAnEarlierOne)
{
    TempDir dir;
    const std::string path = dir.file("FathomixSettings.xml");
    {
        FathomixSettings settings(path);
        settings.setMainWindow({1024, 768, 10, 20, 0, 250, 260, 300});
    }
    // The whole text is pinned, including the order of attributes and the indentation.
    // PersonalMode 0 stands for index 2, ShowAutomatically is 0 because there was no file to read,
    // and with no cylinders, chosen defaults or own logbook password nothing is written for them.
    EXPECT_EQ(
        readFile(path),
        "<?xml version=\"1.0\" ?>\n"
        "<Fathomix>\n"
        "    <Settings Unit=\"0\" BottomSAC=\"0.000416667\" DecoSAC=\"0.000416667\" MaxEND=\"25\" "
        "GasSwitchStop=\"60\" LastDecoStop=\"3\" DescentRate=\"0.2\" MaxPPO2Bottom=\"1.4\" "
        "MaxPPO2Deco=\"1.6\" GasReserveBottom=\"33\" GasReserveDeco=\"25\" PersonalMode=\"0\" "
        "AltitudeMode=\"0\" IncludesDescent=\"1\" ShowAutomatically=\"0\" AscentRate=\"0.166\" "
        "SampleRate=\"1\" />\n"
        "    <Windows>\n"
        "        <Main Width=\"1024\" Height=\"768\" X=\"10\" Y=\"20\" Maximized=\"0\" SplitterLeft=\"250\" "
        "SplitterRight=\"260\" ChartHeight=\"300\" />\n"
        "    </Windows>\n"
        "</Fathomix>\n");
    // Clamped values go back in internal units, and the unit system as read.
    const std::string clamped = dir.write("FathomixSettings.xml", settingsFile("Unit=\"0\" BottomSAC=\"1\""));
    {
        // Reading and destroying is enough: the file is rewritten although no setter was called.
        FathomixSettings settings(clamped);
    }
    TiXmlDocument document;
    ASSERT_TRUE(document.LoadFile(clamped));
    const TiXmlElement* settings = document.RootElement()->FirstChildElement("Settings");
    ASSERT_NE(settings, nullptr);
    // 1 was clamped to 100 litres a minute, which is 100 * 0.001 / 60 in six digits.
    EXPECT_STREQ(settings->Attribute("BottomSAC"), "0.00166667");
    EXPECT_STREQ(settings->Attribute("ShowAutomatically"), "1");
}

// The values the user chose although they are the defaults of the unit system: named in the attribute
// Chosen, which only a file with such a choice has (every earlier file lacks it). Words it does not know
// are passed over; it is written back in the order of the attributes.
TEST(SettingsFileTest, ChosenDefaults)
{
    struct Case
    {
        const char* attributes;
        ChosenSettings chosen;
        const char* written; // null: no attribute
    };
    // The last case shows how the words are read: blanks and tabs in any number separate them, and
    // case matters, so maxend is passed over like Other.
    const Case cases[] = {
        {"Unit=\"1\"", {}, nullptr},
        {"Chosen=\"\"", {}, nullptr},
        {"Chosen=\"MaxEND\"", {.maxEnd = true}, "MaxEND"},
        {"Chosen=\" DescentRate  maxend Other\tBottomSAC DecoSAC\"",
         {.bottomSac = true, .decoSac = true, .descentRate = true},
         "BottomSAC DecoSAC DescentRate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        TempDir dir;
        const std::string path = dir.write("FathomixSettings.xml", settingsFile(c.attributes));
        {
            FathomixSettings settings(path);
            // Checked before the block ends, so this is what the hand-written attribute gave; the
            // object read again below shows that the rewritten attribute means the same.
            EXPECT_EQ(settings.getChosenSettings(), c.chosen);
        }
        TiXmlDocument document;
        ASSERT_TRUE(document.LoadFile(path));
        const char* written = document.RootElement()->FirstChildElement("Settings")->Attribute("Chosen");
        // Comparing the pointers would compare addresses, and a string cannot be made from null.
        // The optional avoids both and keeps a missing attribute distinct from an empty one.
        EXPECT_EQ(written != nullptr ? std::optional<std::string>(written) : std::nullopt,
                  c.written != nullptr ? std::optional<std::string>(c.written) : std::nullopt);
        FathomixSettings reread(path);
        EXPECT_EQ(reread.getChosenSettings(), c.chosen);
    }

    // Set by the configuration dialog's OK, written at the end.
    TempDir dir;
    const std::string path = dir.file("FathomixSettings.xml");
    {
        FathomixSettings settings(path);
        EXPECT_EQ(settings.getChosenSettings(), ChosenSettings{});
        settings.setChosenSettings({.decoSac = true});
    }
    // The neighbouring text pins the place as well: Chosen comes last, right after SampleRate.
    EXPECT_NE(readFile(path).find(" SampleRate=\"1\" Chosen=\"DecoSAC\" />"), std::string::npos)
        << readFile(path);
}

TEST(SettingsFileTest, RoundTrip)
{
    struct Case
    {
        const char* system;
        int unit;
        double sac;
        double maxEnd;
        double descent;
    };
    // Display values inside each system's limits, set as the configuration dialog would.
    const Case cases[] = {
        {"metric", 0, 18.0 * LITRE_PER_MINUTE, 40.0, 15.0 / 60.0},
        {"imperial", 1, 0.65 * CUBIC_FOOT_PER_MINUTE, 130.0 * FOOT, 60.0 * FOOT_PER_MINUTE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        TempDir dir;
        const std::string path = dir.file("FathomixSettings.xml");
        // Fields not assigned below, such as ascentRate and firstStart, must come back as their
        // defaults. The object that writes starts without a file, but the one that reads finds a
        // valid file, so firstStart is false there.
        Values values;
        values.unit = c.unit;
        values.bottomSac = c.sac;
        values.decoSac = c.sac * 0.8;
        values.maxEnd = c.maxEnd;
        values.gasSwitchStop = 180;
        values.lastDecoStop = 4.5;
        values.descentRate = c.descent;
        values.maxPpo2Bottom = 1.2;
        values.maxPpo2Deco = 1.55;
        values.gasReserveBottom = 50;
        values.gasReserveDeco = 15;
        // The lowest index, stored as -2, so the shift is tried with a negative number in the
        // file.
        values.personalMode = 0;
        values.altitudeMode = 1;
        values.includesDescent = false;
        values.showAutomatically = true;
        values.sampleRate = 2;
        // The names hold what is easily lost in XML: markup characters and both kinds of quotes,
        // blanks at the ends, a letter outside ASCII and a line break. They must come back
        // unchanged.
        values.cylinders = {{"D7 <left> \"old\" & 'worn'", Cylinder::BOTTOM, 0.014, 300000},
                            {"  Stage Ø 40 cf ", Cylinder::DECO, 0.0057, 207000},
                            {"line\nbreak", Cylinder::TRAVEL, 0.05, 100000}};
        values.window = {1920, 1080, 0, 0, 1, 400, 380, 512};
        {
            FathomixSettings settings(path);
            settings.getUnit().setValue(values.unit);
            settings.getBottomSAC().setValue(values.bottomSac);
            settings.getDecoSAC().setValue(values.decoSac);
            settings.getMaxEND().setValue(values.maxEnd);
            settings.getGasSwitchStop().setValue(values.gasSwitchStop);
            settings.getLastDecoStop().setValue(values.lastDecoStop);
            settings.getDescentRate().setValue(values.descentRate);
            settings.getMaxPPO2Bottom().setValue(values.maxPpo2Bottom);
            settings.getMaxPPO2Deco().setValue(values.maxPpo2Deco);
            settings.getGasReserveBottom().setValue(values.gasReserveBottom);
            settings.getGasReserveDeco().setValue(values.gasReserveDeco);
            settings.getPersonalMode().setSelection(values.personalMode);
            settings.getAltitudeMode().setSelection(values.altitudeMode);
            settings.getIncludesDescent().setValue(values.includesDescent);
            settings.getShowAutomatically().setValue(values.showAutomatically);
            settings.getSampleRate().setValue(values.sampleRate);
            settings.getCylinders().setValue(makeSharedVector(values.cylinders));
            settings.setMainWindow(values.window);
        }
        FathomixSettings reread(path);
        // The file keeps six significant digits.
        auto roundTo6 = [](double valueP) {
            std::ostringstream text;
            text << valueP;
            return std::stod(text.str());
        };
        // Only the computed values are rounded; the others, such as 4.5 or 1.55, have few enough
        // digits to be stored exactly as written.
        values.bottomSac = roundTo6(values.bottomSac);
        values.decoSac = roundTo6(values.decoSac);
        values.maxEnd = roundTo6(values.maxEnd);
        values.descentRate = roundTo6(values.descentRate);
        expectValues(reread, values);
    }
}

// Makes the write fail by lowering the process's file size limit while the settings object is
// destroyed. The old file must then be unchanged, the failure logged with its path, and the folder
// otherwise empty.
TEST(SettingsFileTest, FailedWriteKeepsTheOldFileAndIsLogged)
{
    TempDir dir;
    const std::string path = copyFixture(dir, "settings-full.xml");
    const std::string before = readFile(path);
    ErrorLogCapture log;
    // An optional, so that reset can run the destructor, and with it the write, at the moment the
    // limit is in force.
    std::optional<FathomixSettings> settings(std::in_place, path);
    // Differs from the 30 in the fixture, so a write that did get through would change the text
    // compared below.
    settings->getMaxEND().setValue(45.0);
    // Enough templates that the new file cannot fit under the file size limit below.
    settings->getCylinders().setValue(
        makeSharedVector(std::vector<Cylinder>(1000, Cylinder("Twin 12", Cylinder::BOTTOM, 0.024, 232000))));

    // Beyond the limit a write fails with "file too large" instead of stopping the process.
    struct sigaction ignore = {}, previous = {};
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that the
    // program can handle.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &previous), 0);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Room for the error log, which other tests of this process may have filled, to take the failure.
    std::error_code noLog;
    // The overload with an error code does not throw if there is no log yet; the size then counts
    // as 0.
    const std::uintmax_t logSize = std::filesystem::file_size(ErrorLogCapture::logPath(), noLog);
    // The limit holds for each file by itself, not for their sum. The log may grow by 16384 bytes,
    // and the new settings file must be larger than the log's size plus that, which the number of
    // cylinders has to ensure. Only the soft limit is lowered, so the process may raise it again.
    small.rlim_cur = (noLog ? 0 : logSize) + 16384;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit and the ignored signal apply to the whole process, so nothing is asserted until
    // both are restored: an early return would leave them in force for the tests that follow.
    settings.reset();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_EQ(readFile(path), before);
    const std::vector<std::string> lines = log.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    // No temporary file is left behind.
    std::vector<std::string> names;
    // The whole folder is listed, so a leftover is found whatever its name.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"FathomixSettings.xml"});
}

// The logbook's password: the logbook program's own unless the user put another into the file, which
// then stays there; the built-in one is never written.
TEST(SettingsFileTest, LogbookPassword)
{
    TempDir dir;
    const std::string path = dir.file("FathomixSettings.xml");
    {
        FathomixSettings settings(path);
        EXPECT_EQ(settings.getLogbookPassword(), FathomixSettings::DEFAULT_LOGBOOK_PASSWORD);
        EXPECT_STREQ(FathomixSettings::DEFAULT_LOGBOOK_PASSWORD, "mervu");
    }
    // The object has written its file by now, and with the built-in password the file has no
    // Logbook element at all.
    EXPECT_EQ(readFile(path).find("Logbook"), std::string::npos);

    // There is no Settings element here, so the password must be read independently of it. The
    // escaped ampersand must arrive as a plain one.
    dir.write("FathomixSettings.xml",
              "<?xml version=\"1.0\" ?>\n<Fathomix><Logbook Password=\"dive &amp; log\" /></Fathomix>\n");
    {
        FathomixSettings settings(path);
        EXPECT_EQ(settings.getLogbookPassword(), "dive & log");
    }
    // The object above has rewritten the file, so this reads the program's own output: the
    // password must have been kept and escaped again.
    FathomixSettings reread(path);
    EXPECT_EQ(reread.getLogbookPassword(), "dive & log");
}
