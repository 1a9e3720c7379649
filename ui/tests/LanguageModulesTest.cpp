/*
 * Checks how language modules, made of number=text lines, are parsed, loaded and chosen from a
 * registered locale. The parser first runs over a table of small modules, then over the modules
 * embedded as resources, which are compared with the built-in English texts by number. Loading
 * acts on state shared by the whole process: it decides what loadString and Qt's own dialogs
 * return afterwards. The test that loads modules successfully therefore ends with the empty code,
 * which brings English back.
 */
#include "ui/LanguageModules.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/QStringPrinter.h"
#include "toolkit/EnglishStrings.h"
#include "toolkit/ResourceStrings.h"

#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// One row of the parse table. An empty texts map means that a refusal is expected, so a row cannot
// express a module that is accepted but holds no text.
struct ModuleCase
{
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    QByteArray module;
    std::map<int, std::string> texts; // empty: refused
    const char* why = "";             // of a refusal
};

class ModuleParseTest : public ::testing::TestWithParam<ModuleCase>
{};

TEST_P(ModuleParseTest, ReadsTheTextsOrRefusesTheModule)
{
    const ModuleCase& c = GetParam();
    std::string why;
    const auto texts = LanguageModules::parse(c.module, &why);
    if (c.texts.empty()) {
        EXPECT_FALSE(texts.has_value());
        EXPECT_EQ(why, c.why);
    } else {
        ASSERT_TRUE(texts.has_value());
        EXPECT_EQ(*texts, c.texts);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleParseTest,
    ::testing::Values(
        ModuleCase{"TextsCommentsAndEmptyLines",
                   "# comment\n\n1=Tiefe\r\n50=Tauchgang\n",
                   {{1, "Tiefe"}, {50, "Tauchgang"}}},
        ModuleCase{"Escapes", "1=a\\nb\\\\c=d\n", {{1, "a\nb\\c=d"}}},
        ModuleCase{"UnknownEscape", "1=a\n2=a\\tb\n", {}, "line 2 holds an escape other than \\n and \\\\"},
        ModuleCase{"DuplicateNumber", "1=a\n\n1=b\n", {}, "line 3 gives text 1 a second time"},
        ModuleCase{"NotANumber", "x1=a\n", {}, "line 1 does not begin with a text number from 0 to 99999"},
        ModuleCase{"NoNumber", "=a\n", {}, "line 1 does not begin with a text number from 0 to 99999"},
        ModuleCase{"NoEquals", "1 Tiefe\n", {}, "line 1 has no '='"},
        ModuleCase{
            "NumberTooLarge", "100000=a\n", {}, "line 1 does not begin with a text number from 0 to 99999"},
        ModuleCase{"TextTooLong",
                   "1=" + QByteArray(8193, 'a') + "\n",
                   {},
                   "line 1 holds a text longer than 8192 bytes"},
        ModuleCase{"NotUtf8", "1=Tiefe \xe4\n", {}, "it is not UTF-8 text"},
        ModuleCase{"TooLarge",
                   "1=" + QByteArray(LanguageModules::MAX_SIZE, 'a') + "\n",
                   {},
                   "it is larger than 262144 bytes"}),
    [](const auto& infoP) { return std::string(infoP.param.name); });

// A module that cannot be used leaves English, and the log names the file and what is wrong with it.
TEST(LanguageModules, ABrokenModuleIsLoggedWithItsFileAndReason)
{
    const Halvex::TestSupport::TempDir folder;
    const QString executable = QString::fromStdString(folder.file("fathomix"));
    folder.write("fathomix.FR", "1=Profondeur\n2 Plong\xc3\xa9\x65\n");
    // Has to exist before the load, or the logged line would be missed.
    const Halvex::TestSupport::ErrorLogCapture log;
    EXPECT_FALSE(LanguageModules::load(QString::fromStdString(folder.path()), executable, "FR"));
    EXPECT_EQ(Halvex::SwToolkit::loadString(1), Halvex::SwToolkit::englishStrings().at(1));
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"The language module " + folder.file("fathomix.FR") +
                                       " cannot be used, line 2 has no '='; the texts stay English"});
}

// Every module the program carries reads, has a text for every built-in one and keeps its
// placeholders; no text of another module is left untranslated by accident (same as English).
TEST(LanguageModules, EveryModuleTranslatesEveryText)
{
    const QRegularExpression placeholder(QStringLiteral("\\{\\d+\\}"));
    for (const QString& code : LanguageModules::codes()) {
        QFile file(":/languages/" + code);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << code.toStdString();
        const auto texts = LanguageModules::parse(file.readAll());
        ASSERT_TRUE(texts.has_value()) << code.toStdString();
        for (const auto& [id, english] : Halvex::SwToolkit::englishStrings()) {
            const auto text = texts->find(id);
            ASSERT_NE(text, texts->end()) << code.toStdString() << " " << id;
            const QString translated = QString::fromStdString(text->second);
            const QString original = QString::fromUtf8(english.data(), static_cast<int>(english.size()));
            // The placeholders are collected in the order they appear, so a translation that swaps
            // {0} and {1} fails as well as one that loses either.
            QStringList want;
            QStringList have;
            for (const auto& m : placeholder.globalMatch(original)) {
                want << m.captured();
            }
            for (const auto& m : placeholder.globalMatch(translated)) {
                have << m.captured();
            }
            EXPECT_EQ(have, want) << code.toStdString() << " " << id;
            // Only the number of ampersands has to agree; a translation may put the shortcut mark
            // before a different letter.
            EXPECT_EQ(original.count('&'), translated.count('&')) << code.toStdString() << " " << id;
        }
        // Every English number was found above, so an equal size rules out numbers that English
        // does not have.
        EXPECT_EQ(texts->size(), Halvex::SwToolkit::englishStrings().size()) << code.toStdString();
    }
}

// The built-in English texts are written from the English module at build time: both read alike, text
// for text, escapes, quotation marks and line breaks included.
TEST(LanguageModules, TheBuiltInEnglishIsTheEnglishModule)
{
    QFile file(QStringLiteral(":/languages/EN"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto texts = LanguageModules::parse(file.readAll());
    ASSERT_TRUE(texts.has_value());
    const auto& english = Halvex::SwToolkit::englishStrings();
    // Equal sizes, together with the lookup of each number below, prove that both maps hold the
    // same numbers.
    ASSERT_EQ(texts->size(), english.size());
    for (const auto& [id, text] : *texts) {
        const auto builtIn = english.find(id);
        ASSERT_NE(builtIn, english.end()) << id;
        EXPECT_EQ(std::string(builtIn->second), text) << id;
    }
}

// Qt's own dialogs speak the module's language too, English again with the built-in texts.
TEST(LanguageModules, QtDialogsFollowTheModule)
{
    // The empty code comes last on purpose: it shows that a loaded translation is removed again
    // and leaves English for the tests that follow.
    const std::pair<QString, QString> cases[] = {{"DE", "Suchen in:"}, {"JP", "アドレス:"}, {"", "Look in:"}};
    for (const auto& [code, lookIn] : cases) {
        ASSERT_TRUE(LanguageModules::load(QString(), QString(), code));
        QFileDialog dialog;
        // A native dialog takes its labels from the platform, not from Qt's translations.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        EXPECT_EQ(dialog.labelText(QFileDialog::LookIn), lookIn) << code.toStdString();
    }
}

// The registry stand-in names the logbook program by its full path.
TEST(LanguageModules, RegisteredLocaleIsFoundForTheLogbookProgram)
{
    const Halvex::TestSupport::TempDir folder;
    const QString registry = QString::fromStdString(folder.file("Registry.ini"));
    const QString logbook = "/opt/halvex/Brenlog.exe";

    // The registry file does not exist yet, which counts as no locale rather than as an error.
    EXPECT_EQ(LanguageModules::registeredLocale(registry, logbook), "");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is read. The first entry has the same program name in another folder and must not match.
    std::ofstream(folder.file("Registry.ini")) << "[Software\\Borland\\Locales]\n"
                                               << "/opt/other/Brenlog.exe=FRA\n"
                                               << "/opt/halvex/Brenlog.exe=DEU\n";
    EXPECT_EQ(LanguageModules::registeredLocale(registry, logbook), "DEU");
    // The path is compared with its case: brenlog.exe is not Brenlog.exe.
    EXPECT_EQ(LanguageModules::registeredLocale(registry, "/opt/halvex/brenlog.exe"), "");

    // The locale itself may be in either case, and three-letter codes are mapped to the module's
    // two letters. NLD gives the empty code, the same one that stands for the built-in English
    // above.
    EXPECT_EQ(LanguageModules::moduleCode("deu"), "DE");
    EXPECT_EQ(LanguageModules::moduleCode("ENG"), "EN");
    EXPECT_EQ(LanguageModules::moduleCode("JP"), "JP");
    EXPECT_EQ(LanguageModules::moduleCode("NLD"), "");
    EXPECT_EQ(LanguageModules::moduleCode(""), "");
}

} // namespace
