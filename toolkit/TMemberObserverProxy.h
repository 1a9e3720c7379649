#pragma once

#include "toolkit/IObserver.h"

namespace Halvex::SwToolkit {

// Binds one method of an object as an observer; an object observing several event types holds one
// proxy per type.
template <class C, class E>
class TMemberObserverProxy : public IObserver<E>
{
public:
    using Method = void (C::*)(E);

    TMemberObserverProxy(C& targetP, Method methodP) : m_target(&targetP), m_method(methodP) {}
    TMemberObserverProxy(const TMemberObserverProxy&) = delete;
    TMemberObserverProxy& operator=(const TMemberObserverProxy&) = delete;

    void notify(E eventP) override { (m_target->*m_method)(eventP); }

private:
    C* m_target;
    Method m_method;
};

} // namespace Halvex::SwToolkit
