#include "trimix/TrimixSubTissue.h"

#include "trimix/TrimixStepFactors.h"

void TrimixSubTissue::setParameters(double halfTimeOnP, double halfTimeOffP, double m0P, double slopeP,
                                    int boundFactorP)
{
    halfTimeOnM = halfTimeOnP;
    halfTimeOffM = halfTimeOffP;
    m0M = m0P;
    slopeM = slopeP;
    boundFactorM = boundFactorP;
    outOfBoundsM = false;
    factorsOnM = TrimixStepFactors::find(halfTimeOnP);
    factorsOffM = TrimixStepFactors::find(halfTimeOffP);
    oneSecondOnM = TrimixStepFactors::compute(halfTimeOnP, 1);
    oneSecondOffM = TrimixStepFactors::compute(halfTimeOffP, 1);
}
