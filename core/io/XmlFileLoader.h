#pragma once

#include "core/io/FileFailure.h"

#include <cstdint>
#include <string>

class TiXmlDocument;

namespace Halvex::Diving {

// Reads and parses an XML file of the planner. Only a regular file is read: TinyXML's own loader takes
// a folder's or a device's reported length for the file size and fails on the allocation, or never
// ends. Line ends are made "\n" as TinyXML's loader does; the encoding is detected.
class XmlFileLoader
{
public:
    // The largest files read. A plan document with ten-hour dives of one-second samples takes a few
    // megabytes; the parsed form needs more than ten times the file's size in memory.
    static constexpr std::uintmax_t MAX_DOCUMENT_BYTES = 16 * 1024 * 1024;
    static constexpr std::uintmax_t MAX_SETTINGS_BYTES = 1024 * 1024;
    // The planner's files nest a few levels; a document nested deeper is none of them.
    static constexpr int MAX_NESTING = 64;

    // Why a file was not read: the kind the user is told, and a few words for the log (empty for a
    // missing file, which is no fault).
    struct Failure
    {
        FileFailure kind = FileFailure::NONE;
        std::string why;
    };

    // False when the file is missing or cannot be read, is larger than maxBytesP, nests its elements
    // deeper than MAX_NESTING (the parser would overflow the stack) or is not well-formed XML; failureP
    // then says which.
    static bool load(const std::string& pathP, TiXmlDocument& documentP, std::uintmax_t maxBytesP,
                     Failure* failureP = nullptr);

    // The same for the text of a file already read, from the line ends on.
    static bool parse(const std::string& textP, TiXmlDocument& documentP, Failure* failureP = nullptr);

    // How deep the parser will nest elements in the text (up to its first NUL, as the parser reads it),
    // followed the way the parser reads it but without recursion; counting stops at limitP + 1.
    static int nestingDepth(const std::string& textP, int limitP);
};

} // namespace Halvex::Diving
