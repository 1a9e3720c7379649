#pragma once

#include "toolkit/IObserver.h"

namespace Halvex::SwToolkit {

// One method of an object bound as an observer of one source (a publisher, a model, a facade: anything
// with attach and detach of IObserver<E>*). It attaches when it is built and detaches when it goes, so
// an owner that declares its subscriptions after the models they touch never leaves an observer behind.
// The source must outlive the subscription.
template <class C, class E>
class TSubscription : public IObserver<E>
{
public:
    using Method = void (C::*)(E);

    template <class S>
    TSubscription(S& sourceP, C& targetP, Method methodP)
        : m_target(&targetP), m_method(methodP), m_source(&sourceP), m_detach(&detachFrom<S>)
    {
        sourceP.attach(this);
    }
    ~TSubscription() { m_detach(m_source, this); }

    TSubscription(const TSubscription&) = delete;
    TSubscription& operator=(const TSubscription&) = delete;

    void notify(E eventP) override { (m_target->*m_method)(eventP); }

private:
    template <class S>
    static void detachFrom(void* sourceP, IObserver<E>* observerP)
    {
        static_cast<S*>(sourceP)->detach(observerP);
    }

    C* m_target;
    Method m_method;
    void* m_source;
    void (*m_detach)(void*, IObserver<E>*);
};

} // namespace Halvex::SwToolkit
