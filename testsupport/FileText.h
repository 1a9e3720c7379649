#pragma once

#include <string>

namespace Halvex::TestSupport {

// The whole content of a file, byte for byte; empty when it cannot be read.
std::string readFile(const std::string& pathP);

} // namespace Halvex::TestSupport
