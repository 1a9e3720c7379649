#pragma once

#include "trimix/TrimixAssert.h"

// A breathing gas of the decompression model: oxygen and helium percent (nitrogen is the rest) with
// the altitude factor of the surface pressure. Partial pressures are in millibar on the model's
// scale: gas percent x (10 x altitude factor + depth in metres).
class TrimixMixture
{
public:
    static constexpr int MINIMUM_OXYGEN_PRECENT = 8;
    static constexpr int MAXIMUM_HELIUM_PRECENT = 92;

    TrimixMixture();
    TrimixMixture(int oxygenPercentP, int heliumPercentP);
    // A copy is the same gas in the same state, pending recompute mark included, so that a copied
    // tissue set goes on exactly as its original would.
    TrimixMixture(const TrimixMixture& otherP) = default;
    // Copies the gas and the altitude factor; the recompute mark belongs to the holder and stays.
    TrimixMixture& operator=(const TrimixMixture& otherP);

    void setAltitude(double altitudeMetersP);
    double getAltitudeFactor() const { return altitudeFactorM; }
    // Surface pressure at that altitude relative to sea level; the tissues scale with the same value.
    static double altitudeFactorAt(double altitudeMetersP);

    // Takes the other gas's percentages only; the altitude factor and the mark stay.
    void setGas(const TrimixMixture& otherP);
    // Does not check the sum: callers pass gases of at most 100 %.
    void set(int oxygenPercentP, int heliumPercentP);
    // These two keep the sum at most 100 by lowering the other gas.
    void setOxygen(int percentP);
    void setHelium(int percentP);

    int getOxygen() const { return oxygenPercentM; }
    int getHelium() const { return heliumPercentM; }
    // The rest of the gas; never adjusted.
    int getNitrogen() const { return 100 - oxygenPercentM - heliumPercentM; }

    // Asked for every second of a dive by the events, hence inline.
    double getEND(double depthMetersP) const
    {
        // Oxygen counts as narcotic; the cap keeps air and every nitrox at END = depth.
        const int narcotic = adjustPercent(oxygenPercentM) + getNitrogen();
        return (depthMetersP + 10) * (narcotic < 100 ? narcotic : 100) * 0.01 - 10;
    }
    double getMOD(double ppO2MillibarP) const { return maxOperatingDepth(oxygenPercentM, ppO2MillibarP); }
    // The planner's one rule for the deepest depth in metres at which a gas of that oxygen percent stays
    // within the partial pressure: the oxygen counted as in every partial pressure (1 to 99 % as one
    // more, so 1 % counts as 2). A gas without oxygen (a blend's leftover may hold none) is divided by 1
    // instead of 0, so the depth stays finite.
    static double maxOperatingDepth(int oxygenPercentP, double ppO2MillibarP);
    // What the partial pressures are made of: the adjusted oxygen and helium and the nitrogen percent,
    // and the surface pressure term (10 x the altitude factor). A simulation takes them once per gas.
    struct Fractions
    {
        double oxygen;
        double nitrogen;
        double helium;
        double surface;

        double getPPO2(double depthMetersP) const { return oxygen * (10 + depthMetersP); }
        double getPN2(double depthMetersP) const { return nitrogen * (surface + depthMetersP); }
        double getPHe(double depthMetersP) const { return helium * (surface + depthMetersP); }
    };
    Fractions getFractions() const
    {
        TRIMIX_ASSERT(altitudeFactorM > 0.5);
        return {static_cast<double>(adjustPercent(oxygenPercentM)), static_cast<double>(getNitrogen()),
                static_cast<double>(adjustPercent(heliumPercentM)), 10 * altitudeFactorM};
    }
    // The partial pressures are inline: the tissue step asks for them every simulated second.
    double getPPO2(double depthMetersP) const { return adjustPercent(oxygenPercentM) * (10 + depthMetersP); }
    double getPHe(double depthMetersP) const { return getFractions().getPHe(depthMetersP); }
    double getPN2(double depthMetersP) const { return getFractions().getPN2(depthMetersP); }

    static int adjustPercent(int percentP)
    {
        TRIMIX_ASSERT((percentP >= 0) && (percentP <= 100));
        return (percentP >= 1 && percentP <= 99) ? percentP + 1 : percentP;
    }

    // Helium share of the inert gas, -1.0 for a gas without inert gas.
    double getHeliumShare() const;
    // Called on a tissue set's reference gas: whether the M-values must be recomputed for the
    // breathed gas. A pending mark is consumed.
    bool needsUpdate(const TrimixMixture& breathedP);
    // Forces the next needsUpdate to answer true.
    void markChanged() { changedM = true; }
    bool isChanged() const { return changedM; }

private:
    double altitudeFactorM;
    int oxygenPercentM;
    int heliumPercentM;
    bool changedM;
};
