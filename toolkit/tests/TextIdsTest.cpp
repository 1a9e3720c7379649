/*
 * Checks the rules for text ids against the source text of the header, so that a newly added id is
 * covered without touching the tests. The function declarations() reads the header line by line
 * into names, values and comments; the tests then compare these with the compiled constants, the
 * English strings and each other. An id is written either as a number or as the name of another
 * id, and isNumber tells the two apart.
 */
#include "toolkit/TextIds.h"
#include "toolkit/EnglishStrings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Declaration
{
    int line;
    std::string name;
    std::string value; // a number, or the name of another id
    std::string comment;
};

// The ids as the header writes them, so that the checks see every name, not only those a test lists.
std::vector<Declaration> declarations()
{
    // The path is joined by literal concatenation, so the macro must expand to a string literal.
    std::ifstream in(FATHOMIX_TOOLKIT_DIR "/TextIds.h");
    EXPECT_TRUE(in) << "cannot read TextIds.h";
    // Expects one declaration per line with single spaces. The third group is empty when no
    // comment follows.
    const std::regex declaration(R"(^inline constexpr int (\w+) = (\w+);\s*(?://\s*(.*))?$)");
    std::vector<Declaration> result;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (std::regex_match(text, match, declaration)) {
            result.push_back({line, match[1], match[2], match[3]});
        } else {
            // A constexpr line in another layout fails here instead of dropping out of the checks
            // unnoticed.
            EXPECT_EQ(text.find("constexpr"), std::string::npos)
                << "line " << line << " is not read: " << text;
        }
    }
    return result;
}

bool isNumber(const std::string& valueP)
{
    return !valueP.empty() && valueP.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

TEST(TextIdsTest, TheHeaderIsReadAsTheCompilerReadsIt)
{
    std::map<std::string, std::string> values;
    for (const Declaration& d : declarations()) {
        values[d.name] = d.value;
    }
    const std::pair<const char*, int> samples[] = {
        {"DIVE_TIME_MINUTES", Halvex::TextId::DIVE_TIME_MINUTES},
        {"SETUP_NOT_DONE", Halvex::TextId::SETUP_NOT_DONE},
        {"OK", Halvex::TextId::OK},
        {"TRAVEL", Halvex::TextId::TRAVEL},
        {"NO_HELP", Halvex::TextId::NO_HELP},
    };
    for (const auto& [name, id] : samples) {
        // A name that was not read yields an empty string and fails. The samples must be ids
        // written as numbers, since an id written as a name would yield that name.
        EXPECT_EQ(values[name], std::to_string(id)) << name;
    }
}

TEST(TextIdsTest, EveryIdHasAnEnglishText)
{
    const auto& english = Halvex::SwToolkit::englishStrings();
    for (const Declaration& d : declarations()) {
        // An id written as another id's name needs no lookup, because its number is checked where
        // that other id is declared.
        if (isNumber(d.value)) {
            EXPECT_EQ(english.count(std::stoi(d.value)), 1u)
                << d.name << " = " << d.value << " has no English text";
        }
    }
}

TEST(TextIdsTest, TwoNamesShareANumberOnlyWhereTheHeaderSaysWhy)
{
    std::map<std::string, std::string> owners;  // number -> first name
    std::map<std::string, std::string> numbers; // name -> number
    for (const Declaration& d : declarations()) {
        EXPECT_EQ(numbers.count(d.name), 0u) << d.name << " is declared twice";
        if (isNumber(d.value)) {
            // Since emplace keeps an existing entry, first is false when the number is taken, and
            // owner then points to the name that had it before.
            const auto [owner, first] = owners.emplace(d.value, d.name);
            EXPECT_TRUE(first) << d.name << " and " << owner->second << " share " << d.value
                               << "; write the second as the first, with the reason";
            numbers[d.name] = d.value;
        } else {
            EXPECT_EQ(numbers.count(d.value), 1u)
                << d.name << " names " << d.value << ", which is not declared above";
            EXPECT_FALSE(d.comment.empty())
                << d.name << " shares the number of " << d.value << " without saying why";
            // Stores the resolved number, so a later id may in turn name this one.
            numbers[d.name] = numbers[d.value];
        }
    }
}
