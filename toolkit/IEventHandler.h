#pragma once

#include "toolkit/EventParam.h"

namespace Halvex::Adapters {

// Applies a control event to the model or command behind the control.
class IEventHandler
{
public:
    virtual void handleEvent(const EventParam& paramP) = 0;

protected:
    ~IEventHandler() = default;
};

} // namespace Halvex::Adapters
