#pragma once

#include "core/io/FileFailure.h"

#include <string>

class TiXmlDocument;

namespace Halvex::Diving {

// Replaces a file whole or not at all: the content goes to a temporary file in the same folder, which
// is renamed over the target only when every write, the flush to disk and the close succeeded. On any
// failure the temporary file is removed, the old file stays as it was, the reason is logged and the
// result is false, with the kind of failure in failureP. A new file gets the permissions the process
// would give it; a replaced file keeps its own.
//
// A path that is a symbolic link is written through: the file the links lead to is replaced, beside
// itself, and the links stay. A link to a missing file, or links that lead round in a loop, are refused
// and left as they are.
class AtomicFileWriter
{
public:
    static bool write(const std::string& pathP, const std::string& contentP, FileFailure* failureP = nullptr);

    // The document as TinyXML prints it, without a byte-order mark.
    static bool writeDocument(const std::string& pathP, const TiXmlDocument& documentP,
                              FileFailure* failureP = nullptr);
};

} // namespace Halvex::Diving
