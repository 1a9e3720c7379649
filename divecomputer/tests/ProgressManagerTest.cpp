/*
 * These tests drive the process-wide ProgressManager through recorders that log each event as
 * progress * 10 + finished. The first test works on one thread, the second posts a job to
 * LoadingManager and stops it from the test thread. Both share the singleton's stop state, so each
 * calls begin() before it relies on progress being forwarded.
 */
#include "divecomputer/ProgressManager.h"
#include "ProgressRecorder.h"
#include "divecomputer/LoadingManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

using namespace Halvex;

TEST(ProgressManagerTest, ForwardsWhileNoStopIsRequested)
{
    ProgressManager& manager = ProgressManager::instance();
    TestSupport::ProgressRecorder twice;
    manager.begin();
    ProgressManager::publish(1, false);
    EXPECT_TRUE(twice.events().empty()) << "not attached";

    manager.attach(&twice);
    // Attaching the same observer again adds a second entry, so one publish of progress 2 is heard
    // as 20 twice.
    manager.attach(&twice);
    ProgressManager::publish(2, false);
    EXPECT_EQ(twice.events(), (std::vector<unsigned>{20, 20}));

    manager.end();
    EXPECT_TRUE(manager.isCancelled());
    ProgressManager::publish(3, true);
    EXPECT_EQ(twice.events().size(), 2u) << "nothing after the stop request";
    manager.begin();
    ProgressManager::publish(4, true);
    EXPECT_EQ(twice.events().size(), 4u);

    manager.detach(&twice);
    ProgressManager::publish(5, true);
    EXPECT_EQ(twice.events().size(), 4u) << "one detach removes both entries";
}

TEST(ProgressManagerTest, AnotherThreadStopsTheLoadingWorkersJob)
{
    TestSupport::ProgressRecorder observer;
    std::promise<unsigned> done;
    constexpr unsigned LIMIT = 100000;
    const auto job = [&] {
        unsigned read = 0;
        // The job polls the stop state itself; end() does not interrupt it, and LIMIT bounds the
        // loop if no stop arrives.
        while (read < LIMIT && !ProgressManager::instance().isCancelled()) {
            ProgressManager::publish(++read, false);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        done.set_value(read);
    };
    ASSERT_TRUE(LoadingManager::instance().post(job, &observer));
    ASSERT_TRUE(observer.waitFor(1));
    ProgressManager::instance().end();
    auto result = done.get_future();
    ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_LT(result.get(), LIMIT) << "the job saw the stop request";
    const std::size_t heard = observer.events().size();

    // The worker detaches the observer after the job: a later read's progress does not reach it.
    std::promise<void> second;
    // This empty job serves as a fence: once it runs, the worker is past the first job and its
    // detach.
    ASSERT_TRUE(LoadingManager::instance().post([&] { second.set_value(); }, nullptr));
    second.get_future().wait();
    // The stop requested above must be cleared first, or the publish would be swallowed and the
    // count would stay equal even with the observer still attached.
    ProgressManager::instance().begin();
    ProgressManager::publish(1, true);
    EXPECT_EQ(observer.events().size(), heard);
}
