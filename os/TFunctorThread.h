#pragma once

#include "os/TFunctorQueue.h"
#include "os/TThreadAbs.h"
#include "toolkit/FunctorAbs.h"

namespace Halvex::Os {

// A worker that runs the functors of its queue one after the other. After a stop request it still
// runs every functor queued before it, then ends. A functor that throws is dropped; the worker goes
// on with the next one. Owners join before they destroy it; the destructor joins as a last resort
// for a thread that never started.
template <class S>
class TFunctorThread : public TThreadAbs
{
public:
    TFunctorThread() : TThreadAbs(0, 0) {}
    ~TFunctorThread() override { join(); }

    // Owners push their own nodes and ask whether the worker has work waiting (empty()).
    TFunctorQueue<S>& getQueue() { return m_queue; }
    const TFunctorQueue<S>& getQueue() const { return m_queue; }

protected:
    // The stop functor is queued right after the stop flag is set, so everything queued before the
    // stop request runs before it; what a sender slipped in meanwhile is drained after it.
    void run() override
    {
        for (bool stopped = false; !stopped;) {
            const QueueNode node = m_queue.pop();
            stopped = node.functor == &m_stopFunctor;
            runNode(node);
        }
        while (!m_queue.empty()) {
            runNode(m_queue.pop());
        }
    }

    // Wakes a worker blocked in pop(): it runs the empty functor, sees the flag and drains.
    void onStopRequest() override { m_queue.push(QueueNode{&m_stopFunctor, false}); }

private:
    class StopFunctor : public SwToolkit::FunctorAbs
    {
    public:
        void operator()() override {}
    };

    static void runNode(const QueueNode& nodeP)
    {
        typename TFunctorQueue<S>::Msg msg(nodeP);
        try {
            msg();
        } catch (...) {
        }
    }

    TFunctorQueue<S> m_queue;
    StopFunctor m_stopFunctor;
};

} // namespace Halvex::Os
