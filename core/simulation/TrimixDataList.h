#pragma once

#include "core/simulation/TrimixData.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace Halvex::Diving {

// The per-second snapshots of one part of a dive together with the bases they share. The snapshots
// only point at their bases and the list owns them, so a dive's snapshots are released by freeing
// their memory, without touching each one. A snapshot read from a list is valid while that list, or a
// copy of it, lives; assignCopy makes a list that depends on no other.
class TrimixDataList
{
public:
    using const_iterator = std::vector<TrimixData>::const_iterator;

    std::size_t size() const { return m_snapshots.size(); }
    bool empty() const { return m_snapshots.empty(); }
    std::size_t capacity() const { return m_snapshots.capacity(); }
    void reserve(std::size_t countP) { m_snapshots.reserve(countP); }
    void clear();

    const TrimixData& operator[](std::size_t indexP) const { return m_snapshots[indexP]; }
    const TrimixData& front() const { return m_snapshots.front(); }
    const TrimixData& back() const { return m_snapshots.back(); }
    const_iterator begin() const { return m_snapshots.begin(); }
    const_iterator end() const { return m_snapshots.end(); }

    // Appends the present state of the tissues and the ascent, whose other parts are those of the
    // base. Once per simulated second, hence inline.
    void add(const std::shared_ptr<const TrimixData::Base>& baseP, const TrimixTissueSet& tissuesP,
             const TrimixAscent& ascentP)
    {
        // A recording state makes its bases one after the other, so the base is either the last one
        // kept or a new one.
        if (m_bases.empty() || m_bases.back() != baseP) {
            m_bases.push_back(baseP);
        }
        m_snapshots.emplace_back(TrimixData::RecordKey(), baseP.get(), tissuesP, ascentP);
    }

    // Replaces the content by a copy of one snapshot with a copy of its base, for a worker that may
    // outlive the list the snapshot came from.
    void assignCopy(const TrimixData& snapshotP);

    // The whole model at one second, as the simulation held it.
    struct FullCopy
    {
        TrimixRGBM rgbm;
        TrimixTissueSet tissues;
        TrimixAscent ascent;
    };
    // From now on, whatever records into this list also keeps a full copy of the model for every
    // snapshot, for checking what the compact snapshots read against it. The simulation never asks.
    void keepFullCopies() { m_fullCopies.emplace(); }
    bool keepsFullCopies() const { return m_fullCopies.has_value(); }
    void addFullCopy(const TrimixRGBM& rgbmP, const TrimixTissueSet& tissuesP, const TrimixAscent& ascentP)
    {
        m_fullCopies->push_back({rgbmP, tissuesP, ascentP});
    }
    // Empty when none are kept.
    const std::vector<FullCopy>& getFullCopies() const
    {
        static const std::vector<FullCopy> none;
        return m_fullCopies ? *m_fullCopies : none;
    }

private:
    std::vector<TrimixData> m_snapshots;
    std::vector<std::shared_ptr<const TrimixData::Base>> m_bases;
    std::optional<std::vector<FullCopy>> m_fullCopies;
};

} // namespace Halvex::Diving
