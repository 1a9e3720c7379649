#include "toolkit/ErrorLog.h"

#include "toolkit/DebugTrace.h"
#include "toolkit/ErrorFile.h"

#include <string>

namespace Halvex {

namespace {

// The file's own name: the path after its last separator (either kind, so that paths of both
// platforms come out the same).
const char* fileName(const char* pathP)
{
    const char* name = pathP;
    for (const char* c = pathP; *c; ++c) {
        if (*c == '\\' || *c == '/') {
            name = c + 1;
        }
    }
    return name;
}

} // namespace

bool verifyFailed(const char* expressionP, const char* fileP, int lineP)
{
    const std::string text = std::string("VERIFY(") + (expressionP ? expressionP : "") +
                             ") failed: file: " + fileName(fileP ? fileP : "") +
                             ", line: " + std::to_string(lineP) + "\n";
    ErrorFile::instance().write(text);
    return false;
}

void traceLine(const char* textP)
{
    if (textP) {
        ErrorFile::instance().write(textP);
    }
}

void trace(const char* textP)
{
    if (textP) {
        DebugTrace() << textP;
    }
}

} // namespace Halvex
