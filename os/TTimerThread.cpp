/*
 * Runs a callback periodically on a thread of its own. run() sleeps one period, waits until no
 * pause is outstanding and then makes the call. Both waits use m_lock and m_changed, and a stop
 * request ends either.
 */
#include "os/TTimerThread.h"

#include <chrono>

namespace Halvex::Os {

TTimerThread::TTimerThread(SwToolkit::FunctorAbs* callbackP, std::uint32_t periodMsP, int priorityP,
                           unsigned stackSizeP)
    : TThreadAbs(priorityP, stackSizeP), m_callback(callbackP), m_period(periodMsP)
{}

TTimerThread::~TTimerThread()
{
    // Must happen here, while onStopRequest() still reaches this class and the members run() uses
    // exist.
    join();
}

void TTimerThread::pause()
{
    std::lock_guard lock(m_lock);
    ++m_pauses;
}

void TTimerThread::resume()
{
    {
        std::lock_guard lock(m_lock);
        if (m_pauses == 0) {
            return;
        }
        --m_pauses;
    }
    m_changed.notify_all();
}

void TTimerThread::onStopRequest()
{
    // Taking the lock orders the flag before a paused run() re-checks it.
    {
        std::lock_guard lock(m_lock);
    }
    m_changed.notify_all();
}

void TTimerThread::run()
{
    while (!isStopRequested()) {
        SwToolkit::FunctorAbs* callback = nullptr;
        {
            std::unique_lock lock(m_lock);
            // The predicate tests only the stop flag, so a notify from resume() does not shorten
            // the period.
            if (m_changed.wait_for(lock, std::chrono::milliseconds(m_period),
                                   [this] { return isStopRequested(); })) {
                return;
            }
            m_changed.wait(lock, [this] { return m_pauses == 0 || isStopRequested(); });
            if (isStopRequested()) {
                return;
            }
            callback = m_callback;
        }
        // m_lock is released by now, so the callback may itself call pause() or resume() without
        // deadlock.
        if (callback) {
            (*callback)();
        }
    }
}

} // namespace Halvex::Os
