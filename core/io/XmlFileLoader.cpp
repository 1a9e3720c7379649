#include "core/io/XmlFileLoader.h"

#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace Halvex::Diving {

namespace {

// The planner's files nest a few levels; a document nested deeper is none of them.
const int MAX_NESTING = 64;

bool startsWith(const std::string& textP, std::size_t atP, const char* prefixP)
{
    return textP.compare(atP, std::char_traits<char>::length(prefixP), prefixP) == 0;
}

// Position after the first occurrence of endP from atP on, or the end of the text.
std::size_t skipPast(const std::string& textP, std::size_t atP, const char* endP)
{
    const std::size_t found = textP.find(endP, atP);
    return found == std::string::npos ? textP.size() : found + std::char_traits<char>::length(endP);
}

// TinyXML parses and frees elements recursively, one stack frame per level, so a few hundred
// thousand nested tags would overflow the stack. This follows the tags as the parser does (comments,
// CDATA, declarations and quoted attribute values skipped) and skips no further than it, so it may
// count too deep but never too shallow.
bool nestedTooDeep(const std::string& textP)
{
    int depth = 0;
    std::size_t i = 0;
    while ((i = textP.find('<', i)) != std::string::npos) {
        if (startsWith(textP, i, "<!--")) {
            i = skipPast(textP, i + 4, "-->");
        } else if (startsWith(textP, i, "<![CDATA[")) {
            i = skipPast(textP, i + 9, "]]>");
        } else if (startsWith(textP, i, "<?") || startsWith(textP, i, "<!")) {
            // The parser ends declarations and other markup at the first '>'.
            i = skipPast(textP, i + 2, ">");
        } else if (startsWith(textP, i, "</")) {
            // Outside every element the parser takes an end tag for unknown markup: counting it would
            // let stray end tags hide the levels that follow.
            if (depth > 0) {
                --depth;
            }
            i = skipPast(textP, i + 2, ">");
        } else {
            if (++depth > MAX_NESTING) {
                return true;
            }
            // To the end of the start tag; an empty element closes itself.
            char previous = '\0';
            for (++i; i < textP.size() && textP[i] != '>'; ++i) {
                if (textP[i] == '"' || textP[i] == '\'') {
                    const std::size_t close = textP.find(textP[i], i + 1);
                    i = close == std::string::npos ? textP.size() - 1 : close;
                }
                previous = textP[i];
            }
            if (previous == '/') {
                --depth;
            }
        }
    }
    return false;
}

} // namespace

bool XmlFileLoader::load(const std::string& pathP, TiXmlDocument& documentP)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(pathP, error)) {
        return false;
    }
    std::ifstream file(pathP, std::ios::binary);
    if (!file) {
        return false;
    }
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (file.bad()) {
        return false;
    }
    std::string normalised;
    normalised.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            normalised += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            normalised += text[i];
        }
    }
    documentP.Clear();
    documentP.ClearError();
    if (nestedTooDeep(normalised)) {
        return false;
    }
    documentP.Parse(normalised.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    return !documentP.Error();
}

} // namespace Halvex::Diving
