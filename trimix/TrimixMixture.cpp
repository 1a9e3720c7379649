/*
 * Keeps a gas as whole oxygen and helium percentages and derives the rest from them. Depth limit
 * and helium share count the percentages through adjustPercent, as the partial pressures do. A
 * reference gas compares its helium share with the breathed gas's to decide when tolerated
 * tensions need recomputing.
 */
#include "trimix/TrimixMixture.h"

#include <algorithm>
#include <cmath>

// The altitude factor of 0.0 fails the assertion in getFractions, so setAltitude must run, or a
// gas with a factor be assigned, before nitrogen or helium pressures are asked for.
TrimixMixture::TrimixMixture() : altitudeFactorM(0.0), oxygenPercentM(21), heliumPercentM(0), changedM(false)
{}

TrimixMixture::TrimixMixture(int oxygenPercentP, int heliumPercentP)
    : altitudeFactorM(0.0), oxygenPercentM(21), heliumPercentM(0), changedM(false)
{
    set(oxygenPercentP, heliumPercentP);
}

TrimixMixture& TrimixMixture::operator=(const TrimixMixture& otherP)
{
    altitudeFactorM = otherP.altitudeFactorM;
    oxygenPercentM = otherP.oxygenPercentM;
    heliumPercentM = otherP.heliumPercentM;
    return *this;
}

double TrimixMixture::altitudeFactorAt(double altitudeMetersP)
{
    return std::exp(-0.000125 * altitudeMetersP);
}

void TrimixMixture::setAltitude(double altitudeMetersP)
{
    altitudeFactorM = altitudeFactorAt(altitudeMetersP);
}

void TrimixMixture::setGas(const TrimixMixture& otherP)
{
    oxygenPercentM = otherP.oxygenPercentM;
    heliumPercentM = otherP.heliumPercentM;
}

void TrimixMixture::set(int oxygenPercentP, int heliumPercentP)
{
    TRIMIX_ASSERT((oxygenPercentP >= MINIMUM_OXYGEN_PRECENT) && (oxygenPercentP <= 100));
    TRIMIX_ASSERT((heliumPercentP >= 0) && (heliumPercentP <= MAXIMUM_HELIUM_PRECENT));
    oxygenPercentM = oxygenPercentP;
    heliumPercentM = heliumPercentP;
}

void TrimixMixture::setOxygen(int percentP)
{
    TRIMIX_ASSERT((percentP >= MINIMUM_OXYGEN_PRECENT) && (percentP <= 100));
    oxygenPercentM = percentP;
    if (oxygenPercentM + heliumPercentM > 100) {
        heliumPercentM -= oxygenPercentM + heliumPercentM - 100;
    }
}

void TrimixMixture::setHelium(int percentP)
{
    TRIMIX_ASSERT((percentP >= 0) && (percentP <= MAXIMUM_HELIUM_PRECENT));
    heliumPercentM = percentP;
    if (oxygenPercentM + heliumPercentM > 100) {
        // Helium 92 on 21 % oxygen is 13 too much, so oxygen drops to 8: the helium maximum keeps
        // it from falling below its own minimum here.
        oxygenPercentM -= oxygenPercentM + heliumPercentM - 100;
    }
}

double TrimixMixture::maxOperatingDepth(int oxygenPercentP, double ppO2MillibarP)
{
    // For 21 % and 1400 mbar: 1400 / 22 - 10 is about 53.6 m.
    return ppO2MillibarP / std::max(adjustPercent(oxygenPercentP), 1) - 10;
}

double TrimixMixture::getHeliumShare() const
{
    const int helium = adjustPercent(heliumPercentM);
    const int inert = helium + getNitrogen();
    if (inert <= 0) {
        return -1.0;
    }
    return static_cast<double>(helium) / inert;
}

bool TrimixMixture::needsUpdate(const TrimixMixture& breathedP)
{
    if (changedM) {
        changedM = false;
        return true;
    }
    // Only a larger share counts; a breathed gas without inert gas gives -1.0 and cannot trigger
    // this.
    if (breathedP.getHeliumShare() > getHeliumShare()) {
        changedM = false;
        return true;
    }
    return false;
}
