#include "os/TWaitableTimer.h"

namespace Halvex::Os {

void TWaitableTimer::set(std::int64_t dueTimeP)
{
    const std::int64_t ticks = dueTimeP < 0 ? -dueTimeP : dueTimeP;
    {
        std::lock_guard lock(m_mutex);
        m_due =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(ticks * 100));
    }
    m_armed.notify_all();
}

void TWaitableTimer::wait()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!m_due) {
            m_armed.wait(lock);
            continue;
        }
        // Re-read the due time after each wake-up: a set() meanwhile re-arms the timer.
        const Clock::time_point due = *m_due;
        if (Clock::now() >= due) {
            m_due.reset();
            return;
        }
        m_armed.wait_until(lock, due);
    }
}

} // namespace Halvex::Os
