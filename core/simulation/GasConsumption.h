#pragma once

namespace Halvex::Diving {

// The gas taken from one cylinder second by second. Volumes are at surface pressure.
class GasConsumption
{
public:
    // sacP in m3 per second at the surface, leftP in m3.
    GasConsumption(double sacP, double leftP) : sac(sacP), left(leftP) {}

    // One second at a depth (m): the gas left after it, never below 0.
    double consumeSecond(double depthP)
    {
        const double use = sac * (depthP + 10) * 0.1;
        used += use;
        // An empty cylinder stays empty while the diver's demand is still counted as used.
        if (left > 0) {
            left -= use;
        }
        return left >= 0 ? left : 0.0;
    }

    double sac;
    double left;
    double used = 0.0;
};

} // namespace Halvex::Diving
