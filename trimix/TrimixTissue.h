#pragma once

#include "trimix/TrimixStepFactors.h"
#include "trimix/TrimixSubTissue.h"

#include <cmath>

class TrimixMixture;
class TrimixRGBM;

// One compartment: a nitrogen and a helium tension and the tolerated total tension (M-value) with
// its slope for the tissue set's reference gas.
class TrimixTissue
{
public:
    static constexpr int NO_DECO_LIMIT = 6000;

    TrimixTissue() = default;
    TrimixTissue(const TrimixTissue& otherP) = default;
    TrimixTissue& operator=(const TrimixTissue& otherP) = default;

    void setNitrogenParameters(double halfTimeOnP, double halfTimeOffP, double m0P, double slopeP,
                               int boundFactorP);
    void setHeliumParameters(double halfTimeOnP, double halfTimeOffP, double m0P, double slopeP,
                             int boundFactorP);

    // Surface saturation on air at the altitude, no helium.
    void reset();
    // Sets the altitude and lifts a compartment below surface saturation up to it.
    void init(double altitudeMetersP);
    void recompute(double factorP, double gradientP, const TrimixRGBM* rgbmP, const TrimixMixture& gasP);
    // step, getNoDecoTime and getCeiling run for every compartment every simulated second; they are
    // defined inline below.
    void step(int secondsP, double pN2P, double pHeP);
    // -1 above the M-value, NO_DECO_LIMIT when the inspired pressure can never reach it, else the
    // midpoint of the 60 s interval in which it is reached.
    int getNoDecoTime(double pN2P, double pHeP) const;
    double getCeiling() const;
    // Load in percent of the way from surface saturation to the M-value; may exceed 100.
    double getLoad(double* heliumShareP) const;

    // The no-decompression time of a compartment below its M-value whose inspired pressures it can
    // reach: the bisection over the two tensions' ways toward them, starting from the last result
    // lastP. getNoDecoTime and the per-second step over arrays (TrimixCompartments) share it.
    static int searchNoDecoTime(const TrimixSubTissue::Approach& nitrogenP,
                                const TrimixSubTissue::Approach& heliumP, double marginP, int lastP);

    TrimixSubTissue nitrogenM;
    TrimixSubTissue heliumM;
    double altitudeFactorM = 1.0;
    double bubbleFactorM = 1.0;
    double gradientFactorM = 1.0;
    int noDecoTimeM = 0;
    double mValueM = 0.0;
    double mSlopeM = 0.0;

private:
    // The bisection of getNoDecoTime, over whole seconds with the direct formula where a half-time
    // has no cached factors, else over the cached slots.
    static int searchSeconds(const TrimixSubTissue::Approach& nitrogenP,
                             const TrimixSubTissue::Approach& heliumP, double marginP);
    // Inlined into the per-second loops, which call it for a few compartments every second.
    [[gnu::always_inline]] static int searchSlots(const TrimixSubTissue::Approach& nitrogenP,
                                                  const TrimixSubTissue::Approach& heliumP, double marginP,
                                                  int lastP);
};

inline void TrimixTissue::step(int secondsP, double pN2P, double pHeP)
{
    nitrogenM.step(secondsP, pN2P);
    heliumM.step(secondsP, pHeP);
    noDecoTimeM = getNoDecoTime(pN2P, pHeP);
}

inline int TrimixTissue::getNoDecoTime(double pN2P, double pHeP) const
{
    const double tension = nitrogenM.pressureM + heliumM.pressureM;
    if (tension >= mValueM) {
        return -1;
    }
    if (pN2P + pHeP <= mValueM) {
        return NO_DECO_LIMIT;
    }
    return searchNoDecoTime(nitrogenM.approach(pN2P), heliumM.approach(pHeP), mValueM - tension, noDecoTimeM);
}

inline int TrimixTissue::searchNoDecoTime(const TrimixSubTissue::Approach& nitrogenP,
                                          const TrimixSubTissue::Approach& heliumP, double marginP, int lastP)
{
    if (nitrogenP.factors == nullptr || heliumP.factors == nullptr) {
        return searchSeconds(nitrogenP, heliumP, marginP);
    }
    return searchSlots(nitrogenP, heliumP, marginP, lastP);
}

// The bisection over 0 to 7680 s halves down to 60 s, so its bounds stay multiples of 60 s and every
// midpoint is a cached step length: the same halvings run on slot numbers and read the factors
// straight from the tables.
inline int TrimixTissue::searchSlots(const TrimixSubTissue::Approach& nitrogenP,
                                     const TrimixSubTissue::Approach& heliumP, double marginP, int lastP)
{
    constexpr int GRAIN = TrimixStepFactors::BISECTION_GRAIN;
    constexpr int END = TrimixStepFactors::BISECTION_SLOTS + 1;
    const double* nitrogen = nitrogenP.factors->getBisectionFactors();
    const double* helium = heliumP.factors->getBisectionFactors();
    const auto reaches = [&](int slotP) {
        return nitrogen[slotP - 1] * nitrogenP.delta + helium[slotP - 1] * heliumP.delta >= marginP;
    };
    // While both tensions rise, on factors that never fall from slot to slot, the change can only grow
    // with the step length (rounding keeps the order of products and sums of non-negative numbers).
    // Then every halving's outcome follows from the first slot that reaches the margin, and the
    // result is that slot's interval midpoint. The last result names the likely slot: when two
    // evaluations confirm it, the full search would end there too.
    if (nitrogenP.delta >= 0 && heliumP.delta >= 0 && nitrogenP.factors->isNondecreasing() &&
        heliumP.factors->isNondecreasing() && lastP >= 0 && lastP < END * GRAIN) {
        const int first = lastP / GRAIN + 1;
        if ((first == END || reaches(first)) && (first == 1 || !reaches(first - 1))) {
            return first * GRAIN - GRAIN / 2;
        }
    }
    int low = 0;
    int high = END;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        if (reaches(middle)) {
            high = middle;
        } else {
            low = middle;
        }
    }
    return (low + high) * GRAIN / 2;
}

inline double TrimixTissue::getCeiling() const
{
    const double above = nitrogenM.pressureM + heliumM.pressureM - mValueM;
    // At or below the M-value the quotient cannot come out positive unless the slope is negative (or
    // -0), so the division, the step's slowest operation, is spared.
    if (!(above > 0) && !std::signbit(mSlopeM)) {
        return 0;
    }
    const double excess = above / mSlopeM;
    return excess > 0 ? 0.01 * excess : 0;
}
