#include "os/FunctorThread.h"
#include "os/TEvent.h"
#include "os/TTimerThread.h"
#include "testsupport/ErrorLogCapture.h"
#include "toolkit/ErrorLog.h"
#include "toolkit/TMemberFunctor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Halvex;
using namespace Halvex::Os;
using Halvex::TestSupport::ErrorLogCapture;

namespace {

// Counts its runs and deletions; may run an action of the test.
struct Probe
{
    std::atomic<int> runs{0};
    std::atomic<int> deletions{0};
    std::mutex orderLock;
    std::vector<int> order;
};

class ProbeFunctor : public SwToolkit::FunctorAbs
{
public:
    ProbeFunctor(Probe& probeP, int idP, std::function<void()> actionP = {})
        : m_probe(probeP), m_id(idP), m_action(std::move(actionP))
    {}
    ~ProbeFunctor() override { ++m_probe.deletions; }
    void operator()() override
    {
        {
            std::lock_guard lock(m_probe.orderLock);
            m_probe.order.push_back(m_id);
        }
        ++m_probe.runs;
        if (m_action) {
            m_action();
        }
    }

private:
    Probe& m_probe;
    int m_id;
    std::function<void()> m_action;
};

void pushOwned(FunctorThread<4>& threadP, SwToolkit::FunctorAbs* functorP)
{
    threadP.getQueue().push(QueueNode{functorP, true});
}

// A thread of its own kind, to see what the base class does with run().
class CountingThread : public TThreadAbs
{
public:
    CountingThread(std::atomic<int>& runsP, bool joinWhenDestroyedP)
        : m_runs(runsP), m_join(joinWhenDestroyedP)
    {}
    ~CountingThread() override
    {
        if (m_join) {
            join();
        }
    }

protected:
    void run() override { ++m_runs; }

private:
    std::atomic<int>& m_runs;
    bool m_join;
};

struct Target
{
    std::atomic<int> hits{0};
    void hit() { ++hits; }
};

} // namespace

TEST(FunctorThreadTest, RunsEveryFunctorQueuedBeforeTheStopRequestAndDeletesIt)
{
    // Started: the worker is held inside the first functor while three more queue up and the stop
    // is requested. Never started: the three wait in the queue and join lets the thread run.
    for (const bool started : {true, false}) {
        SCOPED_TRACE(started ? "started" : "never started");
        Probe probe;
        Event entered, release;
        FunctorThread<4> worker;
        if (started) {
            pushOwned(worker, new ProbeFunctor(probe, 0, [&] {
                          entered.set();
                          release.wait(10000);
                      }));
            ASSERT_TRUE(worker.start());
            ASSERT_TRUE(entered.wait(10000));
        }
        for (int id = 1; id <= 3; ++id) {
            pushOwned(worker, new ProbeFunctor(probe, id));
        }
        worker.stop();
        release.set();
        worker.join(); // true or false: the worker may have ended already
        const std::vector<int> expected = started ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{1, 2, 3};
        EXPECT_EQ(probe.order, expected);
        EXPECT_EQ(probe.deletions, static_cast<int>(expected.size()));
        EXPECT_TRUE(worker.getQueue().empty());
    }
}

TEST(FunctorThreadTest, AThrowingFunctorIsDeletedAndTheWorkerGoesOn)
{
    Probe probe;
    FunctorThread<4> worker;
    pushOwned(worker, new ProbeFunctor(probe, 1, [] { throw std::runtime_error("job failed"); }));
    pushOwned(worker, new ProbeFunctor(probe, 2, [] { throw 42; }));
    pushOwned(worker, new ProbeFunctor(probe, 3));
    ASSERT_TRUE(worker.start());
    EXPECT_TRUE(worker.join());
    EXPECT_EQ(probe.order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe.deletions, 3);
}

TEST(FunctorThreadTest, SendFunctorQueuesUntilTheStopRequestAndThenRefusesWithALogLine)
{
    Target target;
    FunctorThread<10> worker;
    ASSERT_TRUE(worker.start());
    EXPECT_TRUE(SEND_FUNCTOR(worker, SwToolkit::Functor(target, &Target::hit)));
    EXPECT_TRUE(worker.join());
    EXPECT_EQ(target.hits, 1);

    int built = 0;
    const auto build = [&] {
        ++built;
        return SwToolkit::Functor(target, &Target::hit);
    };
    EXPECT_FALSE(SEND_FUNCTOR(worker, build()));
    EXPECT_EQ(built, 0);

    ErrorLogCapture log;
    const int line = __LINE__ + 1;
    EXPECT_FALSE(VERIFY(SEND_FUNCTOR(worker, SwToolkit::Functor(target, &Target::hit))));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"VERIFY(SEND_FUNCTOR(worker, SwToolkit::Functor(target, "
                                                    "&Target::hit))) failed: file: ThreadTest.cpp, line: " +
                                                    std::to_string(line)});
    EXPECT_TRUE(worker.getQueue().empty());
}

TEST(FunctorThreadTest, StartAndJoinReportWhatTheyDid)
{
    FunctorThread<4> worker;
    EXPECT_TRUE(worker.start());
    EXPECT_FALSE(worker.start()); // already running
    EXPECT_TRUE(worker.join());
    EXPECT_FALSE(worker.join()); // finished: no second stop functor, no wait
    EXPECT_TRUE(worker.getQueue().empty());
    EXPECT_FALSE(worker.start());
}

TEST(FunctorThreadTest, JoinOnTheWorkerItselfReturnsFalseInsteadOfWaiting)
{
    Probe probe;
    FunctorThread<4> worker;
    std::atomic<int> selfJoin{-1};
    pushOwned(worker, new ProbeFunctor(probe, 1, [&] { selfJoin = worker.join() ? 1 : 0; }));
    ASSERT_TRUE(worker.start());
    worker.join();
    EXPECT_EQ(selfJoin, 0);
}

TEST(FunctorThreadTest, DestroyingThreadsThatWereNeverJoinedEndsThem)
{
    Probe probe;
    {
        FunctorThread<4> neverStarted;
        pushOwned(neverStarted, new ProbeFunctor(probe, 1));
        // A started thread must have entered its loop before its owner lets it go unjoined.
        Event entered;
        FunctorThread<4> running;
        pushOwned(running, new ProbeFunctor(probe, 2, [&] { entered.set(); }));
        ASSERT_TRUE(running.start());
        ASSERT_TRUE(entered.wait(10000));
    }
    EXPECT_EQ(probe.runs, 2);
    EXPECT_EQ(probe.deletions, 2);

    // The base class alone cannot reach run() of a derived part that is gone: it ends the thread
    // without running it.
    std::atomic<int> runs{0};
    std::make_unique<CountingThread>(runs, false).reset();
    EXPECT_EQ(runs, 0);

    CountingThread stopped(runs, true);
    stopped.stop();
    EXPECT_TRUE(stopped.start());
    stopped.join();
    EXPECT_EQ(runs, 1); // run() decides itself what a stop means
}

TEST(TimerThreadTest, JoinedRightAfterStartItEndsWithoutACall)
{
    // Whether the thread sees the stop before or after its first sleep depends on scheduling; either
    // way the callback must not run.
    Probe probe;
    ProbeFunctor callback(probe, 1);
    TimerThread timer(&callback, 100);
    ASSERT_TRUE(timer.start());
    EXPECT_TRUE(timer.join());
    EXPECT_EQ(probe.runs, 0);
}

TEST(TimerThreadTest, JoiningATimerThatNeverStartedReturnsAtOnce)
{
    Probe probe;
    ProbeFunctor callback(probe, 1);
    TimerThread timer(&callback, 60 * 60 * 1000);
    EXPECT_TRUE(timer.join());
    EXPECT_EQ(probe.runs, 0);
}

TEST(TimerThreadTest, JoiningAStartedTimerDoesNotWaitOutItsPeriod)
{
    Probe probe;
    ProbeFunctor callback(probe, 1);
    TimerThread timer(&callback, 60 * 60 * 1000);
    ASSERT_TRUE(timer.start());
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // well inside its first sleep
    EXPECT_TRUE(timer.join());
    EXPECT_EQ(probe.runs, 0);
}

TEST(TimerThreadTest, CallsBackEveryPeriodButNotWhilePaused)
{
    Probe probe;
    Event called;
    ProbeFunctor callback(probe, 1, [&] { called.set(); });
    TimerThread timer(&callback, 5);

    timer.pause();
    timer.pause();
    ASSERT_TRUE(timer.start());
    EXPECT_FALSE(called.wait(100));
    timer.resume();
    EXPECT_FALSE(called.wait(50)); // pauses nest
    timer.resume();
    EXPECT_TRUE(called.wait(10000));

    for (int i = 0; i < 3; ++i) {
        called.reset();
        EXPECT_TRUE(called.wait(10000));
    }
    EXPECT_GE(probe.runs, 4);

    // Paused with a call due: the stop request wakes it, and it ends without the call.
    timer.pause();
    const int before = probe.runs;
    EXPECT_TRUE(timer.join());
    EXPECT_LE(probe.runs, before + 1); // at most the call that was already running
    timer.resume();
    timer.resume(); // a resume without a pause does nothing
}
