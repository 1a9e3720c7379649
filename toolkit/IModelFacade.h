#pragma once

#include "toolkit/IObserver.h"

#include <cstdint>

namespace Halvex::Adapters {

// The base of every facade interface: views attach to learn that the facade changed as a whole.
class IModelFacade
{
public:
    // No observer reads the content; views learn of changes through the facade's models.
    struct Event
    {
        std::uint32_t what;
        std::uint32_t data;
    };
    using Observer = SwToolkit::IObserver<Event>;

    virtual ~IModelFacade() = default;
    virtual void attach(Observer* observerP) = 0;
    virtual void detach(Observer* observerP) = 0;
};

} // namespace Halvex::Adapters
