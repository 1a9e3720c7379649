/*
 * Fills and empties snapshot lists so that copied snapshots refer to bases owned by the list that
 * holds them. Both copy operations go through assignFront, which rebuilds the source's bases
 * through newBase and redirects the copied snapshots to them.
 */
#include "core/simulation/TrimixDataList.h"

#include <memory>
#include <new>

namespace Halvex::Diving {

TrimixDataList::TrimixDataList(const TrimixDataList& otherP) : m_fullCopies(otherP.m_fullCopies)
{
    assignFront(otherP, otherP.size());
}

TrimixDataList& TrimixDataList::operator=(const TrimixDataList& otherP)
{
    if (this != &otherP) {
        assignFront(otherP, otherP.size());
        m_fullCopies = otherP.m_fullCopies;
    }
    return *this;
}

void TrimixDataList::clear()
{
    m_snapshots.clear();
    m_baseCount = 0;
    if (m_fullCopies) {
        m_fullCopies->clear();
    }
}

const TrimixData::Base& TrimixDataList::newBase(const TrimixRGBM& rgbmP, const TrimixTissueSet& tissuesP,
                                                const TrimixAscent& ascentP)
{
    // The pool grows only when all of it is in use: with three bases allocated and one taken since
    // clear(), the next call rebuilds the second.
    if (m_baseCount == m_bases.size()) {
        m_bases.push_back(std::make_unique<TrimixData::Base>(TrimixData::Base{rgbmP, tissuesP, ascentP}));
    } else {
        // Built again in place, not assigned: a copy carries the gases' recompute marks, which an
        // assignment leaves.
        TrimixData::Base* base = m_bases[m_baseCount].get();
        std::destroy_at(base);
        ::new (static_cast<void*>(base)) TrimixData::Base{rgbmP, tissuesP, ascentP};
    }
    return *m_bases[m_baseCount++];
}

const TrimixData::Base& TrimixDataList::copyBase(const TrimixData::Base& baseP)
{
    return newBase(baseP.rgbm, baseP.tissues, baseP.ascent);
}

void TrimixDataList::assignCopy(const TrimixData& snapshotP)
{
    // The snapshot must come from another list, since this one is emptied before it is read.
    clear();
    TrimixData copy(snapshotP);
    copy.m_base = &copyBase(snapshotP.getBase());
    m_snapshots.push_back(copy);
}

void TrimixDataList::assignFront(const TrimixDataList& otherP, std::size_t countP)
{
    clear();
    m_snapshots.reserve(countP);
    // The snapshots of a list take its bases in order, so each new one starts a stretch.
    const TrimixData::Base* from = nullptr;
    const TrimixData::Base* to = nullptr;
    for (std::size_t i = 0; i < countP; ++i) {
        TrimixData copy(otherP.m_snapshots[i]);
        // Snapshots on bases A, A, B lead to two base copies, and the first two snapshots share
        // one, as in the source.
        if (copy.m_base != from) {
            from = copy.m_base;
            to = &copyBase(*from);
        }
        copy.m_base = to;
        m_snapshots.push_back(copy);
    }
}

} // namespace Halvex::Diving
