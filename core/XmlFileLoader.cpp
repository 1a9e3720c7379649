/*
 * Reads a whole file into memory, normalises its line ends and parses the result as XML. The
 * caller's document is not touched until the file has been read completely.
 */
#include "core/XmlFileLoader.h"

#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Halvex::Diving {

bool XmlFileLoader::load(const std::string& pathP, TiXmlDocument& documentP)
{
    std::error_code error;
    // With the error code, a failed lookup gives false instead of an exception; directories are
    // refused too.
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
            // Skips the second half of a pair, so "\r\n" gives one line end, as a lone '\r' does.
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            normalised += text[i];
        }
    }
    documentP.Clear();
    documentP.ClearError();
    documentP.Parse(normalised.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    return !documentP.Error();
}

} // namespace Halvex::Diving
