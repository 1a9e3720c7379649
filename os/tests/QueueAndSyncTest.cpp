/*
 * Checks the queue, the semaphore, the event, the waitable timer and the locked wrapper against
 * real threads and the steady clock. Timed cases take a start time before the call and compare it
 * through one elapsed-time helper: a wait that must last gets an exact lower bound, one that must
 * not gets a loose upper bound. Threaded cases join their threads before reading what those wrote,
 * so the results need no lock of their own.
 */
#include "os/Queue.h"
#include "os/TEvent.h"
#include "os/TSemaphore.h"
#include "os/TSynchronized.h"
#include "os/TWaitableTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <numeric>
#include <thread>
#include <vector>

using namespace Halvex::Os;

namespace {

using Clock = std::chrono::steady_clock;

std::chrono::milliseconds elapsedSince(Clock::time_point startP)
{
    // The cast cuts off fractions: 49.9 ms counts as 49, so a lower bound of 50 passes only after
    // 50 whole milliseconds.
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - startP);
}

std::vector<unsigned char> bytes(unsigned countP)
{
    // Values start at 1, so none of the few bytes used here equals the zeros an output buffer is
    // filled with, and an element that was never copied shows up.
    std::vector<unsigned char> values(countP);
    std::iota(values.begin(), values.end(), static_cast<unsigned char>(1));
    return values;
}

} // namespace

TEST(QueueTest, TimedReadTakesWhatArrivesWithinOneOverallTimeOut)
{
    struct Case
    {
        unsigned queued;
        std::uint32_t timeoutMs;
        unsigned expected;
        bool waitsFullTimeOut;
    };
    // Every case asks for 10 elements. With 4 queued and 100 ms, the read must last the full time
    // and still hand over the 4.
    const Case cases[] = {
        {4, 100, 4, true},    // too few: waits out the time-out for the rest
        {10, 100, 10, false}, // enough: returns at once
        {4, 0, 4, false},     // no time-out: takes what is there
        {0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.queued << " queued, time-out " << c.timeoutMs);
        Queue<unsigned char> queue;
        const auto values = bytes(c.queued);
        queue.push(values.data(), c.queued);
        EXPECT_EQ(queue.size(), c.queued);

        std::array<unsigned char, 10> out{};
        const auto start = Clock::now();
        ASSERT_EQ(queue.read_front(out.data(), 10, c.timeoutMs), c.expected);
        const auto took = elapsedSince(start);
        if (c.waitsFullTimeOut) {
            EXPECT_GE(took.count(), c.timeoutMs);
        } else {
            // One second is far above the 100 ms time-out, so a slow machine does not fail the
            // case.
            EXPECT_LT(took.count(), 1000);
        }
        EXPECT_TRUE(std::equal(values.begin(), values.end(), out.begin()));
        EXPECT_EQ(queue.size(), 0u);
    }
}

TEST(QueueTest, ClearEmptiesTheQueueAndItsSignals)
{
    Queue<unsigned char> queue;
    const auto values = bytes(5);
    queue.push(values.data(), 5);
    queue.clear();
    EXPECT_EQ(queue.size(), 0u);

    unsigned char out = 0;
    const auto start = Clock::now();
    // A signal left over from the five cleared elements could end this wait early, so both the
    // count of 0 and the full 50 ms matter.
    EXPECT_EQ(queue.read_front(&out, 1, 50), 0u);
    EXPECT_GE(elapsedSince(start).count(), 50);

    queue.push(values.data(), 1);
    EXPECT_EQ(queue.read_front(&out, 1, 0), 1u);
    EXPECT_EQ(out, 1);
}

TEST(QueueTest, AReaderGetsEveryValueOfAWriterInOrder)
{
    Queue<unsigned char> queue;
    constexpr unsigned total = 20000;
    std::thread writer([&] {
        std::vector<unsigned char> chunk(100);
        for (unsigned sent = 0; sent < total; sent += chunk.size()) {
            for (unsigned i = 0; i < chunk.size(); ++i) {
                // The pattern repeats every 251 values, which fits neither the chunks of 100 nor
                // the reads of 64. Value 251 of the stream, sent as element 51 of the third chunk,
                // is 0 again, and a swapped chunk would not match.
                chunk[i] = static_cast<unsigned char>((sent + i) % 251);
            }
            queue.push(chunk.data(), static_cast<unsigned>(chunk.size()));
        }
    });
    std::vector<unsigned char> received(total);
    unsigned got = 0;
    while (got < total) {
        // The request is capped by the room left in the buffer: after 312 full reads 19968 values
        // are in, so the last one asks for 32 instead of 64.
        const unsigned n = queue.read_front(received.data() + got, std::min(64u, total - got), 10000);
        ASSERT_GT(n, 0u) << "nothing arrived within the time-out";
        got += n;
    }
    writer.join();
    for (unsigned i = 0; i < total; ++i) {
        ASSERT_EQ(received[i], i % 251) << "at " << i;
    }
}

TEST(SemaphoreTest, CountsReleasesAndRefusesToPassItsMaximum)
{
    Semaphore semaphore;
    EXPECT_FALSE(semaphore.wait(0));
    EXPECT_TRUE(semaphore.release(2));
    EXPECT_TRUE(semaphore.wait(0));
    EXPECT_TRUE(semaphore.wait(0));
    EXPECT_FALSE(semaphore.wait(10));

    // The two waits above brought the count back to 0, so the maximum just fits and one more unit
    // must be refused.
    EXPECT_TRUE(semaphore.release(Semaphore::MAXIMUM_COUNT));
    EXPECT_FALSE(semaphore.release(1));
}

TEST(SemaphoreTest, SignallerReleasesWhatWasCountedWhenTheScopeIsLeft)
{
    Semaphore semaphore;
    try {
        unsigned pushed = 0;
        // Built while the counter is still 0, yet expected to release 3, so it has to look at the
        // counter when the scope is left. Declared after the counter, it is destroyed before it,
        // during the unwinding that precedes the handler.
        Semaphore::Signaller signaller(semaphore, pushed);
        for (; pushed < 10; ++pushed) {
            if (pushed == 3) {
                throw 1;
            }
        }
    } catch (int) {
    }
    int units = 0;
    while (semaphore.wait(0)) {
        ++units;
    }
    EXPECT_EQ(units, 3);
}

TEST(EventTest, ManualResetEventReleasesEveryWaiterUntilReset)
{
    Event event;
    EXPECT_FALSE(event.wait(10));
    std::vector<std::thread> waiters;
    std::array<bool, 3> woke{};
    for (bool& w : woke) {
        waiters.emplace_back([&event, &w] { w = event.wait(10000); });
    }
    // A waiter may reach its wait before or after this call. The event stays set, so both get
    // through; the reset has to come after the joins, or a late waiter would block.
    event.set();
    for (auto& t : waiters) {
        t.join();
    }
    EXPECT_EQ(woke, (std::array<bool, 3>{true, true, true}));
    EXPECT_TRUE(event.wait(0));
    event.reset();
    EXPECT_FALSE(event.wait(0));
    EXPECT_TRUE(Event(true).wait(0));
}

TEST(WaitableTimerTest, FiresOnceAfterTheRelativeDueTime)
{
    // 200000 units of 100 ns are 20 ms. The clock is read before the timer is armed, so the
    // measured time cannot fall short of the due time.
    for (const std::int64_t due : {-200000LL, 200000LL}) { // 20 ms, with either sign
        TWaitableTimer timer;
        const auto start = Clock::now();
        timer.set(due);
        timer.wait();
        EXPECT_GE(elapsedSince(start).count(), 20);
    }
    TWaitableTimer timer;
    std::thread arming([&] { timer.set(-10000); });
    timer.wait(); // not armed yet when the wait begins, or already: both fire
    arming.join();
}

TEST(SynchronizedTest, LocksSerialiseEveryAccessAndNest)
{
    TSynchronized<std::vector<int>> values(std::vector<int>{});
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) {
                // An unguarded push_back from four threads could lose elements or corrupt the
                // vector; the exact total of 4 times 1000 at the end depends on this lock.
                TSynchronized<std::vector<int>>::Lock lock(values);
                lock->push_back(i);
                TSynchronized<std::vector<int>>::Lock again(&values); // critical sections are recursive
                (*again).back() += 0;
            }
        });
    }
    for (auto& t : writers) {
        t.join();
    }
    TSynchronized<std::vector<int>>::Lock lock(values);
    EXPECT_EQ(lock.get().size(), 4000u);
}
