#pragma once

namespace Halvex {

// Writes "VERIFY(<expression>) failed: file: <file name>, line: <line>" to the error log and
// returns false.
bool verifyFailed(const char* expressionP, const char* fileP, int lineP);

// Writes the text as one stamped entry of the error log; the text brings its own newline. A null
// text writes nothing.
void traceLine(const char* textP);

// The same through a DebugTrace.
void trace(const char* textP);

} // namespace Halvex

// States an expectation: true when it holds; otherwise the expression's text goes to the error log
// and the result is false, so that the caller can take its fallback. Never throws, never stops.
#define VERIFY(...)                                                                                          \
    (static_cast<bool>(__VA_ARGS__) ? true : ::Halvex::verifyFailed(#__VA_ARGS__, __FILE__, __LINE__))
