/*
 * Maintains one compartment's tensions and the tolerated total they are measured against.
 * Parameters and altitude have to be set before recompute, which derives M-value and slope from
 * them for a reference gas. Stepping, no-decompression time, ceiling and load then read these
 * results, so a change of altitude, parameters or reference gas takes effect there only after
 * another recompute.
 */
#include "trimix/TrimixTissue.h"

#include "trimix/TrimixMixture.h"
#include "trimix/TrimixRGBM.h"

#include <algorithm>

namespace {

constexpr double SURFACE_NITROGEN = 790.0;

// A compartment parameter for a gas: nitrogen and helium values weighted by the gas's nitrogen and
// adjusted helium percent; the helium value for a gas without either.
double weighted(const TrimixMixture& gasP, double nitrogenValueP, double heliumValueP)
{
    const int nitrogen = gasP.getNitrogen();
    const int helium = TrimixMixture::adjustPercent(gasP.getHelium());
    if (nitrogen + helium <= 0) {
        return heliumValueP;
    }
    return (nitrogen * nitrogenValueP + helium * heliumValueP) / (nitrogen + helium);
}

} // namespace

void TrimixTissue::setNitrogenParameters(double halfTimeOnP, double halfTimeOffP, double m0P, double slopeP,
                                         int boundFactorP)
{
    nitrogenM.setParameters(halfTimeOnP, halfTimeOffP, m0P, slopeP, boundFactorP);
}

void TrimixTissue::setHeliumParameters(double halfTimeOnP, double halfTimeOffP, double m0P, double slopeP,
                                       int boundFactorP)
{
    heliumM.setParameters(halfTimeOnP, halfTimeOffP, m0P, slopeP, boundFactorP);
}

void TrimixTissue::reset()
{
    nitrogenM.pressureM = SURFACE_NITROGEN * altitudeFactorM;
    heliumM.pressureM = 0;
}

void TrimixTissue::init(double altitudeMetersP)
{
    altitudeFactorM = TrimixMixture::altitudeFactorAt(altitudeMetersP);
    nitrogenM.outOfBoundsM = false;
    heliumM.outOfBoundsM = false;
    // Higher tensions (a repetitive dive) stay as they are.
    if (nitrogenM.pressureM + heliumM.pressureM < SURFACE_NITROGEN * altitudeFactorM) {
        // Only nitrogen is raised, to make the total match: with 100 mbar of helium at sea level
        // it becomes 690.
        nitrogenM.pressureM = SURFACE_NITROGEN * altitudeFactorM - heliumM.pressureM;
    }
}

void TrimixTissue::recompute(double factorP, double gradientP, const TrimixRGBM* rgbmP,
                             const TrimixMixture& gasP)
{
    // rgbmP is dereferenced unchecked and must not be null. The on-gassing half-times decide how
    // much of the bubble reduction this compartment gets.
    bubbleFactorM = rgbmP->getFactor(nitrogenM.getHalfTimeOn(), heliumM.getHalfTimeOn(), gasP) * factorP;
    gradientFactorM = gradientP;
    mValueM = weighted(gasP, nitrogenM.getM0(), heliumM.getM0()) * altitudeFactorM * bubbleFactorM;
    // Keep at least 0.45 x 790 mbar of tolerated supersaturation above surface saturation, which the
    // scaling at altitude would otherwise eat into.
    const double floor = (altitudeFactorM + 0.45) * SURFACE_NITROGEN;
    // At sea level the floor is 1.45 x 790 = 1145.5 mbar.
    if (mValueM < floor) {
        mValueM = floor;
    }
    // The gradient scales only the part of the slope above 1: 1.8 with a gradient of 0.5 gives
    // 1.4.
    mSlopeM = (weighted(gasP, nitrogenM.getSlope(), heliumM.getSlope()) - 1) * gradientFactorM + 1;
}

int TrimixTissue::searchSeconds(const TrimixSubTissue::Approach& nitrogenP,
                                const TrimixSubTissue::Approach& heliumP, double marginP)
{
    int low = 0;
    int high = 7680;
    // low is a length that missed the margin, or 0; high is one that reached it, or the untested
    // end. Seven halvings take 7680 to 60, so a margin first reached at the 600 s probe returns
    // 570, and one no probe reaches returns 7650.
    while (high - low > 60) {
        const int middle = (low + high) / 2;
        if (nitrogenP.change(middle) + heliumP.change(middle) >= marginP) {
            high = middle;
        } else {
            low = middle;
        }
    }
    return (low + high) / 2;
}

double TrimixTissue::getLoad(double* heliumShareP) const
{
    const double surface = SURFACE_NITROGEN * altitudeFactorM;
    const double excess = nitrogenM.pressureM + heliumM.pressureM - surface;
    if (excess <= 0) {
        if (heliumShareP) {
            *heliumShareP = 0;
        }
        return 0;
    }
    if (heliumShareP) {
        *heliumShareP = std::min(heliumM.pressureM / excess, 1.0);
    }
    // The floor in recompute keeps this divisor at 355.5 mbar or more, provided recompute has run
    // since the altitude was last set.
    return 100 * excess / (mValueM - surface);
}
