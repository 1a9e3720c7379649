/*
 * Checks which time is shown for a selected second and how many results the workers deliver for
 * it. The observer collects the shown times, and the expected ones come from calling
 * Tissues::calculateAscentTime directly on the same snapshot. Posted results wait in the fake main
 * thread until complete() runs them, so a test can hold a worker at its post and select more
 * seconds meanwhile.
 */
#include "core/simulation/AscTimeCalculator.h"
#include "ContainerFixture.h"
#include "core/simulation/Tissues.h"
#include "toolkit/TMemberObserverProxy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

using namespace Halvex;
using namespace Halvex::Diving;
using namespace Halvex::Diving::Testing;

namespace {

class AscTimeCalculatorTest : public ContainerFixture
{
protected:
    // 40 m for 25 minutes on trimix 21/35 with 50 % as deco gas, which is assumed lost.
    void SetUp() override
    {
        const auto plan = current();
        setGases(*plan, {{21, 35}, {50, 0, Cylinder::DECO}});
        plan->setLostDecoMixtures({1});
        plan->setSamples(level(plan, 40, 1500));
        build();
        complete(1);
        // Attached after the first run was delivered, so that the collected times start with what
        // the test itself selects.
        container->getAscentTime().attach(&observer);
    }
    void TearDown() override { finish(); }

    // Joins the workers: whatever they still post stays queued.
    void finish()
    {
        // A test may have called this already, and TearDown calls it again. The observer is
        // detached while the container still exists.
        if (container) {
            container->getAscentTime().detach(&observer);
            container.reset();
        }
    }

    void select(std::uint32_t secondP) { container->getSelectedSecond().setValue(secondP); }

    std::int32_t timeToSurface(std::uint32_t secondP, bool lostP)
    {
        std::vector<const PlannerMixture*> deco;
        std::vector<const PlannerMixture*> withoutLost;
        // Both lists are filled by one call, and the flag then picks which of them the ascent may
        // use.
        container->getDecoMixtures(&deco, &withoutLost);
        return Tissues::calculateAscentTime(SimulationSettings::read(s.settings),
                                            container->getTrimixData(secondP), lostP ? withoutLost : deco);
    }

    // Seconds in decompression: the end of the bottom time and, later, on the way up.
    std::vector<std::uint32_t> decoSeconds()
    {
        std::vector<std::uint32_t> seconds;
        // Starts 10 seconds before the planned time and strides by 97: a planned time of 1500
        // gives 1490, 1587, 1684 and so on. The subtraction is unsigned, so the planned time must
        // be at least 10.
        for (std::uint32_t s = container->getPlannedTime() - 10; s < container->getDiveTime(); s += 97) {
            // A negative no-decompression time marks a second in decompression.
            if (container->getNoDecoTime(s) < 0) {
                seconds.push_back(s);
            }
        }
        return seconds;
    }

    void ascentTimeChanged(const ModelToolkit::IValueModel<std::int32_t>::Event&)
    {
        shown.push_back(container->getAscentTime().getValue());
    }

    std::vector<std::int32_t> shown;
    SwToolkit::TMemberObserverProxy<AscTimeCalculatorTest,
                                    const ModelToolkit::IValueModel<std::int32_t>::Event&>
        observer{*this, &AscTimeCalculatorTest::ascentTimeChanged};
};

TEST_F(AscTimeCalculatorTest, OutsideDecompressionTheNoDecompressionTimeIsShownAtOnce)
{
    ASSERT_GE(container->getNoDecoTime(300), 0);
    select(300);
    EXPECT_EQ(container->getAscentTime().getValue(), container->getNoDecoTime(300));
    EXPECT_TRUE(container->getIsNoDecoTime().getValue());
    // Nothing new to compute: a new run, or the same second again.
    container->simulate(false);
    // Takes the completion of the simulation itself, so that anything still pending later would
    // come from an ascent computation.
    complete(1);
    select(300);
    // With the workers joined nothing more can be posted, which makes the count of zero
    // conclusive.
    finish();
    EXPECT_EQ(mainThread.pendingCount(), 0u);
}

TEST_F(AscTimeCalculatorTest, SelectionsDuringAComputationCollapseIntoOneOnTheLatest)
{
    const std::vector<std::uint32_t> seconds = decoSeconds();
    ASSERT_GE(seconds.size(), 10u);
    const std::uint32_t first = seconds.front();
    const std::uint32_t last = seconds[9];
    // If the two times were equal, the result could not tell which second was computed.
    ASSERT_NE(timeToSurface(first, false), timeToSurface(last, false));

    std::optional<TestSupport::FakeMainThread::Hold> hold(mainThread);
    select(first);
    ASSERT_TRUE(mainThread.waitForHeld(1)); // computed, and its worker busy posting
    for (std::size_t i = 1; i < 10; ++i) {
        select(seconds[i]);
    }
    hold.reset();
    // Ten selections give two completions, one for the first second and one for the tenth; the
    // eight between them are never computed.
    complete(2);
    EXPECT_EQ(shown, (std::vector<std::int32_t>{timeToSurface(first, false), timeToSurface(last, false)}));
    EXPECT_FALSE(container->getIsNoDecoTime().getValue());
}

TEST_F(AscTimeCalculatorTest, ANoDecompressionSecondSelectedBeforeAQueuedComputationStartsCancelsIt)
{
    const std::vector<std::uint32_t> seconds = decoSeconds();
    ASSERT_GE(seconds.size(), 3u);
    std::optional<TestSupport::FakeMainThread::Hold> hold(mainThread);
    select(seconds[0]);
    ASSERT_TRUE(mainThread.waitForHeld(1));
    select(seconds[1]); // queued behind the held computation
    select(300);
    // The held result has not been delivered yet, so the one entry is the time shown directly by
    // the selection.
    EXPECT_EQ(shown, (std::vector<std::int32_t>{container->getNoDecoTime(300)}));
    EXPECT_TRUE(container->getIsNoDecoTime().getValue());

    // The running computation still delivers its older time; the queued one finds nothing to do.
    hold.reset();
    complete(1);
    EXPECT_EQ(shown.back(), timeToSurface(seconds[0], false));
    // Past the pause the queued computation has run: no second result comes.
    EXPECT_FALSE(mainThread.waitForPosted(1, std::chrono::milliseconds(3 * AscTimeCalculator::PAUSE_MS)));
    // A further selection must still be computed, so the cancelling may not outlast the queued
    // computation.
    select(seconds[2]);
    complete(1);
    EXPECT_EQ(shown.back(), timeToSurface(seconds[2], false));
}

TEST_F(AscTimeCalculatorTest, TheLostGasesAreLeftOutWhileTheirAscentIsShown)
{
    const std::uint32_t second = container->getPlannedTime() - 1;
    ASSERT_LT(container->getNoDecoTime(second), 0);
    const std::int32_t withDeco = timeToSurface(second, false);
    const std::int32_t withoutLost = timeToSurface(second, true);
    // The longer ascent without the lost gas lets the checks below tell the two gas lists apart.
    ASSERT_GT(withoutLost, withDeco);

    select(second);
    complete(1);
    EXPECT_EQ(container->getAscentTime().getValue(), withDeco);
    container->getLostDecoShown().setValue(true);
    select(second - 1);
    // Setting the switch and selecting another second are expected to give one completion
    // together.
    complete(1);
    EXPECT_EQ(container->getAscentTime().getValue(), timeToSurface(second - 1, true));
    EXPECT_GT(container->getAscentTime().getValue(), timeToSurface(second - 1, false));
}

} // namespace
