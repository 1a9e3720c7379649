#pragma once

#include "trimix/TrimixSubTissue.h"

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
    void step(int secondsP, double pN2P, double pHeP);
    // -1 above the M-value, NO_DECO_LIMIT when the inspired pressure can never reach it, else the
    // midpoint of the 60 s interval in which it is reached.
    int getNoDecoTime(double pN2P, double pHeP) const;
    double getCeiling() const;
    // Load in percent of the way from surface saturation to the M-value; may exceed 100.
    double getLoad(double* heliumShareP) const;

    TrimixSubTissue nitrogenM;
    TrimixSubTissue heliumM;
    double altitudeFactorM = 1.0;
    double bubbleFactorM = 1.0;
    double gradientFactorM = 1.0;
    int noDecoTimeM = 0;
    double mValueM = 0.0;
    double mSlopeM = 0.0;
};
