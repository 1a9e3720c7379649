/*
 * Draws a run of depths, one per second, from one cylinder, appending the gas left each time.
 */
#include "core/simulation/GasConsumption.h"

namespace Halvex::Diving {

void GasConsumption::consume(std::span<const double> depthsP, std::vector<double>& leftP)
{
    leftP.reserve(leftP.size() + depthsP.size());
    for (const double depth : depthsP) {
        leftP.push_back(consumeSecond(depth));
    }
}

} // namespace Halvex::Diving
