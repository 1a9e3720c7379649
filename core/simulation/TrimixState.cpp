#include "core/simulation/TrimixState.h"

namespace Halvex::Diving {

namespace {

bool sameGas(const TrimixMixture& aP, const TrimixMixture& bP)
{
    return aP.getOxygen() == bP.getOxygen() && aP.getHelium() == bP.getHelium() &&
           aP.getAltitudeFactor() == bP.getAltitudeFactor() && aP.isChanged() == bP.isChanged();
}

} // namespace

TrimixState::TrimixState() : m_tissues(TrimixTissueSet(), &m_rgbm) {}

TrimixState::TrimixState(const TrimixData& snapshotP)
    : m_rgbm(snapshotP.getRgbm()), m_tissues(snapshotP.getBase().tissues, &m_rgbm),
      m_ascent(snapshotP.getBase().ascent)
{
    snapshotP.restore(m_tissues, m_ascent);
}

TrimixState::TrimixState(const TrimixState& otherP)
    : m_rgbm(otherP.m_rgbm), m_tissues(otherP.m_tissues, &m_rgbm), m_ascent(otherP.m_ascent)
{}

void TrimixState::record(TrimixDataList& snapshotsP) const
{
    const TrimixData::Base* base = snapshotsP.lastBase();
    if (base == nullptr || !matches(*base)) {
        base = &snapshotsP.newBase(m_rgbm, m_tissues, m_ascent);
    }
    snapshotsP.add(*base, m_tissues, m_ascent);
    if (snapshotsP.keepsFullCopies()) {
        snapshotsP.addFullCopy(m_rgbm, m_tissues, m_ascent);
    }
}

bool TrimixState::matches(const TrimixData::Base& baseP) const
{
    // Between two snapshots the bubble model changes only with a new deepest depth (which also
    // recomputes the M-values), the M-values otherwise only with the gases, and the rest of the
    // tissue set and the ascent only through init and the setters checked here.
    const TrimixData::Base& base = baseP;
    const TrimixTissueSet& tissues = base.tissues;
    const TrimixAscent& ascent = base.ascent;
    return base.rgbm.maxDepthM == m_rgbm.maxDepthM &&
           base.rgbm.surfaceIntervalMinutesM == m_rgbm.surfaceIntervalMinutesM &&
           sameGas(tissues.mixtureM, m_tissues.mixtureM) &&
           sameGas(tissues.referenceMixtureM, m_tissues.referenceMixtureM) &&
           tissues.mValueFactorM == m_tissues.mValueFactorM &&
           tissues.gradientFactorM == m_tissues.gradientFactorM &&
           ascent.descentSpeedM == m_ascent.descentSpeedM && ascent.ascentSpeedM == m_ascent.ascentSpeedM &&
           ascent.lastStopDepthM == m_ascent.lastStopDepthM;
}

} // namespace Halvex::Diving
