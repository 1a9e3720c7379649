#include "core/simulation/TrimixDataList.h"

namespace Halvex::Diving {

void TrimixDataList::clear()
{
    m_snapshots.clear();
    m_bases.clear();
    if (m_fullCopies) {
        m_fullCopies->clear();
    }
}

void TrimixDataList::assignCopy(const TrimixData& snapshotP)
{
    auto base = std::make_shared<const TrimixData::Base>(snapshotP.getBase());
    TrimixData copy(snapshotP);
    copy.m_base = base.get();
    clear();
    m_bases.push_back(std::move(base));
    m_snapshots.push_back(copy);
}

} // namespace Halvex::Diving
