#pragma once

#include "toolkit/NoCopy.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

namespace Halvex::Os {

// A one-shot, auto-reset timer: set() arms it, wait() blocks until it fires and consumes the firing.
class TWaitableTimer : private SwToolkit::NoCopy
{
public:
    TWaitableTimer() = default;

    // Arms the timer to fire once after dueTimeP units of 100 ns from now. The due time is always
    // relative; its sign is ignored, since Win32-minded callers pass relative times as negatives.
    void set(std::int64_t dueTimeP);

    // Waits, without a time-out, until the timer fires; a timer that is never armed never fires.
    void wait();

private:
    using Clock = std::chrono::steady_clock;

    std::mutex m_mutex;
    std::condition_variable m_armed;
    std::optional<Clock::time_point> m_due;
};

} // namespace Halvex::Os
