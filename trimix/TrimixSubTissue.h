#pragma once

#include "trimix/TrimixStepFactors.h"

// One inert gas in one compartment: its tension follows the inspired pressure with half-time
// kinetics (a slower half-time while off-gassing).
class TrimixSubTissue
{
public:
    TrimixSubTissue() = default;
    TrimixSubTissue(const TrimixSubTissue& otherP) = default;
    TrimixSubTissue& operator=(const TrimixSubTissue& otherP) = default;

    // Leaves the tension; clears the out-of-bounds flag.
    void setParameters(double halfTimeOnP, double halfTimeOffP, double m0P, double slopeP, int boundFactorP);
    // The tension's way toward one inspired pressure: the difference and the half-time that applies.
    // The no-decompression search asks it for many step lengths.
    struct Approach
    {
        const TrimixStepFactors* factors; // null for a half-time without a cached table
        double halfTime;
        double delta;

        double change(int secondsP) const
        {
            const double factor =
                factors ? factors->get(secondsP) : TrimixStepFactors::compute(halfTime, secondsP);
            return factor * delta;
        }
    };

    Approach approach(double inspiredP) const
    {
        const double delta = inspiredP - pressureM;
        if (delta >= 0) {
            return {factorsOnM, halfTimeOnM, delta};
        }
        return {factorsOffM, halfTimeOffM, delta};
    }

    // Change of the tension over secondsP toward inspiredP, without changing the state.
    double pressureChange(int secondsP, double inspiredP) const
    {
        return approach(inspiredP).change(secondsP);
    }
    // Inline with the rest of the per-second step, which runs for every compartment every second.
    void step(int secondsP, double inspiredP)
    {
        if (secondsP == 1) {
            // The simulation's own step: the factors at hand, the very values of pressureChange.
            const double delta = inspiredP - pressureM;
            pressureM += (delta >= 0 ? oneSecondOnM : oneSecondOffM) * delta;
        } else {
            pressureM += pressureChange(secondsP, inspiredP);
        }
        // The dive computer keeps tensions in 16 bits, scaled by the bound factor.
        if (boundFactorM * pressureM > 65000) {
            outOfBoundsM = true;
        }
    }

    double getHalfTimeOn() const { return halfTimeOnM; }
    double getHalfTimeOff() const { return halfTimeOffM; }
    // The factors of a one-second step, as step uses them.
    double getOneSecondOn() const { return oneSecondOnM; }
    double getOneSecondOff() const { return oneSecondOffM; }
    // The cached factor tables of the two half-times; null for a half-time without one.
    const TrimixStepFactors* getFactorsOn() const { return factorsOnM; }
    const TrimixStepFactors* getFactorsOff() const { return factorsOffM; }
    double getM0() const { return m0M; }
    double getSlope() const { return slopeM; }
    int getBoundFactor() const { return boundFactorM; }

    // Current tension, mbar; documents and the logbook import set it directly.
    double pressureM = 0.0;
    // Set once the scaled tension left the device range; cleared by setParameters and
    // TrimixTissue::init only.
    bool outOfBoundsM = false;

private:
    // Only setParameters changes these, so the cached factors below always match the half-times.
    double halfTimeOnM = 0.0;
    double halfTimeOffM = 0.0;
    double m0M = 0.0;
    double slopeM = 0.0;
    int boundFactorM = 256;
    // Shared, read-only factor tables of the two half-times; null for half-times without one.
    const TrimixStepFactors* factorsOnM = nullptr;
    const TrimixStepFactors* factorsOffM = nullptr;
    // The factors of a one-second step for the two half-times, from the same formula as the tables.
    // compute(0, 1) is exactly 1: a zero half-time reaches the inspired pressure at once.
    double oneSecondOnM = 1.0;
    double oneSecondOffM = 1.0;
};
