#include "trimix/TrimixSubTissue.h"

#include "trimix/TrimixStepFactors.h"

#include <bit>
#include <cstdint>

namespace {

// The factors of a half-time, looked up or computed again only for another half-time: a tissue set
// sets every compartment's parameters, mostly to the values they already have.
void setHalfTime(double& halfTimeP, const TrimixStepFactors*& factorsP, double& oneSecondP, double newP)
{
    if (std::bit_cast<std::uint64_t>(halfTimeP) == std::bit_cast<std::uint64_t>(newP)) {
        return;
    }
    halfTimeP = newP;
    factorsP = TrimixStepFactors::find(newP);
    oneSecondP = TrimixStepFactors::compute(newP, 1);
}

} // namespace

void TrimixSubTissue::setParameters(double halfTimeOnP, double halfTimeOffP, double m0P, double slopeP,
                                    int boundFactorP)
{
    setHalfTime(halfTimeOnM, factorsOnM, oneSecondOnM, halfTimeOnP);
    setHalfTime(halfTimeOffM, factorsOffM, oneSecondOffM, halfTimeOffP);
    m0M = m0P;
    slopeM = slopeP;
    boundFactorM = boundFactorP;
    outOfBoundsM = false;
}
