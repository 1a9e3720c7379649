#pragma once

#include "os/IFunctorReceiver.h"
#include "toolkit/FunctorAbs.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

namespace Halvex::TestSupport {

// Stands in for the main window in main-thread dispatch: registered with FunctorMgr::instance() while
// it lives, it queues every posted functor until the test runs them on its own thread.
//
//   TestSupport::FakeMainThread mainThread;
//   ... start work that posts its result ...
//   ASSERT_TRUE(mainThread.waitForPosted());
//   mainThread.runPending();
class FakeMainThread : public Os::IFunctorReceiver
{
public:
    FakeMainThread();

    // Unregisters, deletes the owned functors that never ran, and puts the dispatcher back into its
    // start state (no receiver: posts run at once), so the next test starts clean.
    ~FakeMainThread();

    FakeMainThread(const FakeMainThread&) = delete;
    FakeMainThread& operator=(const FakeMainThread&) = delete;

    // Runs the queued functors on the calling thread, in the order they were posted, until the
    // queue is empty (functors posted meanwhile run too); returns how many ran.
    std::size_t runPending();

    // Waits until at least countP functors are queued; false when the time-out passed first.
    bool waitForPosted(std::size_t countP = 1, std::chrono::milliseconds timeoutP = std::chrono::seconds(10));

    std::size_t pendingCount() const;

    // Unregisters as the main window does when it goes: later posts are dropped.
    void unregister();

    void receive(int deleteFlagP, SwToolkit::FunctorAbs* functorP) override;

private:
    mutable std::mutex m_lock;
    std::condition_variable m_posted;
    std::deque<std::pair<int, SwToolkit::FunctorAbs*>> m_pending;
};

} // namespace Halvex::TestSupport
