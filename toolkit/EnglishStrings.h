#pragma once

#include <map>
#include <string_view>

namespace Halvex::SwToolkit {

// The built-in texts of the resource strings, by number.
const std::map<int, std::string_view>& englishStrings();

} // namespace Halvex::SwToolkit
