#pragma once

#include "os/TThreadAbs.h"
#include "toolkit/FunctorAbs.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Halvex::Os {

// Calls a callback one period after start and then one period after the end of each call. A stop
// ends the current sleep at once, so an owner joins it without waiting out the period. While paused,
// a due callback waits until the timer is resumed (or stopped); the pause never freezes the thread in
// the middle of anything.
class TTimerThread : public TThreadAbs
{
public:
    // The callback is not owned: the owner keeps it alive as long as the timer.
    TTimerThread(SwToolkit::FunctorAbs* callbackP, std::uint32_t periodMsP, int priorityP = 0,
                 unsigned stackSizeP = 0);
    ~TTimerThread() override;

    // Pauses nest: each pause() needs its resume(); a resume() without a pause does nothing.
    void pause();
    void resume();

protected:
    void run() override;
    void onStopRequest() override;

private:
    SwToolkit::FunctorAbs* m_callback;
    const std::uint32_t m_period;
    std::mutex m_lock;
    std::condition_variable m_changed;
    unsigned m_pauses = 0;
};

using TimerThread = TTimerThread;

} // namespace Halvex::Os
