#pragma once

namespace Halvex::SwToolkit {

// A one-argument function object: validators (bool from text) and formatters (text from a number).
// Held through non-owning pointers, never deleted through this interface.
template <class R, class A>
class IFunction1
{
public:
    virtual R operator()(A argP) = 0;

protected:
    ~IFunction1() = default;
};

} // namespace Halvex::SwToolkit
