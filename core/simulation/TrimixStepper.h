#pragma once

#include "core/simulation/TrimixDataList.h"
#include "core/simulation/TrimixState.h"
#include "trimix/TrimixCompartments.h"

namespace Halvex::Diving {

// Steps a working state second by second with its compartments over arrays (TrimixCompartments) and
// records its snapshots straight from them: the simulation's per-second loop. Every value it gives
// is the one the state's own objects would give. While a stepper lives, the per-second values of the
// state's tissue set (the compartments' tensions, flags and no-decompression times, the ceiling, the
// no-decompression time and the out-of-bounds flag) are not current: read them from the stepper, and
// change the state's gas only through it. store() writes them back, and so does the destructor.
class TrimixStepper
{
public:
    explicit TrimixStepper(TrimixState& stateP);
    ~TrimixStepper() { store(); }
    TrimixStepper(const TrimixStepper&) = delete;
    TrimixStepper& operator=(const TrimixStepper&) = delete;

    // TrimixTissueSet::step.
    void stepTissues(int secondsP, double depthP)
    {
        if (secondsP != 1) {
            stepThroughSet(secondsP, depthP);
            return;
        }
        const TrimixTissueSet::Inspired inspired = m_state.m_tissues.beginStep(1, depthP, m_gas);
        if (inspired.recomputed) {
            m_compartments.loadLimits(m_state.m_tissues);
            m_changed = true;
        }
        m_compartments.step(inspired.nitrogen, inspired.helium);
    }
    // TrimixTissueSet::setMixture.
    void setMixture(const TrimixMixture& gasP);
    // TrimixAscent::step toward the target over one second.
    bool stepAscent(double targetP) { return m_state.m_ascent.step(m_compartments.getCeiling(), targetP, 1); }

    double getCeiling() const { return m_compartments.getCeiling(); }
    int getNoDecoTime() const { return m_compartments.getNoDecoTime(); }
    bool isOutOfBounds() const { return m_compartments.isOutOfBounds(); }
    const TrimixAscent& getAscent() const { return m_state.m_ascent; }

    // TrimixState::record.
    void record(TrimixDataList& snapshotsP)
    {
        const TrimixData::Base* base = snapshotsP.lastBase();
        if (m_changed || &snapshotsP != m_list || base != m_base) {
            base = &findBase(snapshotsP);
        }
        snapshotsP.add(*base, m_compartments, m_state.m_tissues, m_state.m_ascent);
        if (snapshotsP.keepsFullCopies()) {
            store();
            snapshotsP.addFullCopy(m_state.m_rgbm, m_state.m_tissues, m_state.m_ascent);
        }
    }

    // Writes the per-second values back into the state's tissue set.
    void store() const { m_compartments.store(m_state.m_tissues); }

private:
    void stepThroughSet(int secondsP, double depthP);
    // The list's last base when it still describes the model, else a new one.
    const TrimixData::Base& findBase(TrimixDataList& snapshotsP);

    TrimixState& m_state;
    TrimixCompartments m_compartments;
    // Of the gas breathed; only setMixture changes it.
    TrimixMixture::Fractions m_gas;
    // Where the last snapshot went, and whether the parts of the model its base holds may have changed
    // since: only then does the base need a look.
    const TrimixDataList* m_list = nullptr;
    const TrimixData::Base* m_base = nullptr;
    bool m_changed = true;
};

} // namespace Halvex::Diving
