#pragma once

#include "toolkit/NoCopy.h"

#include <mutex>

namespace Halvex::Os {

// A critical section: recursive for the thread that holds it. TLock and TSynchronized::Lock enter
// and leave it.
template <class M>
class TMutex : private SwToolkit::NoCopy
{
public:
    TMutex() = default;

    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }

private:
    M m_mutex;
};

using CriticalSection = TMutex<std::recursive_mutex>;

} // namespace Halvex::Os
