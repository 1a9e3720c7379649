#pragma once

#include "communication/TRange.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Halvex::Communication {

// The addresses a memory mirror already holds: ranges kept sorted, disjoint and with a gap of at
// least one address between two of them.
template <class T>
class TRangeMgr
{
public:
    using Range = TRange<T>;

    // A part of r that the held ranges do not cover: r itself when nothing overlaps it or a held
    // range lies strictly inside it, nothing when it is covered, else the uncovered end. Never less
    // than what is missing, so a caller that fetches it has everything.
    Range missing(const Range& rP) const
    {
        if (rP.empty()) {
            return Range{};
        }
        std::size_t low = 0;
        std::size_t high = m_ranges.size();
        const Range* overlapping = nullptr;
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            const Range& s = m_ranges[middle];
            if (rP.last < s.first) {
                high = middle;
            } else if (s.last >= rP.first) {
                overlapping = &s;
                break;
            } else {
                low = middle + 1;
            }
        }
        if (!overlapping) {
            return rP;
        }
        const Range& s = *overlapping;
        if (s.first > rP.first && s.last < rP.last) {
            return rP;
        }
        if (s.first <= rP.first && s.last >= rP.last) {
            return Range{};
        }
        if (s.last < rP.last) {
            return Range{s.last + 1, rP.last};
        }
        return Range{rP.first, s.first - 1};
    }

    void add(const Range& rP)
    {
        if (rP.empty()) {
            return;
        }
        m_ranges.push_back(rP);
        std::size_t at = m_ranges.size() - 1;
        // Sixty-four bits, so that a range ending at the last address does not wrap.
        while (at > 0 && std::uint64_t(m_ranges[at - 1].first) > std::uint64_t(m_ranges[at].last) + 1) {
            std::swap(m_ranges[at - 1], m_ranges[at]);
            --at;
        }
        std::size_t merged = 0;
        while (at > 0 && std::uint64_t(m_ranges[at - 1].last) + 1 >= m_ranges[at].first) {
            Range& before = m_ranges[at - 1];
            const Range& r = m_ranges[at];
            before.first = r.first < before.first ? r.first : before.first;
            before.last = r.last > before.last ? r.last : before.last;
            --at;
            ++merged;
        }
        m_ranges.erase(m_ranges.begin() + at + 1, m_ranges.begin() + at + 1 + merged);
    }

    void clear() { m_ranges.clear(); }
    const std::vector<Range>& ranges() const { return m_ranges; }

private:
    std::vector<Range> m_ranges;
};

// Reads into a mirror of device memory the whole blocks that hold what it lacks of the sizeP bytes
// at addressP: blocks start on multiples of the block size, and the last one ends at the mirror's
// end at the latest (overlapping the one before it). readBlockP(start) reads one block into the
// mirror; progressP(total, remaining) follows each block but the last. False at the first block
// that could not be read.
template <class ReadBlock, class Progress>
bool fillMirror(TRangeMgr<unsigned int>& heldP, unsigned addressP, unsigned sizeP, unsigned blockP,
                unsigned mirrorSizeP, ReadBlock readBlockP, Progress progressP)
{
    const TRange<unsigned int> missing = heldP.missing(TRange<unsigned int>::ofSize(addressP, sizeP));
    if (missing.empty()) {
        return true;
    }
    unsigned start = missing.first / blockP * blockP;
    const unsigned total = (missing.last - start + blockP) / blockP * blockP;
    for (unsigned remaining = total; remaining > 0;) {
        start = start < mirrorSizeP - blockP ? start : mirrorSizeP - blockP;
        if (!readBlockP(start)) {
            return false;
        }
        heldP.add(TRange<unsigned int>::ofSize(start, blockP));
        start += blockP;
        remaining -= blockP;
        if (remaining > 0) {
            progressP(total, remaining);
        }
    }
    return true;
}

} // namespace Halvex::Communication
