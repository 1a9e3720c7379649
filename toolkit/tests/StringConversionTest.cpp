/*
 * Checks bounded string copying and the conversion between numbers and text. Parsing takes the
 * number at the start of a text and ignores the rest, and conversions follow the process locale
 * unless the classic one is asked for. The last test runs with a decimal comma to separate the
 * two; the others rely on a decimal point.
 */
#include "toolkit/StringConversion.h"
#include "testsupport/CommaLocale.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>

using namespace Halvex::ModelToolkit;

namespace {

// A user locale with a decimal comma and, as the planner sets it up, no grouping.
class DecimalCommaStreamTest : public ::testing::Test
{
protected:
    // Constructed with the fixture before the test body and destroyed after it, so it is in place
    // for the whole test.
    Halvex::TestSupport::CommaLocale m_commaLocale{false};
};

} // namespace

TEST(CopyStringTest, CopiesWhatFitsAndAlwaysTerminates)
{
    struct Case
    {
        // Room including the terminating zero: 5 takes four characters, Trim.
        unsigned int size;
        const char* text;
        unsigned int copied;
        const char* result;
    };
    const Case cases[] = {
        {1, "Trimix", 0, ""},         {5, "Trimix", 4, "Trim"}, {7, "Trimix", 6, "Trimix"},
        {100, "Trimix", 6, "Trimix"}, {8, nullptr, 0, ""},      {8, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[128];
        // Without the filling, a missing terminator could go unnoticed in a buffer that happens to
        // hold zeros.
        std::fill(std::begin(buffer), std::end(buffer), '#');
        EXPECT_EQ(copyString(buffer, c.size, c.text), c.copied);
        EXPECT_STREQ(buffer, c.result);
    }
}

TEST(CopyStringTest, NoBufferOrNoRoomWritesNothing)
{
    // The zero at the end lets EXPECT_STREQ read the array even though nothing is written to it.
    char buffer[4] = {'#', '#', '#', '\0'};
    EXPECT_EQ(copyString(nullptr, 10, "Trimix"), 0u);
    EXPECT_EQ(copyString(buffer, 0, "Trimix"), 0u);
    EXPECT_STREQ(buffer, "###");
}

TEST(ToNumberTest, ReadsTheNumberAtTheStartOfTheText)
{
    struct Case
    {
        const char* text;
        double asDouble;
        int asInt;
    };
    // Integers end at the first character that is not a digit, so 1e3 is 1 and 12.7 is 12, while
    // as doubles both are read whole.
    const Case cases[] = {
        {"12abc", 12.0, 12},
        {"abc", 0.0, 0},
        {" 7", 7.0, 7},
        {"", 0.0, 0},
        {"-3.25 m", -3.25, -3},
        {"+5", 5.0, 5},
        {"12.7", 12.7, 12},
        {".5", 0.5, 0},
        {"1e3", 1000.0, 1},
        {"-", 0.0, 0},
        {"1.5.2", 1.5, 1},
        {"\t\n 42", 42.0, 42},
        // An exponent mark without digits ends the number before it, as any other letter does.
        {"10e", 10.0, 10},
        {"12E+", 12.0, 12},
        {"-1.5e-x", -1.5, -1},
        {"2e+5m", 200000.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(toDouble(c.text), c.asDouble);
        EXPECT_EQ(toInt(c.text), c.asInt);
        // With the classic locale already in force, asking for it must change nothing.
        EXPECT_EQ(toDouble(c.text, true), c.asDouble);
        EXPECT_EQ(toInt(c.text, true), c.asInt);
    }
}

TEST(ToNumberTest, OutOfRangeGivesTheLimitOfTheType)
{
    EXPECT_EQ(toInt("99999999999"), std::numeric_limits<int>::max());
    EXPECT_EQ(toInt("-99999999999"), std::numeric_limits<int>::min());
    // Overflow gives the largest finite double and not infinity.
    EXPECT_EQ(toDouble("1e400"), std::numeric_limits<double>::max());
}

TEST(ToStringTest, DefaultAndFixedFormats)
{
    struct Case
    {
        std::string actual;
        const char* expected;
    };
    // Without a second argument doubles get six significant digits, so 2500000 turns to 2.5e+06
    // while 999999 is printed in full. A small second argument is the number of decimals.
    const Case cases[] = {
        {toString(0.1), "0.1"},
        {toString(2500000.0), "2.5e+06"},
        {toString(999999.0), "999999"},
        {toString(0.0001), "0.0001"},
        {toString(0.00001), "1e-05"},
        {toString(1.23456789), "1.23457"},
        {toString(-4.0), "-4"},
        {toString(12345678), "12345678"},
        {toString(-7), "-7"},
        {toString(1.4, 2), "1.40"},
        {toString(2.345, 0), "2"},
        {toString(1.4, KEEP_PRECISION), "1.400000"},
        {toString(1.4, 0x7FFFFFFF), "1.400000"},
        {toString(5, 2), "5"}, // fixed notation does not touch integers
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST_F(DecimalCommaStreamTest, ProcessLocaleUnlessClassicIsAsked)
{
    EXPECT_EQ(toDouble("1,5"), 1.5);
    // The classic locale ends the number at the comma, leaving 1.
    EXPECT_EQ(toDouble("1,5", true), 1.0);
    EXPECT_EQ(toDouble("1.5"), 1.0); // a point is neither the separator nor grouping here
    EXPECT_EQ(toDouble("1.5", true), 1.5);
    EXPECT_EQ(toInt("1,5"), 1);
    EXPECT_EQ(toDouble("1,5e"), 1.5);
    EXPECT_EQ(toString(1.5), "1,5");
    EXPECT_EQ(toString(12345.5), "12345,5");
    EXPECT_EQ(toString(1.4, 2), "1,40");
    // Seven digits would show grouping if there were any.
    EXPECT_EQ(toString(1234567), "1234567");
}
