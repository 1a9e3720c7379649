#pragma once

#include "os/TEvent.h"

namespace Halvex::Communication {

// How a thread that is asked to stop cuts short the waits of the link it talks over. A job that may be
// given up names its stop event for the length of its work; a channel built meanwhile on that thread
// keeps the event and, once it is set, fails every request at once instead of waiting out a computer
// that may never answer.
class StopSignal
{
public:
    // The event named on this thread, or null.
    static Os::Event* current();
    // Whether the event named on this thread is set.
    static bool isSet();

    // Names the event on the constructing thread until it goes.
    class Scope
    {
    public:
        explicit Scope(Os::Event& stopP);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Os::Event* m_previous;
    };
};

} // namespace Halvex::Communication
