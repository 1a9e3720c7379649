/*
 * Checks how attribute values are read, parsed, formatted and written while the process runs with
 * a decimal comma. The read tests are mostly tables handed to checkReads, which builds a fresh
 * element for each row and passes the row's limits on; the other tests call the functions
 * directly. formatValue and parseValue take a flag that selects the classic locale, whereas
 * readAttribute and writeAttribute have none and must use the decimal point regardless. The last
 * test sends values through TinyXML's printer and parser to show what survives a round trip.
 */
#include "core/io/XmlAttribute.h"
#include "testsupport/CommaLocale.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <limits>
#include <optional>
#include <string>

using namespace Halvex::Diving;

namespace {

// Files must read and write the same texts whatever the process locale is, so every test runs with a
// comma locale in both the C++ global locale and, where the system has one, the C locale.
class XmlAttributeTest : public ::testing::Test
{
protected:
    // The user's regional settings with a decimal comma and a point for grouping.
    Halvex::TestSupport::CommaLocale m_commaLocale{true};

    // An element that has the attribute "a" with the text, or no attribute when the text is absent.
    static TiXmlElement element(const char* textP)
    {
        TiXmlElement result("Item");
        if (textP != nullptr) {
            result.SetAttribute("a", textP);
        }
        return result;
    }
};

// Stands for an absent attribute, as opposed to "", which is present but empty; both are expected
// to give the default.
constexpr const char* MISSING = nullptr;

// An empty min or max leaves that side open and reaches readAttribute as a null pointer.
template <class T>
struct ReadCase
{
    const char* text;
    T defaultValue;
    std::optional<T> min;
    std::optional<T> max;
    T expected;
};

// Callers must name T, because it cannot be deduced from nested braces.
template <class T>
void checkReads(std::initializer_list<ReadCase<T>> casesP)
{
    for (const ReadCase<T>& c : casesP) {
        // The null text is handled apart, since a std::string cannot be built from a null pointer.
        SCOPED_TRACE(c.text == nullptr ? "(missing)" : std::string("'") + c.text + "'");
        TiXmlElement item("Item");
        if (c.text != nullptr) {
            item.SetAttribute("a", c.text);
        }
        EXPECT_EQ(
            readAttribute(&item, "a", c.defaultValue, c.min ? &*c.min : nullptr, c.max ? &*c.max : nullptr),
            c.expected);
    }
}

} // namespace

TEST_F(XmlAttributeTest, ReadsIntegers)
{
    const std::optional<int> none;
    // Only a missing or blank text gives the default. Other texts give their leading number, or 0
    // without one, held to the range of int and then to the limits: "150" with 8 to 100 becomes
    // 100.
    checkReads<int>({
        {"7", 3, none, none, 7},
        {"  7  ", 3, none, none, 7},
        {"-5", 3, none, none, -5},
        {"+5", 3, none, none, 5},
        {"12abc", 3, none, none, 12},
        {"1.5", 3, none, none, 1},
        {"1,500", 3, none, none, 1}, // no grouping in the files
        {"4 9", 3, none, none, 4},   // only the first word counts
        {"abc", 3, none, none, 0},
        {"abc", 3, 8, 100, 8}, // unreadable is 0, then clamped
        {"", 3, none, none, 3},
        {"   ", 3, none, none, 3},
        {MISSING, 3, none, none, 3},
        {MISSING, 200, 8, 100, 200}, // the default is never clamped
        {"", -1, 0, 10, -1},
        {"150", 3, 8, 100, 100},
        {"-150", 3, 8, 100, 8},
        {"8", 3, 8, 100, 8},
        {"100", 3, 8, 100, 100},
        {"99999999999", 3, none, none, std::numeric_limits<int>::max()},
        {"-99999999999", 3, none, none, std::numeric_limits<int>::min()},
    });
}

TEST_F(XmlAttributeTest, ReadsUnsignedIntegers)
{
    const std::optional<unsigned int> none;
    // A negative number becomes 0 before the limits apply, so "-5" with a minimum of 2 gives 2.
    // Too large a number stops at the top of the type first, then at the maximum, here 7.
    checkReads<unsigned int>({
        {"42", 1u, none, none, 42u},
        {"12abc", 1u, none, none, 12u},
        {"-5", 1u, none, none, 0u}, // not wrapped round
        {"-5", 1u, 2u, 10u, 2u},
        {"4294967295", 1u, none, none, 4294967295u},
        {"99999999999", 1u, none, 7u, 7u},
        {"", 9u, 2u, 5u, 9u},
        {MISSING, 9u, none, none, 9u},
    });
}

TEST_F(XmlAttributeTest, ReadsDoublesInTheClassicLocale)
{
    const std::optional<double> none;
    // An exponent without digits is dropped, so "1e+" reads as 1. The words "nan" and "inf" count
    // as unreadable, giving 0 or the minimum, so neither gets past the limits; "1e999" overflows
    // and is brought down to the maximum of 2.
    checkReads<double>({
        {"1.5", 9, none, none, 1.5},  {"1e-3", 9, none, none, 0.001}, {"2.5E2", 9, none, none, 250},
        {".5", 9, none, none, 0.5},   {"-.5", 9, none, none, -0.5},   {"5.", 9, none, none, 5},
        {"25,5", 9, none, none, 25}, // a comma ends the number
        {"1e", 9, none, none, 1},     {"1e+", 9, none, none, 1},      {"3.5kg", 9, none, none, 3.5},
        {"abc", 9, none, none, 0},    {"abc", 9, 0.5, 2.0, 0.5},      {".", 9, none, none, 0},
        {"-", 9, none, none, 0},      {"nan", 9, 0.5, 2.0, 0.5},      {"inf", 9, none, none, 0},
        {"1e999", 9, none, 2.0, 2.0}, {"0.1", 9, 0.5, 2.0, 0.5},      {"3", 9, 0.5, 2.0, 2.0},
        {"", 9, 0.5, 2.0, 9},         {" ", 9, none, none, 9},        {MISSING, -4, 0.5, 2.0, -4},
    });
}

TEST_F(XmlAttributeTest, ReadsBools)
{
    const std::optional<bool> none;
    // The text is read as an integer, and only 1 means true: "01" and "1abc" are true, "2" and
    // "true" are not. Limits order false before true, so a minimum of true lifts "0" to true.
    checkReads<bool>({
        {"1", false, none, none, true},
        {"0", true, none, none, false},
        {"01", false, none, none, true},
        {"1abc", false, none, none, true},
        {"2", true, none, none, false},
        {"true", true, none, none, false},
        {"yes", true, none, none, false},
        {"", true, none, none, true},
        {MISSING, true, none, none, true},
        {"0", true, true, none, true},
    });
}

TEST_F(XmlAttributeTest, ReadsStrings)
{
    const std::optional<std::string> none;
    // Blanks around a word are kept, but a text of blanks alone gives the default. In the last row
    // the first byte, 0xC3, is above 'z' (0x7A) and is clamped; compared as signed char it would
    // be negative and pass unchanged.
    checkReads<std::string>({
        {"Twin 12", "x", none, none, "Twin 12"},
        {" padded ", "x", none, none, " padded "},
        {"", "x", none, none, "x"},
        {"  ", "x", none, none, "x"},
        {MISSING, "x", none, none, "x"},
        {"abc", "x", std::string("abd"), none, "abd"},
        {"ab", "x", std::string("abc"), none, "abc"}, // a prefix is the lesser
        {"zz", "x", none, std::string("m"), "m"},
        {"\xC3\xA9", "x", none, std::string("z"), "z"}, // bytes compare unsigned
    });
    TiXmlElement item("Item");
    item.SetAttribute("a", "Twin 12");
    EXPECT_EQ(readAttribute(&item, "a", "literal"), "Twin 12");
    EXPECT_EQ(readAttribute(&item, "b", "literal"), "literal");
}

TEST_F(XmlAttributeTest, MissingElementOrOtherCaseGivesTheDefault)
{
    // Lies above the default of 3, so the first check also shows that a null element returns the
    // default unclamped.
    const int min = 10;
    EXPECT_EQ(readAttribute(nullptr, "a", 3, &min), 3);
    EXPECT_EQ(readAttribute(nullptr, "a", std::string("d")), "d");
    TiXmlElement item = element("5");
    EXPECT_EQ(readAttribute(&item, "A", 3), 3);
    EXPECT_EQ(readAttribute(&item, "a", 3), 5);
}

TEST_F(XmlAttributeTest, FormatsInTheClassicLocale)
{
    struct Case
    {
        double value;
        const char* text;
    };
    // Doubles keep six significant digits: 123456 fits, while 1234567 is rounded and takes an
    // exponent. Small values change to an exponent below 0.0001.
    const Case cases[] = {
        {25, "25"},
        {0.1, "0.1"},
        {0.024, "0.024"},
        {0.01 / 24, "0.000416667"},
        {1234567, "1.23457e+06"},
        {123456, "123456"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {-2.5, "-2.5"},
        {1.0 / 3, "0.333333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatValue(c.value, true), c.text);
    }
    // Integers are not cut to six digits, so 1234567 stays whole here.
    EXPECT_EQ(formatValue(-5, true), "-5");
    EXPECT_EQ(formatValue(1234567, true), "1234567");
    EXPECT_EQ(formatValue(4000000000u, true), "4000000000");
    EXPECT_EQ(formatValue(true, true), "1");
    EXPECT_EQ(formatValue(false, true), "0");
    EXPECT_EQ(formatValue(std::string("a b"), true), "a b");
    EXPECT_EQ(formatValue(static_cast<const char*>(nullptr), true), "");
    // Without the flag the user's locale shows.
    EXPECT_EQ(formatValue(2.5, false), "2,5");
}

TEST_F(XmlAttributeTest, ParsesWithOrWithoutTheClassicLocale)
{
    // The variables start at values no parse here should yield, so an output left untouched would
    // fail the check.
    double d = 7;
    parseValue(d, "2,5", false);
    EXPECT_EQ(d, 2.5);
    parseValue(d, "2,5", true);
    EXPECT_EQ(d, 2);
    parseValue(d, "x", true);
    EXPECT_EQ(d, 0);
    int i = 7;
    parseValue(i, "x", true);
    EXPECT_EQ(i, 0);
    bool b = true;
    parseValue(b, "x", true);
    EXPECT_FALSE(b);
}

TEST_F(XmlAttributeTest, WritesInPlaceOrAppends)
{
    TiXmlElement item("Item");
    writeAttribute(item, "first", 1);
    writeAttribute(item, "second", 0.5);
    writeAttribute(item, "third", true);
    // Writing an existing name replaces its value and keeps its place, so "first" still leads the
    // list below.
    writeAttribute(item, "first", -7);
    writeAttribute(item, "fourth", std::string("a <b> & \"c\""));
    writeAttribute(item, "fifth", "text");
    writeAttribute(item, "sixth", 3u);

    std::string names;
    for (const TiXmlAttribute* a = item.FirstAttribute(); a != nullptr; a = a->Next()) {
        names += std::string(a->Name()) + "=" + a->Value() + ";";
    }
    EXPECT_EQ(names, "first=-7;second=0.5;third=1;fourth=a <b> & \"c\";fifth=text;sixth=3;");
}

TEST_F(XmlAttributeTest, WrittenTextsReadBackThroughADocument)
{
    TiXmlDocument document;
    auto* item = new TiXmlElement("Item");
    // The document owns the element from here on and deletes it.
    document.LinkEndChild(item);
    // Only six significant digits are written, so 1234.5678 comes back as 1234.57 and the exact
    // value is lost.
    writeAttribute(*item, "d", 1234.5678);
    writeAttribute(*item, "s", std::string("a <b> & \"c\""));
    writeAttribute(*item, "b", false);

    TiXmlPrinter printer;
    document.Accept(&printer);
    EXPECT_NE(printer.Str().find("d=\"1234.57\""), std::string::npos) << printer.Str();

    // A second document makes sure the values come from the printed text, including the escaped
    // markup characters and quotes.
    TiXmlDocument copy;
    copy.Parse(printer.CStr());
    const TiXmlElement* read = copy.FirstChildElement("Item");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(readAttribute(read, "d", 0.0), 1234.57);
    EXPECT_EQ(readAttribute(read, "s", std::string()), "a <b> & \"c\"");
    EXPECT_EQ(readAttribute(read, "b", true), false);
}
