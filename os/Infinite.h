#pragma once

#include <cstdint>

namespace Halvex::Os {

// Time-out value of the waits that means "wait until it happens".
inline constexpr std::uint32_t INFINITE_WAIT = 0xFFFFFFFFu;

} // namespace Halvex::Os
