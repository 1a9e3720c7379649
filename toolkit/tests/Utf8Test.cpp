/*
 * Checks isValidUtf8 against a table of well-formed and malformed byte sequences.
 */
#include "toolkit/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using Halvex::SwToolkit::isValidUtf8;

TEST(Utf8, ValidOnlyWithoutOverlongSurrogateOrCutOffSequences)
{
    // In the last row the literal is split because "a" is a hex digit and would otherwise join the
    // escape before it.
    const struct
    {
        const char* name;
        // A std::string with a given length keeps the NUL inside the text, where a plain literal
        // would end.
        std::string text;
        bool valid;
    } cases[] = {
        {"empty", "", true},
        {"ASCII with NUL", std::string("a\0b", 3), true},
        {"two to four bytes", "J\xC3\xB6rg \xE2\x82\xAC \xF0\x9F\x90\xA0", true},
        {"last character of the planes", "\xF4\x8F\xBF\xBF", true},
        {"stray continuation byte", "a\x80", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut off at the end", "ab\xE2\x82", false},
        {"lead byte before ASCII",
         "\xC3"
         "a",
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isValidUtf8(c.text), c.valid) << c.name;
    }
}
