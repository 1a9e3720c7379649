#pragma once

#include <cstdint>
#include <utility>

namespace Halvex::Diving {

// The gas in a cylinder holding leftoverPressureP of the leftover gas after it has been topped up to
// wantedPressureP with the fill gas (a continuous-flow fill): {oxygen, helium} in whole percent,
// truncated, never rounded up. A wanted pressure at or below the leftover leaves the leftover gas.
// Both pressures in the same unit.
std::pair<std::int32_t, std::int32_t> mixByPressure(double wantedPressureP, unsigned int fillO2P,
                                                    unsigned int fillHeP, double leftoverPressureP,
                                                    unsigned int leftoverO2P, unsigned int leftoverHeP);

} // namespace Halvex::Diving
