#pragma once

#include <span>
#include <vector>

namespace Halvex::Diving {

// The gas taken from one cylinder second by second. Volumes are at surface pressure.
class GasConsumption
{
public:
    // sacP in m3 per second at the surface, leftP in m3.
    GasConsumption(double sacP, double leftP) : sac(sacP), left(leftP) {}

    // One second per depth (m): appends the gas left after each, never below 0.
    void consume(std::span<const double> depthsP, std::vector<double>& leftP);

    double sac;
    double left;
    double used = 0.0;
};

} // namespace Halvex::Diving
