/*
 * Runs device jobs one after another on a worker thread. post wraps a job and its observer in a
 * functor for the thread's queue, and on the worker that functor calls run, which brackets the job
 * with calls to the progress singleton. An exception from a job passes on to the thread after the
 * same cleanup.
 */
#include "divecomputer/LoadingManager.h"

namespace Halvex {

class LoadingManager::Job : public SwToolkit::FunctorAbs
{
public:
    Job(std::function<void()> jobP, ProgressManager::IObserver* observerP)
        : m_job(std::move(jobP)), m_observer(observerP)
    {}

    void operator()() override { LoadingManager::run(m_job, m_observer); }

private:
    std::function<void()> m_job;
    ProgressManager::IObserver* m_observer;
};

LoadingManager& LoadingManager::instance()
{
    static LoadingManager manager;
    return manager;
}

LoadingManager::LoadingManager()
{
    ProgressManager::instance(); // built first, so that it is still there while this one winds down
    m_thread.start();
}

LoadingManager::~LoadingManager()
{
    m_thread.join();
}

bool LoadingManager::post(std::function<void()> jobP, ProgressManager::IObserver* observerP)
{
    if (m_thread.isStopRequested()) {
        return false;
    }
    return m_thread.getQueue().push(Os::QueueNode{new Job(std::move(jobP), observerP), true});
}

void LoadingManager::run(const std::function<void()>& jobP, ProgressManager::IObserver* observerP)
{
    ProgressManager& progress = ProgressManager::instance();
    progress.attach(observerP);
    progress.begin();
    try {
        jobP();
    } catch (...) {
        // A throwing job skips the lines after the try block, so the cleanup is repeated here;
        // without it the observer would stay registered after its caller has given it up.
        progress.end();
        progress.detach(observerP);
        throw;
    }
    progress.end();
    progress.detach(observerP);
}

} // namespace Halvex
