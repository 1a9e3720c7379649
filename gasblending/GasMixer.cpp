#include "gasblending/GasMixer.h"

#include "gasblending/GasParts.h"
#include "toolkit/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Halvex::Diving {

namespace {

// A blend computed from an impossible gas or a negative pressure would be a fill procedure that
// poisons or drowns the diver: stop rather than print it, in release builds too.
[[noreturn]] void blendAssertionFailed(const char* expressionP, const char* fileP, int lineP)
{
    std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", expressionP, fileP, lineP);
    std::fflush(stderr);
    std::abort();
}

#define BLEND_ASSERT(expressionP)                                                                            \
    ((expressionP) ? static_cast<void>(0) : blendAssertionFailed(#expressionP, __FILE__, __LINE__))

// The leftover is bled down so that none of its components exceeds what the wanted fill holds of it.
// Only components the leftover really holds can limit the drop.
double dropPressure(const GasParts& wantedP, const GasParts& leftoverP, double leftoverPressureP)
{
    double drop = leftoverPressureP;
    const double parts[][2] = {{wantedP.getHe(), leftoverP.getHe()},
                               {wantedP.getO2(), leftoverP.getO2()},
                               {wantedP.getTopup(), leftoverP.getTopup()}};
    for (const auto& [wanted, leftover] : parts) {
        if (leftover > 0.0) {
            drop = std::fabs(std::min(drop, wanted / leftover * leftoverPressureP));
        }
    }
    return drop;
}

int percentOf(double partP, double totalP)
{
    return SwToolkit::nearestWhole(partP / totalP * 100.0);
}

} // namespace

GasMixer::GasMixer(double wantedPressureP, unsigned int wantedO2P, unsigned int wantedHeP,
                   double leftoverPressureP, unsigned int leftoverO2P, unsigned int leftoverHeP,
                   unsigned int topupO2P, unsigned int topupHeP)
    : m_dropPressure(leftoverPressureP)
{
    // Named as the assertion texts name them.
    const unsigned int wantedO2 = wantedO2P, wantedHe = wantedHeP, leftoverO2 = leftoverO2P,
                       leftoverHe = leftoverHeP, topupO2 = topupO2P, topupHe = topupHeP;
    const double wantedPressure = wantedPressureP, leftoverPressure = leftoverPressureP;
    BLEND_ASSERT(wantedO2 + wantedHe <= 100);
    BLEND_ASSERT(leftoverO2 + leftoverHe <= 100);
    BLEND_ASSERT(wantedPressure >= 0);
    BLEND_ASSERT(leftoverPressure >= 0);
    BLEND_ASSERT(topupO2 + topupHe < 100);

    const GasParts wanted(wantedPressure, wantedHe, wantedO2, topupO2, topupHe);
    const GasParts leftover(leftoverPressure, leftoverHe, leftoverO2, topupO2, topupHe);
    m_dropPressure = dropPressure(wanted, leftover, leftoverPressure);
    const GasParts dropped(m_dropPressure, leftoverHe, leftoverO2, topupO2, topupHe);

    m_topupAddition = std::fabs(wanted.getTopup() - dropped.getTopup());
    m_heAddition = SwToolkit::RoundTo(wanted.getHe() - dropped.getHe(), -2);
    m_o2Addition = SwToolkit::RoundTo(wanted.getO2() - dropped.getO2(), -2);

    const double added = wantedPressure - m_dropPressure;
    if (added != 0.0) {
        m_addedHe = percentOf(m_heAddition, added);
        m_addedO2 = percentOf(m_o2Addition, added);
    }
}

} // namespace Halvex::Diving
