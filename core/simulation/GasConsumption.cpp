#include "core/simulation/GasConsumption.h"

namespace Halvex::Diving {

void GasConsumption::consume(std::span<const double> depthsP, std::vector<double>& leftP)
{
    leftP.reserve(leftP.size() + depthsP.size());
    for (const double depth : depthsP) {
        const double use = sac * (depth + 10) * 0.1;
        used += use;
        // An empty cylinder stays empty while the diver's demand is still counted as used.
        if (left > 0) {
            left -= use;
        }
        leftP.push_back(left >= 0 ? left : 0.0);
    }
}

} // namespace Halvex::Diving
