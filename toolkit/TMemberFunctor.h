#pragma once

#include "toolkit/FunctorAbs.h"

#include <type_traits>

namespace Halvex::SwToolkit {

// Member functors: a target object, one of its methods and copies of its arguments. The result of
// the call is discarded. The target must outlive the functor's run. A1 and A2 are the method's
// parameter types; the functor keeps plain copies even when the method takes references.
template <class C, class R>
class TMemberFunctor0 : public FunctorAbs
{
public:
    using Method = R (C::*)();
    TMemberFunctor0(C& targetP, Method methodP) : m_target(&targetP), m_method(methodP) {}
    void operator()() override { (m_target->*m_method)(); }

private:
    C* m_target;
    Method m_method;
};

template <class C, class R, class A1>
class TMemberFunctor1 : public FunctorAbs
{
public:
    using Method = R (C::*)(A1);
    TMemberFunctor1(C& targetP, Method methodP, const std::remove_cvref_t<A1>& a1P)
        : m_target(&targetP), m_method(methodP), m_a1(a1P)
    {}
    void operator()() override { (m_target->*m_method)(m_a1); }

private:
    C* m_target;
    Method m_method;
    std::remove_cvref_t<A1> m_a1;
};

template <class C, class R, class A1, class A2>
class TMemberFunctor2 : public FunctorAbs
{
public:
    using Method = R (C::*)(A1, A2);
    TMemberFunctor2(C& targetP, Method methodP, const std::remove_cvref_t<A1>& a1P,
                    const std::remove_cvref_t<A2>& a2P)
        : m_target(&targetP), m_method(methodP), m_a1(a1P), m_a2(a2P)
    {}
    void operator()() override { (m_target->*m_method)(m_a1, m_a2); }

private:
    C* m_target;
    Method m_method;
    std::remove_cvref_t<A1> m_a1;
    std::remove_cvref_t<A2> m_a2;
};

template <class C, class R>
TMemberFunctor0<C, R> Functor(C& targetP, R (C::*methodP)())
{
    return TMemberFunctor0<C, R>(targetP, methodP);
}

template <class C, class R, class P1, class A1>
TMemberFunctor1<C, R, P1> Functor(C& targetP, R (C::*methodP)(P1), const A1& a1P)
{
    return TMemberFunctor1<C, R, P1>(targetP, methodP, a1P);
}

template <class C, class R, class P1, class P2, class A1, class A2>
TMemberFunctor2<C, R, P1, P2> Functor(C& targetP, R (C::*methodP)(P1, P2), const A1& a1P, const A2& a2P)
{
    return TMemberFunctor2<C, R, P1, P2>(targetP, methodP, a1P, a2P);
}

} // namespace Halvex::SwToolkit
