/*
 * Guards access by profile number: the getters call check first and touch neither the list nor the
 * output when it fails. On an empty list every number is refused.
 */
#include "divecomputer/ProfileList.h"

#include "toolkit/ErrorLog.h"

#include <algorithm>

namespace Halvex {

// Renumbers the profiles: of three, number 0 becomes number 2. Pointers handed out earlier stay
// valid.
void ProfileList::reverse()
{
    std::reverse(m_profiles.begin(), m_profiles.end());
}

bool ProfileList::check(unsigned profileNumberP)
{
    const unsigned profileNumber = profileNumberP;
    if (!VERIFY(profileNumber < m_profiles.size())) {
        m_driver.setError(DiveComputerAbs::InvalidArgument);
        return false;
    }
    return true;
}

bool ProfileList::getDateTime(std::uint32_t (&outP)[6], unsigned profileNumberP)
{
    if (!check(profileNumberP)) {
        return false;
    }
    std::copy_n(m_profiles[profileNumberP]->header().m_dateTime, 6, outP);
    return true;
}

bool ProfileList::getSummary(std::uint32_t (&outP)[7], unsigned profileNumberP)
{
    if (!check(profileNumberP)) {
        return false;
    }
    const DiveProfile::Header& header = m_profiles[profileNumberP]->header();
    std::copy_n(header.m_dateTime, 6, outP);
    outP[6] = header.m_word14;
    return true;
}

// The list keeps ownership, so the pointer must not be used after clear unless something else
// shares the profile.
DiveProfile* ProfileList::get(unsigned profileNumberP)
{
    return check(profileNumberP) ? m_profiles[profileNumberP].get() : nullptr;
}

} // namespace Halvex
