#pragma once

#include "toolkit/IEventHandler.h"
#include "toolkit/NoCopy.h"

#include <cstdint>
#include <map>

namespace Halvex::Adapters {

struct EventHandlerKey
{
    const void* sender;
    int kind;

    // By the control's full address, then by kind. The whole pointer is compared: cutting it to 32 bits
    // would let two controls of a 64-bit process share a key.
    bool operator<(const EventHandlerKey& otherP) const
    {
        const auto a = reinterpret_cast<std::uintptr_t>(sender);
        const auto b = reinterpret_cast<std::uintptr_t>(otherP.sender);
        if (a != b) {
            return a < b;
        }
        return static_cast<unsigned int>(kind) < static_cast<unsigned int>(otherP.kind);
    }
};

// Which binding handles which event of which control. Handlers are not owned.
class EventHandlerMap : private SwToolkit::NoCopy, public std::map<EventHandlerKey, IEventHandler*>
{
public:
    using Key = EventHandlerKey;

    // A button click, a dialog's OK, a form closing, a grid row edited.
    static constexpr int COMMAND = 1;
    // A control's value changed or the control was left.
    static constexpr int EDIT = 4;

    EventHandlerMap() = default;
};

} // namespace Halvex::Adapters
