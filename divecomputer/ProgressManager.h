#pragma once

#include "os/TMutex.h"
#include "toolkit/TValueEvent.h"

#include <cstdint>
#include <memory>

namespace Halvex {

// Broadcasts the progress of long device operations (reading a dive log profile by profile) and
// holds the stop request by which such an operation is ended early from another thread.
class ProgressManager
{
public:
    struct Data
    {
        std::uint32_t progress = 0; // profiles read so far
        bool finished = false;      // the last event of a read
    };
    // Drivers publish their progress through this class-wide event.
    using DataEvent = SwToolkit::TValueEvent<Data, Os::CriticalSection>;

    class IObserver
    {
    public:
        virtual ~IObserver() = default;
        virtual void notify(Data dataP) = 0;
    };

    static ProgressManager& instance();
    static void publish(std::uint32_t progressP, bool finishedP);

    // Observers are not owned; a null one is ignored. One attached twice hears every event twice.
    void attach(IObserver* observerP);
    // Removes every entry of the observer.
    void detach(IObserver* observerP);
    // Clears the stop request.
    void begin();
    // Requests a stop: the running read ends before its next profile, and nothing is forwarded until
    // the next begin.
    void end();
    bool isCancelled();

    ProgressManager(const ProgressManager&) = delete;
    ProgressManager& operator=(const ProgressManager&) = delete;

private:
    class Impl;

    ProgressManager();
    ~ProgressManager();

    std::unique_ptr<Impl> m_impl;
};

} // namespace Halvex
