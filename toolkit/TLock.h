#pragma once

#include "toolkit/NoCopy.h"
#include "toolkit/NullType.h"

namespace Halvex::SwToolkit {

// Scoped lock: enters M on construction, leaves it on destruction.
template <class M>
class TLock : private NoCopy
{
public:
    explicit TLock(M* mutexP) : m_mutex(mutexP) { m_mutex->lock(); }
    explicit TLock(M& mutexP) : TLock(&mutexP) {}
    ~TLock() { m_mutex->unlock(); }

private:
    M* m_mutex;
};

template <>
class TLock<NullType> : private NoCopy
{
public:
    explicit TLock(NullType*) {}
    explicit TLock(NullType&) {}
};

} // namespace Halvex::SwToolkit
