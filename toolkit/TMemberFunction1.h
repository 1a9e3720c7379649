/*
 * Wraps an object and one of its one-argument methods as an IFunction1; the object is not owned
 * and must outlive the calls.
 */
#pragma once

#include "toolkit/IFunction1.h"

namespace Halvex::SwToolkit {

template <class C, class R, class A>
class TMemberFunction1 : public IFunction1<R, A>
{
public:
    using Method = R (C::*)(A);

    TMemberFunction1(C& targetP, Method methodP) : m_target(&targetP), m_method(methodP) {}

    R operator()(A argP) override { return (m_target->*m_method)(argP); }

private:
    C* m_target;
    Method m_method;
};

} // namespace Halvex::SwToolkit
