/*
 * Packs the tissue and ascent state of one second into a small record and unpacks it again. The
 * constructors copy the changing values out and keep a pointer to a base for the rest. Reading
 * back goes the other way: getTissues and getAscent copy the base and overwrite the changing
 * values, while restore overwrites objects the caller already has. A value packed on one side
 * therefore needs its counterpart in restoreTissues or restoreAscent, or the result mixes this
 * second with the base.
 */
#include "core/simulation/TrimixData.h"

#include <cstring>

namespace Halvex::Diving {

namespace {

const TrimixData::Base* defaultBase()
{
    // Built on the first call, which the language makes safe across threads; default snapshots
    // then share this one object.
    static const TrimixData::Base base{};
    return &base;
}

} // namespace

TrimixData::TrimixData() : TrimixData({}, defaultBase(), defaultBase()->tissues, defaultBase()->ascent) {}

TrimixData::TrimixData(RecordKey, const Base* baseP, const TrimixTissueSet& tissuesP,
                       const TrimixAscent& ascentP)
    : m_base(baseP), m_oxygen(tissuesP.oxygenM), m_depth(tissuesP.depthM), m_ceiling(tissuesP.ceilingM),
      m_noDecoTime(tissuesP.noDecoTimeM)
{
    // From the last compartment down, so that each one's two bits shift in by a constant.
    std::uint32_t flags = 0;
    for (int i = TISSUES - 1; i >= 0; --i) {
        const TrimixTissue& tissue = tissuesP.tissuesM[i];
        m_nitrogen[i] = tissue.nitrogenM.pressureM;
        m_helium[i] = tissue.heliumM.pressureM;
        m_tissueNoDecoTimes[i] = static_cast<std::int16_t>(tissue.noDecoTimeM);
        // Compartment 0 is shifted in last and ends in the lowest bits: helium out of bounds there
        // sets bit 1, nitrogen in compartment 1 sets bit 2.
        flags = (flags << 2) | (tissue.nitrogenM.outOfBoundsM ? 1u : 0u) |
                (tissue.heliumM.outOfBoundsM ? 2u : 0u);
    }
    m_flags = flags | (tissuesP.outOfBoundsM ? SET_OUT_OF_BOUNDS : 0);
    // Has to follow the assignment of m_flags, because setAscent only ORs its two bits in.
    setAscent(ascentP);
}

TrimixData::TrimixData(RecordKey, const Base* baseP, const TrimixCompartments& compartmentsP,
                       const TrimixTissueSet& tissuesP, const TrimixAscent& ascentP)
    : m_base(baseP), m_oxygen(tissuesP.oxygenM), m_depth(tissuesP.depthM),
      m_ceiling(compartmentsP.getCeiling()), m_noDecoTime(compartmentsP.getNoDecoTime())
{
    // The sizes come from the destination arrays, so the source arrays must hold at least TISSUES
    // elements of the same types.
    std::memcpy(m_nitrogen, compartmentsP.getNitrogen(), sizeof(m_nitrogen));
    std::memcpy(m_helium, compartmentsP.getHelium(), sizeof(m_helium));
    std::memcpy(m_tissueNoDecoTimes, compartmentsP.getShortNoDecoTimes(), sizeof(m_tissueNoDecoTimes));
    // These bits must already have the layout the other constructor builds, since restoreTissues
    // decodes both alike.
    m_flags = compartmentsP.getOutOfBoundsBits() | (compartmentsP.isOutOfBounds() ? SET_OUT_OF_BOUNDS : 0);
    setAscent(ascentP);
}

void TrimixData::setAscent(const TrimixAscent& ascentP)
{
    m_ascentDepth = ascentP.depthM;
    m_ascentMaxDepth = ascentP.maxDepthM;
    m_deepStopDepth = ascentP.deepStopDepthM;
    m_deepStopLimit = ascentP.deepStopLimitM;
    m_stop180Remaining = ascentP.stop180RemainingM;
    m_deepStopRemaining = ascentP.deepStopRemainingM;
    m_deepStopCount = ascentP.deepStopCountM;
    m_flags |= (ascentP.atDeepStopM ? AT_DEEP_STOP : 0) | (ascentP.stop180OnM ? STOP_180_ON : 0);
}

TrimixTissueSet TrimixData::getTissues() const
{
    TrimixTissueSet tissues(m_base->tissues);
    restoreTissues(tissues);
    return tissues;
}

TrimixAscent TrimixData::getAscent() const
{
    TrimixAscent ascent(m_base->ascent);
    restoreAscent(ascent);
    return ascent;
}

void TrimixData::restore(TrimixTissueSet& tissuesP, TrimixAscent& ascentP) const
{
    restoreTissues(tissuesP);
    restoreAscent(ascentP);
}

double TrimixData::getLoad(int tissueP, double* heliumShareP) const
{
    // Works on a copy of one compartment, so the shared base stays unchanged; tissueP must lie
    // from 0 to TISSUES - 1.
    TrimixTissue tissue(m_base->tissues.tissuesM[tissueP]);
    tissue.nitrogenM.pressureM = m_nitrogen[tissueP];
    tissue.heliumM.pressureM = m_helium[tissueP];
    return tissue.getLoad(heliumShareP);
}

void TrimixData::restoreTissues(TrimixTissueSet& tissuesP) const
{
    for (int i = 0; i < TISSUES; ++i) {
        TrimixTissue& tissue = tissuesP.tissuesM[i];
        tissue.nitrogenM.pressureM = m_nitrogen[i];
        tissue.heliumM.pressureM = m_helium[i];
        tissue.noDecoTimeM = m_tissueNoDecoTimes[i];
        // For compartment 3 these are bits 6 and 7; the mask drops the bits of the higher
        // compartments.
        tissue.nitrogenM.outOfBoundsM = (m_flags >> (2 * i)) & 1u;
        tissue.heliumM.outOfBoundsM = (m_flags >> (2 * i + 1)) & 1u;
    }
    tissuesP.oxygenM = m_oxygen;
    tissuesP.depthM = m_depth;
    tissuesP.ceilingM = m_ceiling;
    tissuesP.noDecoTimeM = m_noDecoTime;
    tissuesP.outOfBoundsM = isOutOfBounds();
}

void TrimixData::restoreAscent(TrimixAscent& ascentP) const
{
    ascentP.stop180OnM = (m_flags & STOP_180_ON) != 0;
    ascentP.depthM = m_ascentDepth;
    ascentP.maxDepthM = m_ascentMaxDepth;
    ascentP.stop180RemainingM = m_stop180Remaining;
    ascentP.deepStopDepthM = m_deepStopDepth;
    ascentP.deepStopRemainingM = m_deepStopRemaining;
    ascentP.deepStopCountM = m_deepStopCount;
    ascentP.deepStopLimitM = m_deepStopLimit;
    ascentP.atDeepStopM = isAtDeepStop();
}

} // namespace Halvex::Diving
