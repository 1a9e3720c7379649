/*
 * Answers queries about an event; the number queries leave their argument untouched and return
 * false.
 */
#include "toolkit/EventParam.h"

namespace Halvex::Adapters {

bool EventParam::get(const void*& senderP) const
{
    senderP = m_sender;
    return true;
}

bool EventParam::get(int&) const
{
    return false;
}

bool EventParam::get(double&) const
{
    return false;
}

} // namespace Halvex::Adapters
