#include "os/TThreadAbs.h"

#include <system_error>

namespace Halvex::Os {

TThreadAbs::TThreadAbs(int /*priorityP*/, unsigned /*stackSizeP*/)
{
    try {
        m_thread = std::thread(&TThreadAbs::threadEntry, this);
        m_id = m_thread.get_id();
        m_created = true;
    } catch (const std::system_error&) {
        // No thread: join() reports false at once, which the owner's VERIFY logs.
    }
}

TThreadAbs::~TThreadAbs()
{
    // The derived part is gone, so onStopRequest() can no longer be reached; the derived classes
    // join in their own destructors.
    m_stop = true;
    if (!m_thread.joinable()) {
        return;
    }
    if (std::this_thread::get_id() == m_id) {
        m_thread.detach();
        return;
    }
    openGate(Gate::Abandoned);
    m_thread.join();
}

bool TThreadAbs::start()
{
    std::lock_guard lock(m_gateMutex);
    if (!m_created || m_gate != Gate::Closed) {
        return false;
    }
    m_gate = Gate::Open;
    m_gateChanged.notify_all();
    return true;
}

void TThreadAbs::stop()
{
    if (!m_stop.exchange(true)) {
        onStopRequest();
    }
}

bool TThreadAbs::join()
{
    // Read before the stop request, which may let the thread end at once.
    const bool finished = m_finished.load();
    stop();
    if (std::this_thread::get_id() == m_id) {
        return false;
    }
    std::lock_guard lock(m_joinMutex);
    if (!m_thread.joinable()) {
        return false;
    }
    openGate(Gate::Open);
    m_thread.join();
    return !finished;
}

void TThreadAbs::openGate(Gate gateP)
{
    std::lock_guard lock(m_gateMutex);
    if (m_gate == Gate::Closed) {
        m_gate = gateP;
        m_gateChanged.notify_all();
    }
}

void TThreadAbs::threadEntry()
{
    {
        std::unique_lock lock(m_gateMutex);
        m_gateChanged.wait(lock, [this] { return m_gate != Gate::Closed; });
        if (m_gate == Gate::Abandoned) {
            m_finished = true;
            return;
        }
    }
    run();
    m_finished = true;
}

} // namespace Halvex::Os
