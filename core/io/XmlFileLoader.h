#pragma once

#include <string>

class TiXmlDocument;

namespace Halvex::Diving {

// Reads and parses an XML file of the planner. Only a regular file is read: TinyXML's own loader takes
// a folder's or a device's reported length for the file size and fails on the allocation, or never
// ends. Line ends are made "\n" as TinyXML's loader does; the encoding is detected.
class XmlFileLoader
{
public:
    // False when the file cannot be read, is not well-formed XML or nests its elements deeper than any
    // of the planner's files (the parser would overflow the stack).
    static bool load(const std::string& pathP, TiXmlDocument& documentP);
};

} // namespace Halvex::Diving
