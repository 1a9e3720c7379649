/*
 * Links the class-wide progress event to the registered observers. The Impl object subscribes to
 * the event for its whole life and forwards each value unless a stop is requested. One lock guards
 * both the observer list and the stop flag, which begin, end and isCancelled share with the
 * forwarding.
 */
#include "divecomputer/ProgressManager.h"

#include "toolkit/IObserver.h"
#include "toolkit/TLock.h"

#include <algorithm>
#include <list>

namespace Halvex {

class ProgressManager::Impl final : public SwToolkit::IObserver<const DataEvent&>
{
public:
    Impl()
    {
        SwToolkit::TLock<Os::CriticalSection> lock(DataEvent::getLock());
        DataEvent::getPublisher().attach(this);
    }

    ~Impl()
    {
        SwToolkit::TLock<Os::CriticalSection> lock(DataEvent::getLock());
        DataEvent::getPublisher().detach(this);
    }

    void notify(const DataEvent& eventP) override
    {
        // Held while the observers are called, so a detach from another thread waits for a running
        // notification, and the observer can be destroyed once detach returns. A slow observer
        // also delays isCancelled, and with it the reading.
        SwToolkit::TLock<Os::CriticalSection> lock(m_lock);
        if (m_cancelled) {
            return;
        }
        for (ProgressManager::IObserver* observer : m_observers) {
            observer->notify(eventP.getValue());
        }
    }

    Os::CriticalSection m_lock;
    bool m_cancelled = false;
    std::list<ProgressManager::IObserver*> m_observers;
};

ProgressManager::ProgressManager() : m_impl(std::make_unique<Impl>()) {}

ProgressManager::~ProgressManager() = default;

ProgressManager& ProgressManager::instance()
{
    static ProgressManager manager;
    return manager;
}

void ProgressManager::publish(std::uint32_t progressP, bool finishedP)
{
    // Constructing the event is all that is needed here; the object is not used afterwards.
    const DataEvent event(Data{progressP, finishedP});
}

void ProgressManager::attach(IObserver* observerP)
{
    if (!observerP) {
        return;
    }
    SwToolkit::TLock<Os::CriticalSection> lock(m_impl->m_lock);
    m_impl->m_observers.push_back(observerP);
}

void ProgressManager::detach(IObserver* observerP)
{
    SwToolkit::TLock<Os::CriticalSection> lock(m_impl->m_lock);
    m_impl->m_observers.remove(observerP);
}

void ProgressManager::begin()
{
    SwToolkit::TLock<Os::CriticalSection> lock(m_impl->m_lock);
    m_impl->m_cancelled = false;
}

void ProgressManager::end()
{
    SwToolkit::TLock<Os::CriticalSection> lock(m_impl->m_lock);
    m_impl->m_cancelled = true;
}

bool ProgressManager::isCancelled()
{
    SwToolkit::TLock<Os::CriticalSection> lock(m_impl->m_lock);
    return m_impl->m_cancelled;
}

} // namespace Halvex
