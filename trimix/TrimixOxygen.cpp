/*
 * Lowers the oxygen doses over surface time: CNS halves every 4500 s, OTU falls linearly and stops
 * at zero.
 */
#include "trimix/TrimixOxygen.h"

#include <algorithm>
#include <cmath>

void TrimixOxygen::surfaceDecay(int secondsP)
{
    cnsM = cnsM * std::exp(std::log(0.5) / 4500 * secondsP);
    otuM = otuM - secondsP / 1080.0;
    if (otuM < 0) {
        otuM = 0;
    }
}

void TrimixOxygen::clear()
{
    cnsM = 0.0;
    otuM = 0.0;
}

double TrimixOxygen::getMax() const
{
    return std::max(cnsM, otuM);
}
