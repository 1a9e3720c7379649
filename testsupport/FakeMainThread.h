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

    // Deletes the queued functors unrun: what a test calls after destroying an object whose workers
    // may have posted to it, since nothing queued may run on the dead object.
    void discardPending();

    // Unregisters as the main window does when it goes: later posts are dropped.
    void unregister();

    // While a hold lives, a thread that posts waits inside the post until the hold goes: a worker held
    // there is busy, so the work queued behind it waits too. Release every hold before the workers
    // are joined.
    class Hold
    {
    public:
        explicit Hold(FakeMainThread& ownerP);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        FakeMainThread& m_owner;
    };

    // Waits until at least countP posting threads are held; false when the time-out passed first.
    bool waitForHeld(std::size_t countP = 1, std::chrono::milliseconds timeoutP = std::chrono::seconds(10));

    void receive(int deleteFlagP, SwToolkit::FunctorAbs* functorP) override;

private:
    void setHolding(bool holdingP);

    mutable std::mutex m_lock;
    // Every change of the queue, the holding flag or the held count.
    std::condition_variable m_posted;
    std::deque<std::pair<int, SwToolkit::FunctorAbs*>> m_pending;
    bool m_holding = false;
    std::size_t m_held = 0;
};

} // namespace Halvex::TestSupport
