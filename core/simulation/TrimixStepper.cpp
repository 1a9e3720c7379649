/*
 * Keeps the array compartments, the cached gas fractions and the model state in agreement at the
 * events outside the plain one-second step: a gas change, a step of another length and the choice
 * of a base.
 */
#include "core/simulation/TrimixStepper.h"

namespace Halvex::Diving {

TrimixStepper::TrimixStepper(TrimixState& stateP)
    : m_state(stateP), m_gas(stateP.m_tissues.mixtureM.getFractions())
{
    m_compartments.load(stateP.m_tissues);
}

void TrimixStepper::setMixture(const TrimixMixture& gasP)
{
    m_state.m_tissues.setMixture(gasP);
    m_gas = m_state.m_tissues.mixtureM.getFractions();
    m_compartments.loadLimits(m_state.m_tissues);
    m_changed = true;
}

void TrimixStepper::stepThroughSet(int secondsP, double depthP)
{
    // The set steps from its own values, which lag behind the arrays until stored.
    store();
    m_state.m_tissues.step(secondsP, depthP);
    m_compartments.load(m_state.m_tissues);
    m_changed = true;
}

const TrimixData::Base& TrimixStepper::findBase(TrimixDataList& snapshotsP)
{
    const TrimixData::Base* base = snapshotsP.lastBase();
    if (base == nullptr || !m_state.matches(*base)) {
        base = &snapshotsP.newBase(m_state.m_rgbm, m_state.m_tissues, m_state.m_ascent);
    }
    m_list = &snapshotsP;
    m_base = base;
    m_changed = false;
    return *base;
}

} // namespace Halvex::Diving
