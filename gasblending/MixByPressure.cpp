#include "gasblending/MixByPressure.h"

namespace Halvex::Diving {

namespace {

// In extended precision: a leftover and fill of the same gas must give that gas back. In double the
// two shares of 21 % can add up to 20.999... and truncate to 20.
std::int32_t share(double leftoverShareP, unsigned int leftoverPercentP, unsigned int fillPercentP)
{
    const long double mixed =
        leftoverPercentP * static_cast<long double>(leftoverShareP) + (1.0L - leftoverShareP) * fillPercentP;
    return static_cast<std::int32_t>(mixed);
}

} // namespace

std::pair<std::int32_t, std::int32_t> mixByPressure(double wantedPressureP, unsigned int fillO2P,
                                                    unsigned int fillHeP, double leftoverPressureP,
                                                    unsigned int leftoverO2P, unsigned int leftoverHeP)
{
    const double leftoverShare =
        wantedPressureP > leftoverPressureP ? leftoverPressureP / wantedPressureP : 1.0;
    return {share(leftoverShare, leftoverO2P, fillO2P), share(leftoverShare, leftoverHeP, fillHeP)};
}

} // namespace Halvex::Diving
