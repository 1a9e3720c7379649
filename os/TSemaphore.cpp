/*
 * Counts units under a mutex: release() adds them and wakes waiters, wait() blocks until it can
 * take one.
 */
#include "os/TSemaphore.h"

#include <chrono>

namespace Halvex::Os {

bool TSemaphore::release(std::int64_t countP)
{
    if (countP <= 0) {
        return false;
    }
    {
        std::lock_guard lock(m_mutex);
        // Subtracting from the maximum avoids overflow in the sum: at 0x7FFFFFFF units even a
        // countP of 1 is refused.
        if (m_count > MAXIMUM_COUNT - countP) {
            return false;
        }
        m_count += countP;
    }
    if (countP == 1) {
        m_available.notify_one();
    } else {
        m_available.notify_all();
    }
    return true;
}

bool TSemaphore::wait(std::uint32_t timeoutMsP)
{
    std::unique_lock lock(m_mutex);
    const auto hasUnit = [this] { return m_count > 0; };
    if (timeoutMsP == INFINITE_WAIT) {
        m_available.wait(lock, hasUnit);
    } else if (!m_available.wait_for(lock, std::chrono::milliseconds(timeoutMsP), hasUnit)) {
        return false;
    }
    --m_count;
    return true;
}

} // namespace Halvex::Os
