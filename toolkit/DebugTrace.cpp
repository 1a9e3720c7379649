#include "toolkit/DebugTrace.h"

#include "toolkit/ErrorLog.h"

#include <algorithm>
#include <string>

namespace Halvex {

DebugTrace::~DebugTrace()
{
    std::string text = m_stream.str();
    // An embedded NUL ends the text, as it would in a C buffer.
    text.resize(std::min(text.find('\0'), BUFFER_SIZE - 1));
    traceLine(text.c_str());
}

} // namespace Halvex
