#pragma once

#include "os/Infinite.h"
#include "toolkit/NoCopy.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Halvex::Os {

// A manual-reset event: once set it stays set, and every wait returns at once, until reset.
// (Not the class-wide publisher event of the toolkit.)
class TEvent : private SwToolkit::NoCopy
{
public:
    explicit TEvent(bool initialStateP = false) : m_set(initialStateP) {}

    void set();
    void reset();

    // True when the event is set within the time-out.
    bool wait(std::uint32_t timeoutMsP = INFINITE_WAIT);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_set;
};

using Event = TEvent;

} // namespace Halvex::Os
