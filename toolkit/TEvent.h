#pragma once

#include "toolkit/NullType.h"
#include "toolkit/TPublisher.h"

namespace Halvex::SwToolkit {

// A class-wide event channel: one lock and one publisher per event type, built on first use and
// destroyed at process exit.
template <class E, class M = NullType>
class TEvent
{
public:
    static M& getLock()
    {
        static M lock;
        return lock;
    }

    static TPublisher<E>& getPublisher()
    {
        static TPublisher<E> publisher;
        return publisher;
    }
};

} // namespace Halvex::SwToolkit
