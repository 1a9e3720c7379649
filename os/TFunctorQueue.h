#pragma once

#include "os/QueueNode.h"
#include "os/TMutex.h"
#include "toolkit/NoCopy.h"
#include "toolkit/TLock.h"

#include <deque>

namespace Halvex::Os {

// The unbounded queue of a worker thread: any thread pushes, only the worker pops. The semaphore
// holds as many units as there are nodes.
template <class S>
class TFunctorQueue : private SwToolkit::NoCopy
{
public:
    // Runs one popped node and deletes an owned functor afterwards, also when the call throws.
    class Msg : private SwToolkit::NoCopy
    {
    public:
        explicit Msg(const QueueNode& nodeP) : m_node(nodeP) {}
        ~Msg()
        {
            if (m_node.owned) {
                delete m_node.functor;
            }
        }
        void operator()() { (*m_node.functor)(); }

    private:
        QueueNode m_node;
    };

    TFunctorQueue() = default;

    // Owned functors still queued when the queue goes never ran; they are deleted with it.
    ~TFunctorQueue()
    {
        for (const QueueNode& node : m_nodes) {
            if (node.owned) {
                delete node.functor;
            }
        }
    }

    bool push(const QueueNode& nodeP)
    {
        SwToolkit::TLock<CriticalSection> lock(m_lock);
        m_nodes.push_back(nodeP);
        m_semaphore.release(1);
        return true;
    }

    // Blocks until a node is queued.
    QueueNode pop()
    {
        m_semaphore.wait();
        SwToolkit::TLock<CriticalSection> lock(m_lock);
        QueueNode node = m_nodes.front();
        m_nodes.pop_front();
        return node;
    }

    // A snapshot: the worker may still be running the node it popped last.
    bool empty() const
    {
        SwToolkit::TLock<CriticalSection> lock(m_lock);
        return m_nodes.empty();
    }

private:
    mutable CriticalSection m_lock;
    S m_semaphore;
    std::deque<QueueNode> m_nodes;
};

} // namespace Halvex::Os
