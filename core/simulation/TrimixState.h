#pragma once

#include "core/simulation/TrimixData.h"
#include "core/simulation/TrimixDataList.h"

namespace Halvex::Diving {

// The working state of the decompression model for one simulated diver: the bubble model, the tissue
// set that uses it and the ascent.
class TrimixState
{
public:
    // Default objects; the tissue set uses this state's bubble model.
    TrimixState();
    // Resumes from a snapshot.
    explicit TrimixState(const TrimixData& snapshotP);
    // A copy whose tissue set uses the copy's bubble model.
    TrimixState(const TrimixState& otherP);
    TrimixState& operator=(const TrimixState&) = delete;

    // Appends a snapshot of the present state. Consecutive snapshots share their base as long as
    // nothing but the per-second values changed.
    void record(TrimixDataList& snapshotsP) const;
    // Whether a base describes the parts of the present model that a snapshot does not keep itself.
    bool matches(const TrimixData::Base& baseP) const;

    TrimixRGBM m_rgbm;
    TrimixTissueSet m_tissues;
    TrimixAscent m_ascent;
};

} // namespace Halvex::Diving
