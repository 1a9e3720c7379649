#pragma once

#include "divecomputer/ProgressManager.h"
#include "os/FunctorThread.h"

#include <functional>

namespace Halvex {

// The worker that runs long device jobs (reading a dive log) away from the caller's thread. Around
// each job it registers the caller's progress observer and clears the stop request; afterwards it
// sets the stop request, so that late progress is not forwarded, and unregisters the observer.
class LoadingManager
{
public:
    static LoadingManager& instance();

    // Queues the job; false once the worker is stopping. The observer (none when null) must live
    // until the job ran.
    bool post(std::function<void()> jobP, ProgressManager::IObserver* observerP);

    LoadingManager(const LoadingManager&) = delete;
    LoadingManager& operator=(const LoadingManager&) = delete;

private:
    class Job;

    LoadingManager();
    // Waits for the running and queued jobs, unless called on the worker itself.
    ~LoadingManager();

    static void run(const std::function<void()>& jobP, ProgressManager::IObserver* observerP);

    Os::FunctorThread<20> m_thread;
};

} // namespace Halvex
