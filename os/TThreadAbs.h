#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Halvex::Os {

// Base of every worker thread. The thread is created suspended: run() begins only after start().
// stop() sets the stop flag once and tells the derived class (onStopRequest), which wakes its loop;
// join() stops and waits for run() to return. Owners join before they destroy the object; each
// derived class also joins in its own destructor, since by the time this base is destroyed its
// onStopRequest() can no longer wake the loop (a thread that never started then ends without run()).
class TThreadAbs
{
public:
    // Priorities are the Win32 values the callers know (0 normal, 1 above normal, 15 time
    // critical). Linux lets only privileged processes raise a thread's priority, so every thread
    // runs at the default priority and with the default stack size.
    explicit TThreadAbs(int priorityP = 0, unsigned stackSizeP = 0);
    virtual ~TThreadAbs();

    TThreadAbs(const TThreadAbs&) = delete;
    TThreadAbs& operator=(const TThreadAbs&) = delete;

    // Lets the suspended thread run; false when it was started before (or could not be created).
    bool start();

    // Sets the stop flag and calls onStopRequest(), the first time only.
    void stop();

    // Stops the thread and waits for run() to return. False without waiting when there is no
    // thread, when run() has already returned, or when called on the thread itself. A thread that
    // was never started is let run, so that it sees the stop flag and ends.
    bool join();

    bool isStopRequested() const { return m_stop.load(); }

protected:
    virtual void run() = 0;
    virtual void onStopRequest() {}

private:
    enum class Gate
    {
        Closed,
        Open,
        Abandoned
    };

    void threadEntry();
    void openGate(Gate gateP);

    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};
    bool m_created = false;
    std::mutex m_gateMutex;
    std::condition_variable m_gateChanged;
    Gate m_gate = Gate::Closed;
    std::mutex m_joinMutex;
    std::thread::id m_id;
    std::thread m_thread;
};

} // namespace Halvex::Os
