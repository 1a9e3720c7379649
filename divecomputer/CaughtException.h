#pragma once

#include <string>

namespace Halvex {

// For a catch (...) that goes on with a failure code: logs the exception being handled as
// "<while> threw: <what it says>", or that it was of a type that says nothing. Call it only inside a
// handler.
void logCaughtException(const std::string& whileP);

} // namespace Halvex
