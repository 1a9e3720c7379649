#include "facades/IDiveProfileFacade.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/TValueModel.h"
#include "toolkit/TextIds.h"
#include "ui/LanguageModules.h"
#include "ui/profile/TqrSlatePrintout.h"
#include "ui/report/ReportRenderer.h"

#include <QDate>
#include <QGlyphRun>
#include <QLocale>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>

#include <gtest/gtest.h>

using Halvex::Diving::IDiveProfileFacade;
using Halvex::ModelToolkit::TValueModel;

namespace {

// The language's module for the test's span.
class Language
{
public:
    explicit Language(const char* codeP) { EXPECT_TRUE(LanguageModules::load(QString(), QString(), codeP)); }
    ~Language() { Halvex::SwToolkit::setLanguageStrings({}); }
};

// A slate of a short dive with its events, in the language loaded.
Halvex::Reports::ReportDocument slate(bool lostDecoP)
{
    std::vector<IDiveProfileFacade::ProfileData> rows(3);
    const int events[] = {26, 29, 31}; // ascent, gas changed, deep stop
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].runtime = "00:0" + std::to_string(i);
        rows[i].depth = "21 m";
        rows[i].gas = Halvex::SwToolkit::loadString(Halvex::TextId::MIX) + " 2";
        rows[i].alarm = Halvex::SwToolkit::loadString(events[i]);
    }
    TValueModel<IDiveProfileFacade::Rows> model(Halvex::SwToolkit::makeSharedVector(rows));
    return TqrSlatePrintout(nullptr, model, lostDecoP,
                            Halvex::SwToolkit::loadString(Halvex::TextId::MIX) + " 3 : 50")
        .getDocument();
}

std::string printedLine(const Halvex::Reports::ReportDocument& documentP)
{
    const std::string caption = Halvex::SwToolkit::loadString(Halvex::TextId::SLATE_PRINTED) + " ";
    for (const Halvex::Reports::ReportText& text : documentP.pages.front().texts) {
        if (text.text.rfind(caption, 0) == 0) {
            return text.text.substr(caption.size());
        }
    }
    return std::string();
}

struct DateCase
{
    const char* code;
    // As that language writes a short date; none: the user's own way, as for every language without a
    // module.
    const char* format;
};

class PrintedDate : public ::testing::TestWithParam<DateCase>
{};

// The slate's print date is written as the language of its texts writes dates.
TEST_P(PrintedDate, IsWrittenAsTheLanguageOfTheSlateWritesIt)
{
    const DateCase& c = GetParam();
    const Language language(c.code);
    const QDate before = QDate::currentDate();
    const std::string printed = printedLine(slate(false));
    QStringList expected;
    for (const QDate& day : {before, QDate::currentDate()}) {
        expected << (c.format ? day.toString(QString::fromLatin1(c.format))
                              : QLocale().toString(day, QLocale::ShortFormat));
    }
    EXPECT_TRUE(expected.contains(QString::fromStdString(printed))) << printed;
}

INSTANTIATE_TEST_SUITE_P(Languages, PrintedDate,
                         ::testing::Values(DateCase{"JP", "yyyy/MM/dd"}, DateCase{"DE", "dd.MM.yy"},
                                           DateCase{"FR", "dd/MM/yyyy"}, DateCase{"EN", nullptr}),
                         [](const auto& infoP) { return std::string(infoP.param.code); });

bool japanese(QChar characterP)
{
    const QChar::Script script = characterP.script();
    return script == QChar::Script_Han || script == QChar::Script_Hiragana ||
           script == QChar::Script_Katakana;
}

// Kanji and kana of every text of the Japanese slate, the lost-gases plan's too, come from one font,
// the one the printout's font names for Japanese: never from fonts the machine falls back to script by
// script, which can draw one word in two.
TEST(PrintLanguage, JapaneseTextsOfTheSlateAreDrawnInTheOneFontNamedForThem)
{
    const Language language("JP");
    QSet<QString> used;
    for (const bool lostDeco : {false, true}) {
        const Halvex::Reports::ReportDocument document = slate(lostDeco);
        for (const Halvex::Reports::ReportText& text : document.pages.front().texts) {
            const QFont font = Halvex::Reports::reportFont(text.font);
            const QString shown = QString::fromStdString(text.text);
            QTextLayout layout(shown, font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            for (int i = 0; i < shown.size(); ++i) {
                if (!japanese(shown[i])) {
                    continue;
                }
                for (const QGlyphRun& run : layout.glyphRuns(i, 1)) {
                    const QString family = run.rawFont().familyName();
                    used << family;
                    EXPECT_TRUE(font.families().contains(family))
                        << shown.toStdString() << " is drawn in " << family.toStdString();
                }
            }
        }
    }
    EXPECT_EQ(used.size(), 1) << QStringList(used.values()).join(", ").toStdString();
}

} // namespace
