#pragma once

#include "toolkit/IObserver.h"

#include <algorithm>
#include <list>

namespace Halvex::SwToolkit {

// Synchronous publish-subscribe. attach() puts an observer at the front, so the observer attached
// last hears an event first. A publisher is itself an observer of its event type and relays.
//
// Observers may attach or detach (themselves or others) while a notification runs: a detached
// entry is only blanked during a pass and swept when the outermost pass ends, so the pass never
// walks a freed node; an entry attached during a pass sits in front of it and hears the next event.
template <class E>
class TPublisher : public IObserver<E>
{
public:
    TPublisher() = default;
    TPublisher(const TPublisher&) = delete;
    TPublisher& operator=(const TPublisher&) = delete;
    virtual ~TPublisher() = default;

    void attach(IObserver<E>* observerP) { m_observers.push_front(observerP); }

    void detach(IObserver<E>* observerP)
    {
        if (m_passes > 0) {
            std::replace(m_observers.begin(), m_observers.end(), observerP,
                         static_cast<IObserver<E>*>(nullptr));
            m_swept = false;
        } else {
            m_observers.remove(observerP);
        }
    }

    void notify(E eventP) override
    {
        PassGuard guard(*this);
        for (auto it = m_observers.begin(); it != m_observers.end(); ++it) {
            if (IObserver<E>* observer = *it) {
                observer->notify(eventP);
            }
        }
    }

    bool empty() const
    {
        return std::none_of(m_observers.begin(), m_observers.end(), [](auto* o) { return o != nullptr; });
    }

private:
    // Counts nested passes and sweeps blanked entries once the last one ends, also when an
    // observer throws.
    class PassGuard
    {
    public:
        explicit PassGuard(TPublisher& publisherP) : m_publisher(publisherP) { ++m_publisher.m_passes; }
        ~PassGuard()
        {
            if (--m_publisher.m_passes == 0 && !m_publisher.m_swept) {
                m_publisher.m_observers.remove(nullptr);
                m_publisher.m_swept = true;
            }
        }
        PassGuard(const PassGuard&) = delete;
        PassGuard& operator=(const PassGuard&) = delete;

    private:
        TPublisher& m_publisher;
    };

    std::list<IObserver<E>*> m_observers;
    int m_passes = 0;
    bool m_swept = true;
};

} // namespace Halvex::SwToolkit
