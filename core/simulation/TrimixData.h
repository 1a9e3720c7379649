#pragma once

#include "trimix/TrimixAscent.h"
#include "trimix/TrimixCompartments.h"
#include "trimix/TrimixMixture.h"
#include "trimix/TrimixOxygen.h"
#include "trimix/TrimixRGBM.h"
#include "trimix/TrimixTissueSet.h"

#include <cstdint>

namespace Halvex::Diving {

// The state of the decompression model at the end of one simulated second: bubble model, tissue set and
// ascent. A dive keeps one per second, so it is compact: it holds only what changes from second to
// second (tensions, oxygen doses, depth, ceiling, no-decompression times, flags, the ascent's
// progress) and shares the rest, which changes only at a new deepest depth of a repetitive dive or at
// a gas switch, with every other second of the same stretch. Every value read back, and every
// simulation resumed from it, is exactly what a full copy of the three objects would give.
//
// The base is not owned: it belongs to the TrimixDataList that recorded the snapshot, and a copy of a
// snapshot is valid only while that list lives and until it is emptied.
class TrimixData
{
public:
    // The full model at one second of a stretch; never changed while snapshots share it.
    struct Base
    {
        TrimixRGBM rgbm;
        TrimixTissueSet tissues;
        TrimixAscent ascent;
    };

    // The model of a new dive at the surface: default bubble model, tissue set and ascent; its base
    // lives as long as the program.
    TrimixData();

    // Only a TrimixDataList, which keeps the base alive, holds the key; a public constructor lets it
    // build the snapshot in place.
    class RecordKey
    {
        friend class TrimixData;
        friend class TrimixDataList;
        RecordKey() = default;
    };
    // The present state of the tissues and the ascent, whose other parts are those of the base.
    TrimixData(RecordKey, const Base* baseP, const TrimixTissueSet& tissuesP, const TrimixAscent& ascentP);
    // The same while the compartments are stepped over arrays: theirs from the arrays, the oxygen
    // doses and the depth from the tissue set.
    TrimixData(RecordKey, const Base* baseP, const TrimixCompartments& compartmentsP,
               const TrimixTissueSet& tissuesP, const TrimixAscent& ascentP);

    const TrimixRGBM& getRgbm() const { return m_base->rgbm; }
    // Full copies; the tissue set has no bubble model.
    TrimixTissueSet getTissues() const;
    TrimixAscent getAscent() const;
    // Brings working objects made from the base (getBase) to this second.
    void restore(TrimixTissueSet& tissuesP, TrimixAscent& ascentP) const;
    const Base& getBase() const { return *m_base; }

    // Reads of the tissue set without rebuilding it.
    double getDepth() const { return m_depth; }
    double getCeiling() const { return m_ceiling; }
    int getNoDecoTime() const { return m_noDecoTime; }
    bool isOutOfBounds() const { return (m_flags & SET_OUT_OF_BOUNDS) != 0; }
    const TrimixOxygen& getOxygen() const { return m_oxygen; }
    // The breathed gas, with the dive's altitude factor.
    const TrimixMixture& getMixture() const { return m_base->tissues.mixtureM; }
    // TrimixTissue::getLoad of one compartment.
    double getLoad(int tissueP, double* heliumShareP) const;
    // Whether the ascent held the diver at a deep stop in its last step.
    bool isAtDeepStop() const { return (m_flags & AT_DEEP_STOP) != 0; }

private:
    friend class TrimixDataList;

    static constexpr int TISSUES = TrimixTissueSet::NUMBER_OF_TISSUES;
    // Bits of m_flags after the two out-of-bounds bits of each compartment (nitrogen 2i, helium 2i + 1).
    static constexpr std::uint32_t SET_OUT_OF_BOUNDS = 1u << (2 * TISSUES);
    static constexpr std::uint32_t AT_DEEP_STOP = SET_OUT_OF_BOUNDS << 1;
    static constexpr std::uint32_t STOP_180_ON = SET_OUT_OF_BOUNDS << 2;

    void setAscent(const TrimixAscent& ascentP);
    void restoreTissues(TrimixTissueSet& tissuesP) const;
    void restoreAscent(TrimixAscent& ascentP) const;

    const Base* m_base;
    // Next to the base, so that a walk over the seconds reading the gas, the doses and the depth
    // touches one cache line per second.
    TrimixOxygen m_oxygen;
    double m_depth;
    double m_ceiling;
    double m_nitrogen[TISSUES];
    double m_helium[TISSUES];
    double m_ascentDepth;
    double m_ascentMaxDepth;
    double m_deepStopDepth;
    double m_deepStopLimit;
    std::int32_t m_noDecoTime;
    std::int32_t m_stop180Remaining;
    std::int32_t m_deepStopRemaining;
    std::int32_t m_deepStopCount;
    // A compartment's no-decompression time lies between -1 and 7650 (the bisection's last midpoint).
    std::int16_t m_tissueNoDecoTimes[TISSUES];
    std::uint32_t m_flags;
};

} // namespace Halvex::Diving
