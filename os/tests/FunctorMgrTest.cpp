#include "os/FunctorMgr.h"
#include "os/FunctorThread.h"
#include "os/HandOff.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FakeMainThread.h"
#include "toolkit/TMemberFunctor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <regex>
#include <thread>
#include <utility>
#include <vector>

#ifdef FATHOMIX_HAND_OFF_ANNOTATED
extern "C" void AnnotateIgnoreReadsBegin(const char* file, int line);
extern "C" void AnnotateIgnoreReadsEnd(const char* file, int line);
extern "C" void AnnotateIgnoreWritesBegin(const char* file, int line);
extern "C" void AnnotateIgnoreWritesEnd(const char* file, int line);
extern "C" void AnnotateIgnoreSyncBegin(const char* file, int line);
extern "C" void AnnotateIgnoreSyncEnd(const char* file, int line);
#endif

using namespace Halvex;
using namespace Halvex::Os;
using Halvex::TestSupport::ErrorLogCapture;
using Halvex::TestSupport::FakeMainThread;

namespace {

// Records on which thread and in which order its functors run, and how many were deleted.
struct Journal
{
    std::mutex lock;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::atomic<int> deletions{0};
};

class Entry : public SwToolkit::FunctorAbs
{
public:
    Entry(Journal& journalP, int idP) : m_journal(journalP), m_id(idP) {}
    ~Entry() override { ++m_journal.deletions; }
    void operator()() override
    {
        std::lock_guard lock(m_journal.lock);
        m_journal.order.push_back(m_id);
        m_journal.threads.push_back(std::this_thread::get_id());
    }

private:
    Journal& m_journal;
    int m_id;
};

// Posts from a worker thread, as the simulation and the device do.
struct Sender
{
    Journal& journal;
    void postThree()
    {
        for (int id = 1; id <= 3; ++id) {
            FunctorMgr::instance().postAndDelete(new Entry(journal, id));
        }
    }
};

// A main thread whose queue ThreadSanitizer cannot see into, as it cannot see into the window's event
// queue in Qt: its lock and its storage are hidden from the tool.
class UnseenQueue : public IFunctorReceiver
{
public:
    UnseenQueue() { FunctorMgr::instance().setReceiver(*this); }
    ~UnseenQueue()
    {
        FunctorMgr::instance().unregisterReceiver(*this);
        FunctorMgr::instance().reset();
        for (const auto& [flag, functor] : m_pending) {
            if (flag == 1) {
                delete functor;
            }
        }
    }
    UnseenQueue(const UnseenQueue&) = delete;
    UnseenQueue& operator=(const UnseenQueue&) = delete;

    void receive(int deleteFlagP, SwToolkit::FunctorAbs* functorP) override
    {
        const Unseen unseen;
        {
            std::lock_guard lock(m_lock);
            m_pending.emplace_back(deleteFlagP, functorP);
        }
        m_posted.notify_all();
    }

    // Runs the next post on the calling thread; false when none came within ten seconds.
    bool runNext()
    {
        std::pair<int, SwToolkit::FunctorAbs*> next;
        {
            const Unseen unseen;
            std::unique_lock lock(m_lock);
            if (!m_posted.wait_for(lock, std::chrono::seconds(10), [this] { return !m_pending.empty(); })) {
                return false;
            }
            next = m_pending.front();
            m_pending.pop_front();
        }
        FunctorMgr::execute(next.first, next.second);
        return true;
    }

private:
    // Hides from the tool what the calling thread does while it lives.
    class Unseen
    {
    public:
        Unseen()
        {
#ifdef FATHOMIX_HAND_OFF_ANNOTATED
            AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
            AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
            AnnotateIgnoreSyncBegin(__FILE__, __LINE__);
#endif
        }
        ~Unseen()
        {
#ifdef FATHOMIX_HAND_OFF_ANNOTATED
            AnnotateIgnoreSyncEnd(__FILE__, __LINE__);
            AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
            AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
#endif
        }
        Unseen(const Unseen&) = delete;
        Unseen& operator=(const Unseen&) = delete;
    };

    std::mutex m_lock;
    std::condition_variable m_posted;
    std::deque<std::pair<int, SwToolkit::FunctorAbs*>> m_pending;
};

// A worker's result, computed on the worker and taken on the main thread.
class Result : public SwToolkit::FunctorAbs
{
public:
    explicit Result(std::vector<int>& takenP) : m_taken(takenP) {}
    void operator()() override { m_taken = values; }
    std::vector<int> values;

private:
    std::vector<int>& m_taken;
};

// The dispatcher's own lines; their line numbers are its business.
bool matchesVerifyLine(const std::string& lineP, const std::string& expressionP)
{
    return std::regex_match(lineP,
                            std::regex(R"(VERIFY\((.*)\) failed: file: FunctorMgr\.cpp, line: \d+)")) &&
           lineP.substr(7, expressionP.size() + 2) == expressionP + ") ";
}

} // namespace

TEST(FunctorMgrTest, FunctorsOfAWorkerRunOnTheMainThreadInOrderAndAreDeletedOnce)
{
    FakeMainThread mainThread;
    Journal journal;
    Sender sender{journal};
    FunctorThread<4> worker;
    ASSERT_TRUE(worker.start());
    ASSERT_TRUE(SEND_FUNCTOR(worker, SwToolkit::Functor(sender, &Sender::postThree)));

    ASSERT_TRUE(mainThread.waitForPosted(3));
    EXPECT_EQ(journal.deletions, 0);
    EXPECT_EQ(mainThread.runPending(), 3u);
    EXPECT_TRUE(worker.join());

    EXPECT_EQ(journal.order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(journal.threads, std::vector<std::thread::id>(3, std::this_thread::get_id()));
    EXPECT_EQ(journal.deletions, 3);
}

// Whatever way the receiver carries a post to the main thread, what the worker wrote before the post
// is there when it runs. Under ThreadSanitizer the run is reported as a data race unless the
// dispatcher itself tells the tool that the post happens before the run.
TEST(FunctorMgrTest, WhatAWorkerWroteBeforeItsPostIsThereWhenItRuns)
{
    UnseenQueue mainThread;
    std::vector<int> taken;
    std::thread worker([&taken] {
        auto* result = new Result(taken);
        result->values = {18, 45, 21};
        FunctorMgr::instance().postAndDelete(result);
    });
    const bool ran = mainThread.runNext();
    worker.join();
    ASSERT_TRUE(ran);
    EXPECT_EQ(taken, (std::vector<int>{18, 45, 21}));
}

TEST(FunctorMgrTest, PostLeavesTheFunctorToTheSender)
{
    FakeMainThread mainThread;
    Journal journal;
    {
        Entry entry(journal, 7);
        FunctorMgr::instance().post(&entry);
        FunctorMgr::instance().post(&entry);
        EXPECT_EQ(journal.order, std::vector<int>{}); // nothing runs before the main thread gets to it
        EXPECT_EQ(mainThread.runPending(), 2u);
        EXPECT_EQ(journal.deletions, 0);
    }
    EXPECT_EQ(journal.order, (std::vector<int>{7, 7}));
}

TEST(FunctorMgrTest, WithoutAReceiverAPostRunsAtOnceAfterALogLine)
{
    FunctorMgr manager;
    Journal journal;
    ErrorLogCapture log;
    manager.postAndDelete(new Entry(journal, 1));
    EXPECT_EQ(journal.order, std::vector<int>{1});
    EXPECT_EQ(journal.deletions, 1);
    Entry kept(journal, 2);
    manager.post(&kept);
    EXPECT_EQ(journal.order, (std::vector<int>{1, 2}));
    EXPECT_EQ(journal.deletions, 1);

    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_TRUE(matchesVerifyLine(line, "g_receiver != invalid_handle_value")) << line;
    }
}

TEST(FunctorMgrTest, ExecuteRefusesANullFunctorAndAnUnknownFlag)
{
    Journal journal;
    auto* entry = new Entry(journal, 1);
    ErrorLogCapture log;
    FunctorMgr::execute(2, entry);
    FunctorMgr::execute(-1, entry);
    FunctorMgr::execute(1, nullptr);
    EXPECT_EQ(journal.order, std::vector<int>{});
    EXPECT_EQ(journal.deletions, 0);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) {
        EXPECT_TRUE(matchesVerifyLine(line, "functor && (flg == 0 || flg == 1)")) << line;
    }
    FunctorMgr::execute(1, entry);
    EXPECT_EQ(journal.deletions, 1);
}

TEST(FunctorMgrTest, AfterTheReceiverIsGoneFunctorsAreDroppedNotRun)
{
    Journal journal;
    Entry kept(journal, 3);
    ErrorLogCapture log;
    {
        FakeMainThread mainThread;
        FunctorMgr::instance().postAndDelete(new Entry(journal, 1)); // pending when the window goes
        mainThread.unregister();
        FunctorMgr::instance().postAndDelete(new Entry(journal, 2));
        FunctorMgr::instance().post(&kept);
        EXPECT_EQ(mainThread.pendingCount(), 1u);
        EXPECT_EQ(journal.deletions, 1); // the one posted after unregistering
    }
    EXPECT_EQ(journal.deletions, 2);
    EXPECT_EQ(journal.order, std::vector<int>{});
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

TEST(FunctorMgrTest, WorkersPostingWhileTheReceiverGoesLoseNothingAndRunNothingTwice)
{
    Journal journal;
    constexpr int perWorker = 500;
    auto mainThread = std::make_unique<FakeMainThread>();
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&journal] {
            for (int i = 0; i < perWorker; ++i) {
                FunctorMgr::instance().postAndDelete(new Entry(journal, i));
            }
        });
    }
    ASSERT_TRUE(mainThread->waitForPosted(10));
    const std::size_t ran = mainThread->runPending();
    mainThread->unregister();
    for (auto& t : workers) {
        t.join();
    }
    mainThread.reset(); // deletes what was still waiting
    EXPECT_GE(ran, 10u);
    EXPECT_EQ(journal.order.size(), ran);
    EXPECT_EQ(journal.deletions, 4 * perWorker);
}
