#pragma once

#include "os/Infinite.h"
#include "toolkit/NoCopy.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Halvex::Os {

// A counting semaphore, initial count 0, maximum 0x7FFFFFFF.
class TSemaphore : private SwToolkit::NoCopy
{
public:
    static constexpr std::int64_t MAXIMUM_COUNT = 0x7FFFFFFF;

    TSemaphore() = default;

    // Adds countP units; refused (false, nothing added) when the count would pass the maximum.
    bool release(std::int64_t countP = 1);

    // Takes one unit; false when none came within the time-out.
    bool wait(std::uint32_t timeoutMsP = INFINITE_WAIT);

    // Releases the semaphore by the value the count holds when the signaller goes out of scope, so a
    // loop that pushes several values signals exactly as many as it pushed, also when left early.
    class Signaller : private SwToolkit::NoCopy
    {
    public:
        Signaller(TSemaphore& semaphoreP, const unsigned& countP) : m_semaphore(semaphoreP), m_count(countP)
        {}
        ~Signaller()
        {
            if (m_count > 0) {
                m_semaphore.release(m_count);
            }
        }

    private:
        TSemaphore& m_semaphore;
        const unsigned& m_count;
    };

private:
    std::mutex m_mutex;
    std::condition_variable m_available;
    std::int64_t m_count = 0;
};

using Semaphore = TSemaphore;

} // namespace Halvex::Os
