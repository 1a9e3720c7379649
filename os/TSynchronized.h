#pragma once

#include "os/TMutex.h"
#include "toolkit/NoCopy.h"

#include <utility>

namespace Halvex::Os {

// A value that is only reached through a Lock, which holds the value's critical section.
template <class T>
class TSynchronized : private SwToolkit::NoCopy
{
public:
    template <class... Args>
    explicit TSynchronized(Args&&... argsP) : m_value(std::forward<Args>(argsP)...)
    {}

    class Lock : private SwToolkit::NoCopy
    {
    public:
        explicit Lock(TSynchronized& ownerP) : Lock(&ownerP) {}
        explicit Lock(TSynchronized* ownerP) : m_owner(ownerP) { m_owner->m_lock.lock(); }
        ~Lock() { m_owner->m_lock.unlock(); }

        T& get() const { return m_owner->m_value; }
        T& operator*() const { return m_owner->m_value; }
        T* operator->() const { return &m_owner->m_value; }

    private:
        TSynchronized* m_owner;
    };

private:
    CriticalSection m_lock;
    T m_value;
};

} // namespace Halvex::Os
