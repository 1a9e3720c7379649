#pragma once

#include "os/QueueNode.h"
#include "os/TFunctorThread.h"
#include "os/TSemaphore.h"
#include "toolkit/FunctorAbs.h"

namespace Halvex::Os {

// N only tells the workers apart in the code; it changes nothing.
template <int N>
class FunctorThread : public TFunctorThread<Semaphore>
{};

template <class F>
SwToolkit::FunctorAbs* heapCopy(const F& functorP)
{
    return new F(functorP);
}

} // namespace Halvex::Os

// Queues a heap copy of the functor, owned by the queue, on the worker thread. False, without even
// building the functor, once the thread has been asked to stop; callers wrap it in VERIFY.
#define SEND_FUNCTOR(threadP, functorP)                                                                      \
    ((threadP).isStopRequested()                                                                             \
         ? false                                                                                             \
         : (threadP).getQueue().push(::Halvex::Os::QueueNode{::Halvex::Os::heapCopy(functorP), true}))
