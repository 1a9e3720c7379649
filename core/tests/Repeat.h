#pragma once

#include <string>

namespace Halvex::Diving::Testing {

// The text countP times over: long lists and deep nesting for hand-made files.
inline std::string repeat(const std::string& textP, int countP)
{
    std::string result;
    result.reserve(textP.size() * static_cast<std::size_t>(countP > 0 ? countP : 0));
    for (int i = 0; i < countP; ++i) {
        result += textP;
    }
    return result;
}

} // namespace Halvex::Diving::Testing
