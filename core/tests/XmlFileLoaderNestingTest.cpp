#include "core/io/XmlFileLoader.h"
#include "core/tests/Repeat.h"
#include "testsupport/TempDir.h"
#include "testsupport/XmlTreeDepth.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <utility>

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
        // Each of these hid every level after it from a scan that took "<" and a quote for a start tag
        // with an attribute value.
        {"markup with a quote", "<r><\">" + nested("<a>", deep) + "</r>", false},
        {"declaration with a quoted end tag", "<r>" + repeat("<a><?xml version=\"</a>\"?>", deep) + "</r>",
         false},
    };
    TempDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiXmlDocument document;
        EXPECT_EQ(XmlFileLoader::load(folder.write("file.xml", c.content), document,
                                      XmlFileLoader::MAX_DOCUMENT_BYTES),
                  c.loads);
    }
}

// The scan reads the text as the parser does, so it finds the depth the parser reaches, whatever
// the parser makes of odd markup, entities, encodings and broken ends.
TEST(XmlFileLoaderNestingTest, TheScanNestsAsDeepAsTheParser)
{
    const std::string utf8 = "<?xml version=\"1.0\"?>";
    const std::string cases[] = {
        "<a><b><c/></b><b><c><d/></c></b></a>",
        "<a><\"><b><c></c></b></a>",
        "<a><!x <b> ><b><c/></b></a>",
        "<a><?pi <b> ?><b/></a>",
        "<a><?xml version=\"<b>\"?><b><c/></b></a>",
        "<a><!-- <b> --><![CDATA[<b><c>]]><b/></a>",
        "<a x=\"<b>\" y='</a>'><b/></a>",
        "<a x=1 y=2><b/></a>",
        "<a>&#x<b>x41;<c/></a>",
        "<a>&#<b>;<c/></a>",
        "<a>&amp;<b/></a>",
        utf8 + "<a>\xC3<b><c/></b></a>",
        utf8 + "<a>\xE2<b><c/></b></a>",
        utf8 + "<a x=\"\xC3\"><b><c/></b></a>\"></a>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xC3<b><c/></b></a>",
        "\xEF\xBB\xBF<a>\xC3<b><c/></b></a>",
        "<a>\xC3<b><c/></b></a>",
        utf8 + "<a x=\"\xCF",
        "<a><b></a></b>",
        "<a><b></bb></a>",
        "<a><b></b ></a><c><d><e/></d></c>",
        "<a></a>text<b><c/></b>",
        "<a/><b><c><d/></c></b>",
        "<a>< b><c/></a>",
        "<_a><\x80><c/></\x80></_a>",
        "<a>\n  <b>\n</b>\n</a>",
        // The parser has entered the element (and linked it) before its name fails.
        "<a><b><c",
        "<a><b><\xEF\xBB\xBF>",
    };
    // The depth the scan counts and the one the parser reaches.
    const auto depths = [](const std::string& textP) {
        TiXmlDocument document;
        document.Parse(textP.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
        return std::pair(XmlFileLoader::nestingDepth(textP, 64), Halvex::TestSupport::xmlTreeDepth(document));
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        const auto [scanned, parsed] = depths(text);
        EXPECT_EQ(scanned, parsed);
    }
    // A repeated attribute stops the parser where the scan counts on.
    const auto [scanned, parsed] = depths("<a b=\"1\" b=\"2\"><c><d/></c></a>");
    EXPECT_GE(scanned, parsed);
}

} // namespace
