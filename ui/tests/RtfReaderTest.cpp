/*
 * Feeds RTF byte strings held in memory to RtfReader::read and checks the optional document that
 * comes back. The table cases all run through one parameterised test, which either expects no
 * document or compares the plain text. A separate test looks at the HTML made from bold and italic
 * runs.
 */
#include "ui/RtfReader.h"
#include "testsupport/ui/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

struct RtfCase
{
    const char* name;
    QByteArray rtf;
    const char* text; // null: the file is refused
};

class RtfReaderTest : public ::testing::TestWithParam<RtfCase>
{};

TEST_P(RtfReaderTest, ReadsTheTextOrRefusesTheFile)
{
    const RtfCase& c = GetParam();
    const auto document = RtfReader::read(c.rtf);
    // A refused case ends here, because the checks below need a document and a text to compare it
    // with.
    if (!c.text) {
        EXPECT_FALSE(document.has_value());
        return;
    }
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->toPlainText(), QString::fromUtf8(c.text));
}

// The outer group is left open on purpose: each case that appends to this brings its own closing
// brace, and UnclosedGroup is refused because it brings none.
const QByteArray HEADER = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Tahoma;}}"
                          "{\\colortbl ;\\red255\\green0\\blue0;}";

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReaderTest,
    ::testing::Values(
        RtfCase{"Paragraphs", HEADER + "\\f0\\fs20 First line.\\par Second\\line line.\\par}",
                "First line.\nSecond\nline."},
        RtfCase{"FontAndColourTablesAndInfoAreNoText",
                HEADER + "{\\info{\\title Secret}{\\author Someone}}{\\*\\generator Writer;}Text\\par}",
                "Text"},
        RtfCase{"HexBytesInTheCodePage", HEADER + "Tauchg\\'e4nge \\'96 Dekompression\\par}",
                "Tauchgänge – Dekompression"},
        RtfCase{"UnicodeWithFallbackSkipped", "{\\rtf1\\uc1 \\u28508?\\u27700?\\u-3?x}", "潜水\xef\xbf\xbdx"},
        RtfCase{"TwoByteCodePage", "{\\rtf1\\ansi\\ansicpg932 \\'90\\'f6\\'90\\'85}", "潜水"},
        RtfCase{"EscapedSymbols", "{\\rtf1 a\\{b\\}c\\\\d\\~e}",
                "a{b}c\\d\xc2\xa0"
                "e"},
        RtfCase{"BinaryDataIsSkipped", "{\\rtf1 {\\*\\blob\\bin4 {}\\}}after}", "after"},
        RtfCase{"NotRtf", "Just text", nullptr}, RtfCase{"UnclosedGroup", HEADER + "Text", nullptr},
        RtfCase{"ClosedTooOften", "{\\rtf1 a}}", "a"},
        RtfCase{"TextOutsideTheDocument", "{\\rtf1 a}{b}", "a"},
        RtfCase{"NestedTooDeep", "{\\rtf1 " + QByteArray(100, '{') + QByteArray(100, '}') + "}", nullptr},
        RtfCase{"ControlWordTooLong", "{\\rtf1 \\" + QByteArray(40, 'a') + " x}", nullptr},
        RtfCase{"BrokenHexByte", "{\\rtf1 \\'zz}", nullptr},
        RtfCase{"BinaryPastTheEnd", "{\\rtf1 \\bin999 ab}", nullptr},
        RtfCase{"OverOneMegabyte", "{\\rtf1 " + QByteArray(RtfReader::MAX_SIZE, 'a') + "}", nullptr}),
    [](const auto& infoP) { return std::string(infoP.param.name); });

// Bold and italic runs reach the text box; the text is escaped as HTML.
TEST(RtfReader, BoldAndItalicRunsBecomeHtml)
{
    const auto document = RtfReader::read("{\\rtf1 {\\b Warning:} depth <40 m {\\i only}\\par\\plain end}");
    ASSERT_TRUE(document.has_value());
    // The space that ends a control word such as \b is no text, while the one after a closing
    // brace is. The last paragraph gets its own element although no \par ends it.
    EXPECT_EQ(document->toHtml(), "<p><b>Warning:</b> depth &lt;40 m <i>only</i></p><p>end</p>");
}

} // namespace
