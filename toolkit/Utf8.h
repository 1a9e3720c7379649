#pragma once

#include <cstddef>
#include <string>

namespace Halvex::SwToolkit {

// Bytes of the valid UTF-8 sequence that starts at iP, or 0: no overlong forms, no surrogates, nothing
// past U+10FFFF, no sequence cut off by the end of the text.
std::size_t utf8SequenceLength(const std::string& textP, std::size_t iP);

bool isValidUtf8(const std::string& textP);

} // namespace Halvex::SwToolkit
