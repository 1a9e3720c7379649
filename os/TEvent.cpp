/*
 * Keeps a flag under a mutex and wakes waiters through a condition variable when it is raised.
 */
#include "os/TEvent.h"

#include <chrono>

namespace Halvex::Os {

void TEvent::set()
{
    {
        std::lock_guard lock(m_mutex);
        m_set = true;
    }
    m_changed.notify_all();
}

void TEvent::reset()
{
    std::lock_guard lock(m_mutex);
    m_set = false;
}

bool TEvent::wait(std::uint32_t timeoutMsP)
{
    std::unique_lock lock(m_mutex);
    const auto isSet = [this] { return m_set; };
    // Passed on as a duration, 0xFFFFFFFF ms would time out after about 49.7 days.
    if (timeoutMsP == INFINITE_WAIT) {
        m_changed.wait(lock, isSet);
        return true;
    }
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMsP), isSet);
}

} // namespace Halvex::Os
