#include "toolkit/EnglishStrings.h"
#include "ui/LanguageModules.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

std::map<int, std::string> module(const QString& codeP)
{
    QFile file(":/languages/" + codeP);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << codeP.toStdString();
    return LanguageModules::parse(file.readAll()).value_or(std::map<int, std::string>());
}

// Texts every language writes as English does: abbreviations and symbols of the trade, the help file's
// name, "OK" and "min".
const std::set<int> SHARED{32,   33,   34,   35,   61,   66,   67,   1033, 1307, 1308,
                           1309, 1310, 1507, 1508, 1509, 1510, 1904, 1905, 2103, 2107};

struct KeptCase
{
    const char* code;
    // Words that language takes over from English as they are.
    std::set<int> kept;
};

class KeptInEnglish : public ::testing::TestWithParam<KeptCase>
{};

// A text that reads as the English one is a word the language uses as it is, never one left untranslated.
TEST_P(KeptInEnglish, OnlyTheWordsTheLanguageUsesAsTheyAre)
{
    const KeptCase& c = GetParam();
    const std::map<int, std::string> texts = module(QString::fromLatin1(c.code));
    ASSERT_FALSE(texts.empty());
    for (const auto& [id, english] : Halvex::SwToolkit::englishStrings()) {
        const auto text = texts.find(id);
        if (text != texts.end() && text->second == english && !SHARED.count(id)) {
            EXPECT_TRUE(c.kept.count(id)) << c.code << " " << id << " is still \"" << english << "\"";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, KeptInEnglish,
    ::testing::Values(KeptCase{"DE", {1306, 1776, 2102, 1954}}, // Gas, Imperial
                      KeptCase{"ES",
                               {14, 16, 1036, 1306, 1776, 2102, 1954}}, // Travel, Deco, No, Gas, Imperial
                      KeptCase{"FI", {}},
                      KeptCase{"FR", {59, 1028, 1324, 1704, 1750}}, // Air, Configuration, Notes, Minutes
                      KeptCase{"IT", {14, 16, 31, 1007, 1018, 1036, 1306, 2102, 1505, 1954}}, // Travel, Deco,
                      // Deep stop, Display, File, No, Gas, Volume gas
                      KeptCase{"JP", {}}),
    [](const auto& infoP) { return std::string(infoP.param.code); });

// French sets a space before ":", "!", "?" and ";": a no-break one, or a caption broken into lines may
// leave the sign alone on the last.
TEST(Translations, FrenchSignsStayWithTheirWord)
{
    for (const auto& [id, text] : module(QStringLiteral("FR"))) {
        for (const char* sign : {" :", " !", " ?", " ;"}) {
            EXPECT_EQ(text.find(sign), std::string::npos) << id << ": " << text;
        }
    }
}

struct SlateCase
{
    const char* code;
    // The word divers of that language use for the slate they take underwater.
    const char* slate;
};

class SlateWord : public ::testing::TestWithParam<SlateCase>
{};

// The slate has one name in each language: the tool bar's hint, the profile table's link and the
// printout's footer.
TEST_P(SlateWord, NamesTheSlateInEveryText)
{
    const SlateCase& c = GetParam();
    const std::map<int, std::string> texts = module(QString::fromLatin1(c.code));
    for (const int id : {1013, 1302, 1325}) {
        ASSERT_TRUE(texts.count(id)) << id;
        EXPECT_TRUE(
            QString::fromStdString(texts.at(id)).contains(QString::fromUtf8(c.slate), Qt::CaseInsensitive))
            << c.code << " " << id << ": " << texts.at(id);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SlateWord,
                         ::testing::Values(SlateCase{"EN", "slate"}, SlateCase{"DE", "Tafel"},
                                           SlateCase{"ES", "tablilla"}, SlateCase{"FI", "taulu"},
                                           SlateCase{"FR", "ardoise"}, SlateCase{"IT", "tavoletta"},
                                           SlateCase{"JP", "スレート"}),
                         [](const auto& infoP) { return std::string(infoP.param.code); });

} // namespace
