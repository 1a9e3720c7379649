/*
 * Checks the filling of numbered placeholders in a format text and the lookup of texts by id. A
 * bad placeholder stays in the result as written and leaves two log lines, which a capture object
 * created before the call picks up. Loaded translations take precedence over the English texts
 * until they are replaced, so the test that loads them also removes them.
 */
#include "toolkit/ResourceStrings.h"
#include "testsupport/ErrorLogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Halvex::SwToolkit;
using Halvex::TestSupport::ErrorLogCapture;

namespace {

// Ends before the line number, so the comparison still holds when lines move in
// ResourceStrings.cpp.
const std::string VERIFY_LINE_START = "VERIFY(index >= 0 && (unsigned)index < params.size()) failed: file: "
                                      "ResourceStrings.cpp, line: ";

} // namespace

TEST(FormatStringTest, FillsPlaceholdersAndKeepsBadOnesWithALogEntry)
{
    struct Case
    {
        std::string format;
        std::vector<std::string> params;
        std::string expected;
        std::vector<std::string> traces; // the trace line after each VERIFY line
    };
    // In {{0} the first brace is kept as text and {0} is still filled, giving {x. The logged text
    // ends at the closing brace, at a newline or at the end of the format. An index too large for
    // an int is reported as 2147483647.
    const Case cases[] = {
        {"Add Trimix {0}/{1}:", {"18", "45"}, "Add Trimix 18/45:", {}},
        {"{1} before {0}", {"a", "b"}, "b before a", {}},
        {"{0}{0}", {"x"}, "xx", {}},
        {"{01}", {"a", "b"}, "b", {}},
        {"no placeholders", {}, "no placeholders", {}},
        {"", {"x"}, "", {}},
        {"\\{0} stays", {"x"}, "{0} stays", {}},
        {"two \\\\ one", {}, "two \\ one", {}},
        {"ends in \\", {}, "ends in \\", {}},
        {"gets {1}", {"only"}, "gets {1}", {"Invalid place holder \"{1}\", index 1 out of bounds"}},
        {"{0}", {}, "{0}", {"Invalid place holder \"{0}\", index 0 out of bounds"}},
        {"a {x} b", {"p"}, "a {x} b", {"Invalid place holder \"{x}\""}},
        {"a {} b", {"p"}, "a {} b", {"Invalid place holder \"{}\""}},
        {"a {-1} b", {"p"}, "a {-1} b", {"Invalid place holder \"{-1}\""}},
        {"a {12", {"p"}, "a {12", {"Invalid place holder \"{12\""}},
        {"a {12\nnext line", {"p"}, "a {12\nnext line", {"Invalid place holder \"{12\""}},
        {"{{0}", {"x"}, "{x", {"Invalid place holder \"{{0}\""}},
        {"{99999999999}",
         {"x"},
         "{99999999999}",
         {"Invalid place holder \"{99999999999}\", index 2147483647 out of bounds"}},
        {"{0} and {5}", {"x"}, "x and {5}", {"Invalid place holder \"{5}\", index 5 out of bounds"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        ErrorLogCapture log;
        EXPECT_EQ(formatString(c.format, c.params), c.expected);
        const auto lines = log.lines();
        // Has to be an ASSERT, because the loop below indexes lines by the number of expected
        // traces.
        ASSERT_EQ(lines.size(), 2 * c.traces.size());
        for (std::size_t i = 0; i < c.traces.size(); ++i) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            EXPECT_EQ(lines[2 * i].rfind(VERIFY_LINE_START, 0), 0u) << lines[2 * i];
            EXPECT_EQ(lines[2 * i + 1], c.traces[i]);
        }
    }
}

TEST(FormatStringTest, ATraceWithoutClosingBraceOrNewlineRunsToTheEnd)
{
    ErrorLogCapture log;
    EXPECT_EQ(formatString("x {3 and more", {}), "x {3 and more");
    EXPECT_NE(log.text().find("] Invalid place holder \"{3 and more\"\n"), std::string::npos) << log.text();
}

TEST(LoadStringTest, EnglishTextsByIdReplacedByTheLoadedLanguage)
{
    EXPECT_EQ(loadString(64), "Add Trimix {0}/{1}:");
    EXPECT_EQ(loadString(50), "Dive");
    EXPECT_EQ(loadString(23), "Transfer completed successfully!");
    for (const int missing : {0, 4, 5, 10, 36, 54, 68, -1}) {
        EXPECT_EQ(loadString(missing), "") << missing;
    }

    // Text 27 replaces an English one, while 4 adds one that English lacks.
    setLanguageStrings({{27, "Gemisch"}, {4, "only in the translation"}});
    EXPECT_EQ(loadString(27), "Gemisch");
    EXPECT_EQ(loadString(4), "only in the translation");
    EXPECT_EQ(loadString(26), "Ascent"); // untranslated texts stay English
    // An empty map brings the English texts back, for the checks below and for tests that run
    // later.
    setLanguageStrings({});
    EXPECT_EQ(loadString(27), "Mix");
    EXPECT_EQ(loadString(4), "");
}
