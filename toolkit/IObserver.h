#pragma once

namespace Halvex::SwToolkit {

// E is the event type as it is passed: records by const reference, small events by value.
// Nothing is ever deleted through an IObserver, hence no virtual destructor.
template <class E>
class IObserver
{
public:
    virtual void notify(E eventP) = 0;

protected:
    ~IObserver() = default;
};

} // namespace Halvex::SwToolkit
