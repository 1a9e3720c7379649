/*
 * Checks how TissueConverter takes apart a text of numbers separated by white space: the first
 * nine are passed over, the next nine come out as nitrogen and the nine after those as helium.
 * Both groups are compared as nine entries, filled up with zeros where the text ends early.
 * sequence() writes the input texts and numbers() the vectors expected for them.
 */
#include "import/TissueConverter.h"
#include "testsupport/CommaLocale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Halvex::TestSupport::CommaLocale;

namespace {

// "first first+1 ... first+count-1 "
std::string sequence(int firstP, int countP)
{
    std::string text;
    for (int i = 0; i < countP; ++i) {
        text += std::to_string(firstP + i) + " ";
    }
    return text;
}

// Counts up from firstP for countP values and appends zerosP zeros: numbers(10, 3, 6) gives 10,
// 11, 12 and six zeros, nine entries in all.
std::vector<double> numbers(int firstP, int countP, int zerosP = 0)
{
    std::vector<double> result;
    for (int i = 0; i < countP; ++i) {
        result.push_back(firstP + i);
    }
    result.resize(result.size() + zerosP, 0.0);
    return result;
}

const std::vector<double> ZEROS(9, 0.0);

} // namespace

TEST(TissueConverter, NitrogenAndHeliumGroupsOfTheText)
{
    const struct
    {
        const char* name;
        std::string text;
        // Numbers read before the text ends or reading stops, at most 27. "1,5" after nine numbers
        // still yields its 1, so that case expects 10.
        std::size_t count;
        std::vector<double> nitrogen;
        std::vector<double> helium;
    } cases[] = {
        {"empty", "", 0, ZEROS, ZEROS},
        {"all 27", sequence(1, 27), 27, numbers(10, 9), numbers(19, 9)},
        {"30, the last 3 dropped", sequence(1, 30), 30, numbers(10, 9), numbers(19, 9)},
        {"12: three nitrogen values", sequence(1, 12), 12, numbers(10, 3, 6), ZEROS},
        {"tabs and line breaks", "1\t2\n3\r\n4 5 6 7 8 9 10\n", 10, numbers(10, 1, 8), ZEROS},
        {"trailing line break", sequence(1, 27) + "\n", 27, numbers(10, 9), numbers(19, 9)},
        {"decimal comma stops reading", sequence(1, 9) + "1,5 2,5", 10, numbers(1, 1, 8), ZEROS},
        {"a word first", "Tissues " + sequence(1, 27), 0, ZEROS, ZEROS},
        {"negative and exponent",
         sequence(1, 9) + "-0.5 1e3 2.5E-1",
         12,
         {-0.5, 1000, 0.25, 0, 0, 0, 0, 0, 0},
         ZEROS},
        {"an overflow stops reading",
         sequence(1, 9) + "1e308 1e999 7",
         10,
         {1e308, 0, 0, 0, 0, 0, 0, 0, 0},
         ZEROS},
    };
    for (const auto& c : cases) {
        const TissueConverter converter(c.text);
        EXPECT_EQ(converter.getCount(), c.count) << c.name;
        EXPECT_EQ(converter.getNitrogen(), c.nitrogen) << c.name;
        EXPECT_EQ(converter.getHelium(), c.helium) << c.name;
    }
}

// The logbook writes a point; a user whose locale writes a decimal comma and groups thousands with a
// point must still read 2.5 and not 1.234 as 1234.
TEST(TissueConverter, PointDecimalsWhateverTheUsersLocale)
{
    const CommaLocale comma(true);
    const TissueConverter converter(sequence(1, 9) + "2.5 1.234 1,5");
    // Nine leading numbers, then 2.5, 1.234 and the 1 before the comma make 12.
    EXPECT_EQ(converter.getCount(), 12u);
    EXPECT_EQ(converter.getNitrogen(), (std::vector<double>{2.5, 1.234, 1, 0, 0, 0, 0, 0, 0}));
}
