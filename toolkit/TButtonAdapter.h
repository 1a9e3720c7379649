#pragma once

#include "toolkit/FunctorAbs.h"
#include "toolkit/IEventHandler.h"

namespace Halvex::Adapters {

// Runs a facade's command for a control's command event (a button click, a grid row edited). The
// command stays the facade's; the control is only named, never read.
template <class C>
class TButtonAdapter : public IEventHandler
{
public:
    TButtonAdapter(C& controlP, SwToolkit::FunctorAbs& commandP) : m_control(&controlP), m_command(&commandP)
    {}
    TButtonAdapter(const TButtonAdapter&) = delete;
    TButtonAdapter& operator=(const TButtonAdapter&) = delete;

    void handleEvent(const EventParam&) override { (*m_command)(); }

    C& getControl() const { return *m_control; }

private:
    C* m_control;
    SwToolkit::FunctorAbs* m_command;
};

} // namespace Halvex::Adapters
