#pragma once

#include "core/simulation/TrimixData.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace Halvex::Diving {

// The per-second snapshots of one part of a dive together with the bases they share. The list owns
// its bases and keeps them, and the storage of its snapshots, when it is emptied, so that refilling
// it allocates nothing new. A snapshot read from a list is valid while that list lives and until it
// is emptied; a copy of the list has bases of its own, and assignCopy makes a one-snapshot list
// that depends on no other.
class TrimixDataList
{
public:
    using const_iterator = std::vector<TrimixData>::const_iterator;

    TrimixDataList() = default;
    TrimixDataList(const TrimixDataList& otherP);
    TrimixDataList& operator=(const TrimixDataList& otherP);
    TrimixDataList(TrimixDataList&&) noexcept = default;
    TrimixDataList& operator=(TrimixDataList&&) noexcept = default;

    std::size_t size() const { return m_snapshots.size(); }
    bool empty() const { return m_snapshots.empty(); }
    std::size_t capacity() const { return m_snapshots.capacity(); }
    void reserve(std::size_t countP) { m_snapshots.reserve(countP); }
    // Keeps the storage of the snapshots and the bases for the next filling.
    void clear();

    const TrimixData& operator[](std::size_t indexP) const { return m_snapshots[indexP]; }
    const TrimixData& front() const { return m_snapshots.front(); }
    const TrimixData& back() const { return m_snapshots.back(); }
    const_iterator begin() const { return m_snapshots.begin(); }
    const_iterator end() const { return m_snapshots.end(); }

    // The base the last snapshot was given; null before the first one.
    const TrimixData::Base* lastBase() const
    {
        return m_baseCount == 0 ? nullptr : m_bases[m_baseCount - 1].get();
    }
    // A new base holding the model's present parts, for the snapshots that follow.
    const TrimixData::Base& newBase(const TrimixRGBM& rgbmP, const TrimixTissueSet& tissuesP,
                                    const TrimixAscent& ascentP);
    // Appends a snapshot on one of this list's bases. Once per simulated second, hence inline.
    template <class... Args>
    void add(const TrimixData::Base& baseP, const Args&... stateP)
    {
        m_snapshots.emplace_back(TrimixData::RecordKey(), &baseP, stateP...);
    }

    // Replaces the content by a copy of one snapshot with a copy of its base, for a worker that may
    // outlive the list the snapshot came from.
    void assignCopy(const TrimixData& snapshotP);
    // Replaces the content by the first countP snapshots of another list, with copies of the bases
    // they use.
    void assignFront(const TrimixDataList& otherP, std::size_t countP);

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
    const TrimixData::Base& copyBase(const TrimixData::Base& baseP);

    std::vector<TrimixData> m_snapshots;
    // The first m_baseCount are in use, in the order the snapshots took them; the rest wait for reuse.
    std::vector<std::unique_ptr<TrimixData::Base>> m_bases;
    std::size_t m_baseCount = 0;
    std::optional<std::vector<FullCopy>> m_fullCopies;
};

} // namespace Halvex::Diving
