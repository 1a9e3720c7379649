#pragma once

#include "toolkit/TEvent.h"
#include "toolkit/TLock.h"

namespace Halvex::SwToolkit {

// Constructing a TValueEvent fires it: every observer of the class-wide publisher hears it before the
// constructor returns. Senders that need an answer put a pointer into the payload. M is the event's
// class-wide lock, held while the observers run; the default takes none.
template <class T, class M = NullType>
class TValueEvent : public TEvent<const TValueEvent<T, M>&, M>
{
public:
    using Base = TEvent<const TValueEvent<T, M>&, M>;

    explicit TValueEvent(const T& valueP) : m_value(valueP)
    {
        TLock<M> lock(Base::getLock());
        Base::getPublisher().notify(*this);
    }

    const T& getValue() const { return m_value; }

private:
    T m_value;
};

} // namespace Halvex::SwToolkit
