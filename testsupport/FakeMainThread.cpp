/*
 * Queues posted functors with their delete flags under one mutex and hands them out in posting
 * order. One condition variable serves three waits: for queued functors, for held posters and for
 * the end of a hold. Hence changes wake all waiters, and each checks its own condition again.
 */
#include "testsupport/FakeMainThread.h"

#include "os/FunctorMgr.h"

namespace Halvex::TestSupport {

FakeMainThread::FakeMainThread()
{
    Os::FunctorMgr::instance().setReceiver(*this);
}

FakeMainThread::~FakeMainThread()
{
    // A held poster keeps the dispatcher's lock, which unregistering needs.
    setHolding(false);
    unregister();
    // Follows the unregistering, so that no later post refills the queue emptied here.
    discardPending();
    Os::FunctorMgr::instance().reset();
}

void FakeMainThread::discardPending()
{
    // Swapped out under the lock and deleted after it, so functor destructors run without the
    // mutex held.
    std::deque<std::pair<int, SwToolkit::FunctorAbs*>> pending;
    {
        std::lock_guard lock(m_lock);
        pending.swap(m_pending);
    }
    for (const auto& [flag, functor] : pending) {
        // Only flag 1 hands over ownership; other functors are dropped undeleted.
        if (flag == 1) {
            delete functor;
        }
    }
}

void FakeMainThread::unregister()
{
    Os::FunctorMgr::instance().unregisterReceiver(*this);
}

void FakeMainThread::receive(int deleteFlagP, SwToolkit::FunctorAbs* functorP)
{
    {
        std::unique_lock lock(m_lock);
        if (m_holding) {
            ++m_held;
            m_posted.notify_all();
            m_posted.wait(lock, [this] { return !m_holding; });
            --m_held;
        }
        // A held functor enters the queue only after the release, so pendingCount() leaves it out
        // until then.
        m_pending.emplace_back(deleteFlagP, functorP);
    }
    m_posted.notify_all();
}

FakeMainThread::Hold::Hold(FakeMainThread& ownerP) : m_owner(ownerP)
{
    m_owner.setHolding(true);
}

FakeMainThread::Hold::~Hold()
{
    m_owner.setHolding(false);
}

void FakeMainThread::setHolding(bool holdingP)
{
    {
        std::lock_guard lock(m_lock);
        m_holding = holdingP;
    }
    m_posted.notify_all();
}

bool FakeMainThread::waitForHeld(std::size_t countP, std::chrono::milliseconds timeoutP)
{
    std::unique_lock lock(m_lock);
    return m_posted.wait_for(lock, timeoutP, [&] { return m_held >= countP; });
}

std::size_t FakeMainThread::runPending()
{
    std::size_t ran = 0;
    for (;;) {
        std::pair<int, SwToolkit::FunctorAbs*> next;
        {
            std::lock_guard lock(m_lock);
            if (m_pending.empty()) {
                return ran;
            }
            // Taken off under the lock but run without it, so a functor can itself post here.
            next = m_pending.front();
            m_pending.pop_front();
        }
        Os::FunctorMgr::execute(next.first, next.second);
        ++ran;
    }
}

bool FakeMainThread::waitForPosted(std::size_t countP, std::chrono::milliseconds timeoutP)
{
    std::unique_lock lock(m_lock);
    return m_posted.wait_for(lock, timeoutP, [&] { return m_pending.size() >= countP; });
}

std::size_t FakeMainThread::pendingCount() const
{
    std::lock_guard lock(m_lock);
    return m_pending.size();
}

} // namespace Halvex::TestSupport
