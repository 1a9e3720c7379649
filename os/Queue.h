#pragma once

#include "os/TMutex.h"
#include "os/TSemaphore.h"
#include "toolkit/NoCopy.h"
#include "toolkit/TLock.h"

#include <chrono>
#include <cstdint>
#include <deque>

namespace Halvex::Os {

// A blocking first-in first-out queue of values: one thread pushes (the serial reader), another
// takes with a time-out. The semaphore holds as many units as there are values.
template <class T>
class Queue : private SwToolkit::NoCopy
{
public:
    Queue() = default;

    void push(const T* valuesP, unsigned countP)
    {
        SwToolkit::TLock<CriticalSection> lock(m_lock);
        unsigned pushed = 0;
        Semaphore::Signaller signaller(m_semaphore, pushed);
        for (; pushed < countP; ++pushed) {
            m_values.push_back(valuesP[pushed]);
        }
    }

    // Takes up to countP values within one overall time-out and returns how many it took. Values
    // that are already queued are taken also when the time-out has run out.
    unsigned read_front(T* outP, unsigned countP, std::uint32_t timeoutMsP)
    {
        const auto start = std::chrono::steady_clock::now();
        unsigned taken = 0;
        while (taken < countP) {
            const auto elapsed =
                static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - start)
                                               .count());
            const std::uint32_t remaining =
                elapsed >= timeoutMsP ? 0 : static_cast<std::uint32_t>(timeoutMsP - elapsed);
            if (!m_semaphore.wait(remaining)) {
                break;
            }
            SwToolkit::TLock<CriticalSection> lock(m_lock);
            // A clear() between the wait and the lock took the value away with the unit.
            if (m_values.empty()) {
                continue;
            }
            outP[taken++] = m_values.front();
            m_values.pop_front();
        }
        return taken;
    }

    unsigned size() const
    {
        SwToolkit::TLock<CriticalSection> lock(m_lock);
        return static_cast<unsigned>(m_values.size());
    }

    void clear()
    {
        SwToolkit::TLock<CriticalSection> lock(m_lock);
        m_values.clear();
        while (m_semaphore.wait(0)) {
        }
    }

private:
    std::deque<T> m_values;
    mutable CriticalSection m_lock;
    Semaphore m_semaphore;
};

} // namespace Halvex::Os
