#pragma once

#include "divecomputer/ProgressManager.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace Halvex::TestSupport {

// Writes down the progress events it hears as progress * 10 + finished, from any thread; it can
// request the stop once it heard a number of events.
class ProgressRecorder : public ProgressManager::IObserver
{
public:
    void notify(ProgressManager::Data dataP) override
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(dataP.progress * 10 + (dataP.finished ? 1 : 0));
        if (m_stopAfter != 0 && m_events.size() == m_stopAfter) {
            ProgressManager::instance().end();
        }
        m_changed.notify_all();
    }

    std::vector<unsigned> events() const
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

    void stopAfter(std::size_t countP)
    {
        std::lock_guard lock(m_mutex);
        m_stopAfter = countP;
    }

    bool waitFor(std::size_t countP)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_events.size() >= countP; });
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<unsigned> m_events;
    std::size_t m_stopAfter = 0;
};

// A recorder attached for its life, with no stop request pending.
class AttachedProgress : public ProgressRecorder
{
public:
    AttachedProgress()
    {
        ProgressManager::instance().begin();
        ProgressManager::instance().attach(this);
    }
    ~AttachedProgress()
    {
        ProgressManager::instance().detach(this);
        ProgressManager::instance().begin();
    }
    AttachedProgress(const AttachedProgress&) = delete;
    AttachedProgress& operator=(const AttachedProgress&) = delete;
};

} // namespace Halvex::TestSupport
