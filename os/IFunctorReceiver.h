#pragma once

#include "toolkit/FunctorAbs.h"

namespace Halvex::Os {

// The main window's event type that carries a functor to the main thread.
inline constexpr int FUNCTOR_EVENT_TYPE = 0x8A7F;

// What main-thread dispatch posts to: the main window, or a test's stand-in. receive() is called on
// any thread and only queues; the main thread later hands each pair to FunctorMgr::execute().
// A receiver unregisters itself before it goes, and deletes the functors it still holds whose flag
// is 1 without running them.
class IFunctorReceiver
{
public:
    virtual void receive(int deleteFlagP, SwToolkit::FunctorAbs* functorP) = 0;

protected:
    ~IFunctorReceiver() = default;
};

} // namespace Halvex::Os
