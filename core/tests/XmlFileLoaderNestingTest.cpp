#include "core/io/XmlFileLoader.h"
#include "core/tests/Repeat.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

using namespace Halvex::Diving;
using Halvex::Diving::Testing::repeat;
using Halvex::TestSupport::TempDir;

namespace {

std::string nested(const std::string& openP, int levelsP)
{
    return repeat(openP, levelsP) + repeat("</a>", levelsP);
}

// The parser recurses once per level of nesting; a file nested deep enough would overflow the stack.
TEST(XmlFileLoaderNestingTest, DeeplyNestedFilesAreRefusedBeforeParsing)
{
    const int deep = 200000;
    struct Case
    {
        const char* name;
        std::string content;
        bool loads;
    };
    const Case cases[] = {
        {"64 levels", nested("<a>", 64), true},
        {"65 levels", nested("<a>", 65), false},
        {"far too deep", nested("<a>", deep), false},
        {"markup that looks like tags is no level",
         "<a><!-- " + repeat("<b>", 100) + " --><![CDATA[" + repeat("<c>", 100) + "]]><?pi " + "?><e x=\"" +
             repeat("&lt;d&gt;", 100) + "/>\" y='>'/>" + "</a>",
         true},
        {"empty elements close themselves", "<a>" + repeat("<b x=\"1\" />", 1000) + "</a>", true},
        // Each of these would hide a level from a scan that ended tags or markup too late.
        {"quoted end marks", nested("<a x=\"/>\" y='/>'>", deep), false},
        {"processing instruction ended by the first '>'", "<r><?x > " + nested("<a>", deep) + " ?></r>",
         false},
        {"unknown markup ended by the first '>'", "<r><!x > " + nested("<a>", deep) + "></r>", false},
        {"end tags before the first element", repeat("</a>", deep) + nested("<a>", deep), false},
    };
    TempDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiXmlDocument document;
        EXPECT_EQ(XmlFileLoader::load(folder.write("file.xml", c.content), document), c.loads);
    }
}

} // namespace
