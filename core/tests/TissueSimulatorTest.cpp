#include "core/simulation/TissueSimulator.h"
#include "ContainerFixture.h"
#include "ModelDifference.h"
#include "Schedule.h"
#include "testsupport/ErrorLogCapture.h"
#include "trimix/TrimixRGBM.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Halvex;
using namespace Halvex::Diving;
using namespace Halvex::Diving::Testing;

namespace {

const TestGas AIR{21, 0};
const TestGas EAN50_DECO{50, 0, Cylinder::DECO};

// The state at the end of an earlier dive: 40 minutes at 30 m on air.
TrimixTissueSet earlierDive()
{
    TrimixRGBM rgbm;
    TrimixTissueSet tissues;
    tissues.init(true, 2, 0, &rgbm);
    tissues.step(2400, 30);
    return tissues;
}

class SeriesChainTest : public ContainerFixture, public ::testing::WithParamInterface<bool>
{};

// Three dives an hour apart, simulated in one run; with the parameter, the middle one is a logged dive
// with an actual profile and the tissue state that came with it.
TEST_P(SeriesChainTest, EachDiveStartsFromTheEndOfTheOneBefore)
{
    const bool imported = GetParam();
    const TrimixTissueSet logged = earlierDive();
    std::vector<std::shared_ptr<DivePlan>> plans{current()};
    setGases(*plans[0], {AIR, EAN50_DECO});
    plans.push_back(serie.insertPlan(1, "", 3600));
    plans.push_back(serie.insertPlan(2, "", 3600));
    const std::vector<double> depths{30, 24, 35};
    for (std::size_t i = 0; i < 3; ++i) {
        plans[i]->setSamples(level(plans[i], depths[i], 1500));
    }
    // Lost gases that are no deco gases change nothing.
    plans[2]->setLostDecoMixtures({0});
    if (imported) {
        plans[1]->setSamples({});
        plans[1]->setProfileSamples({{0, 0}, {900, 28}, {1800, 0}});
        plans[1]->getTissueSet() = logged;
    }
    // As stored: without the pending recompute mark.
    const TrimixTissueSet stored1(plans[1]->getTissueSet());

    // The chain, dive by dive, as the simulation of single dives gives it.
    std::vector<TrimixTissueSet> expected(3);
    TrimixTissueSet start;
    double previousMaxDepth = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (imported && i == 1) {
            start = logged;
            previousMaxDepth = 28;
            continue;
        }
        SimulationResult r;
        simulateDive(s.settings, plans[i], plans[i]->getSamples(),
                     {plans[i]->getSurfaceInterval(), previousMaxDepth, start}, r);
        expected[i] = r.getAscentTrimixData(false).back().getTissues();
        start = expected[i];
        previousMaxDepth = depths[i];
    }

    build();
    complete(1); // the series run that follows the current plan's own
    const auto& data = result().getPlanData();
    ASSERT_EQ(data.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(data[i].plan, plans[i]);
        EXPECT_EQ(difference(data[i].tissues, expected[i]), "");
        const TrimixTissueSet& stored = imported && i == 1 ? stored1 : expected[i];
        EXPECT_EQ(difference(plans[i]->getTissueSet(), stored), "");
    }
    EXPECT_FALSE(result().hasLostDecoVariant());
    EXPECT_TRUE(result().getAscentTrimixData(true).empty() ||
                &result().getAscentTrimixData(true) == &result().getAscentTrimixData(false));
}

INSTANTIATE_TEST_SUITE_P(Series, SeriesChainTest, ::testing::Values(false, true),
                         [](const auto& infoP) { return infoP.param ? "LoggedMiddleDive" : "PlannedDives"; });

// 30 m for 25 minutes on air with 50 % for deco; without a level when emptyP.
std::shared_ptr<DivePlan> airDive(std::uint32_t surfaceIntervalP, bool emptyP = false)
{
    auto plan = makePlan({AIR, EAN50_DECO});
    plan->setSurfaceInterval(surfaceIntervalP);
    if (!emptyP) {
        plan->setSamples(level(plan, 30, 1500));
    }
    return plan;
}

std::string lastSchedule(const std::vector<std::shared_ptr<DivePlan>>& plansP, IFathomixSettings& settingsP)
{
    const auto jobs = jobsFor(plansP, settingsP);
    SimulationResult result;
    TissueSimulator::AscentLengths lengths{};
    TissueSimulator::simulateJobs(jobs, result, lengths);
    return describeSchedule(result, jobs.back());
}

// A dive without a level yet, inserted into a series, is time at the surface: the dive after it plans
// as if it followed the dive before directly after both surface intervals, and after an empty first
// dive as a first dive. Planning a repetitive dive as a first one would show far too little deco.
TEST(EmptyDiveTest, CountsAsTimeAtTheSurface)
{
    TestSettings s;
    const std::string repetitive = lastSchedule({airDive(0), airDive(1200)}, s.settings);
    const std::string first = lastSchedule({airDive(0)}, s.settings);
    EXPECT_EQ(repetitive.substr(0, 30), "runtime 3535 s, deco at 487 s,");
    EXPECT_EQ(first.substr(0, 31), "runtime 2096 s, deco at 1152 s,");

    EXPECT_EQ(lastSchedule({airDive(0), airDive(600, true), airDive(600)}, s.settings), repetitive);
    EXPECT_EQ(lastSchedule({airDive(0), airDive(300, true), airDive(300, true), airDive(600)}, s.settings),
              repetitive);
    EXPECT_EQ(lastSchedule({airDive(0, true), airDive(1200)}, s.settings), first);

    // The empty dive's own end state is the one it started from after its surface interval: off-gassed
    // in the fast compartments, still loaded in the slow ones.
    SimulationResult result;
    TissueSimulator::AscentLengths lengths{};
    TissueSimulator::simulateJobs(jobsFor({airDive(0), airDive(600, true), airDive(600)}, s.settings), result,
                                  lengths);
    const TrimixTissueSet& afterFirst = result.getPlanData()[0].tissues;
    const TrimixTissueSet& afterEmpty = result.getPlanData()[1].tissues;
    TrimixRGBM rgbm;
    TrimixTissueSet saturated;
    saturated.init(true, 2, 0, &rgbm);
    EXPECT_LT(afterEmpty.tissuesM[0].nitrogenM.pressureM, afterFirst.tissuesM[0].nitrogenM.pressureM);
    EXPECT_GT(afterEmpty.tissuesM[8].nitrogenM.pressureM, saturated.tissuesM[8].nitrogenM.pressureM * 1.01);
}

class EmptyDiveInSeriesTest : public ContainerFixture
{};

// Simulating only the plan being edited goes back over empty dives before it to the last real one.
TEST_F(EmptyDiveInSeriesTest, TheCurrentPlanAfterAnEmptyDiveIsSimulatedFromTheDiveBeforeIt)
{
    setGases(*current(), {AIR, EAN50_DECO});
    current()->setSamples(level(current(), 30, 1500));
    const auto empty = serie.insertPlan(1, "", 600);
    const auto repeated = serie.insertPlan(2, "", 600);
    setGases(*repeated, {AIR, EAN50_DECO});
    repeated->setSamples(level(repeated, 30, 1200));
    build();
    complete(1); // the series run that follows the current plan's own

    edit(level(repeated, 30, 1500));
    ASSERT_EQ(container->getMode(), DepthSampleContainer::NONE);
    complete(1);
    // The empty dive only hands on its surface time; nothing of it is written back.
    ASSERT_EQ(result().getPlanData().size(), 1u);
    EXPECT_EQ(result().getPlanData()[0].plan, repeated);
    EXPECT_TRUE(empty->getSamples().empty());
    TestSettings fresh;
    EXPECT_EQ(describeSchedule(result(), jobsFor({repeated}, s.settings).back()),
              lastSchedule({airDive(0), airDive(1200)}, fresh.settings));
}

class TissueSimulatorTest : public ContainerFixture
{};

TEST_F(TissueSimulatorTest, AJobCarriesCopiesOfTheGasesAndTheStateOfThePlanBeforeIt)
{
    TestSupport::ErrorLogCapture log;
    const auto previous = current();
    setGases(*previous, {AIR, EAN50_DECO, {80, 0, Cylinder::DECO}});
    previous->setSamples(level(previous, 42, 1500));
    previous->getTissueSet() = earlierDive();
    const auto plan = serie.insertPlan(1, "", 5400);
    plan->setLostDecoMixtures({2});
    const auto other = serie.insertPlan(2, "", 0);

    // A sample on another plan's gas is a fault upstream; it takes the plan's first gas.
    const std::vector<PlanSample> samples{
        {600, 30, gas(plan, 0)}, {900, 20, gas(plan, 1)}, {1000, 20, nullptr}, {1200, 10, gas(other, 1)}};
    TissueSimulator::DataForSimulation job;
    job.set(plan, previous, samples);

    ASSERT_TRUE(job.mixtures);
    const std::vector<PlannerMixture>& copies = *job.mixtures;
    ASSERT_EQ(copies.size(), 8u);
    EXPECT_NE(&copies[0], gas(plan, 0));
    EXPECT_EQ(copies[1].getOxygen(), 50);
    ASSERT_EQ(job.samples.size(), 4u);
    EXPECT_EQ(job.samples[0].mixture, &copies[0]);
    EXPECT_EQ(job.samples[1].mixture, &copies[1]);
    EXPECT_EQ(job.samples[2].mixture, nullptr);
    EXPECT_EQ(job.samples[3].mixture, &copies[0]);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(job.decoMixtures, (std::vector<const PlannerMixture*>{&copies[1], &copies[2]}));
    EXPECT_EQ(job.decoMixturesWithoutLost, (std::vector<const PlannerMixture*>{&copies[1]}));
    EXPECT_EQ(job.surfaceInterval, 5400u);
    EXPECT_EQ(job.previousMaxDepth, 42.0);
    EXPECT_EQ(difference(job.startTissues, previous->getTissueSet()), "");
    EXPECT_FALSE(job.hasProfileSamples);

    // Copies of a job share the gas copies it points at.
    const TissueSimulator::DataForSimulation copy = job;
    EXPECT_EQ(copy.samples[1].mixture, &(*copy.mixtures)[1]);

    // Without a plan before it: a new tissue state and no previous depth.
    TissueSimulator::DataForSimulation first;
    first.set(previous, nullptr, previous->getSamples());
    EXPECT_EQ(first.previousMaxDepth, 0.0);
    EXPECT_EQ(difference(first.startTissues, TrimixTissueSet()), "");

    // A job refilled for another dive, as the simulator refills its jobs edit after edit, keeps
    // nothing of the one before.
    job.set(previous, nullptr, previous->getSamples());
    const std::vector<PlannerMixture>& refilled = *job.mixtures;
    EXPECT_EQ(job.previousMaxDepth, 0.0);
    EXPECT_EQ(difference(job.startTissues, TrimixTissueSet()), "");
    EXPECT_EQ(job.surfaceInterval, previous->getSurfaceInterval());
    EXPECT_EQ(job.decoMixtures, (std::vector<const PlannerMixture*>{&refilled[1], &refilled[2]}));
    EXPECT_EQ(job.decoMixturesWithoutLost, job.decoMixtures);
    ASSERT_EQ(job.samples.size(), previous->getSamples().size());
    for (const PlanSample& sample : job.samples) {
        EXPECT_EQ(sample.mixture, &refilled[0]);
    }
}

TEST_F(TissueSimulatorTest, TheFirstUpdateRunsAtOnceAndAnUpdateDuringARunWaitsForItToEnd)
{
    // Ten hours at 6 m keep a run busy long enough to overlap with the next update.
    const auto longDive = current();
    longDive->setSamples(level(longDive, 6, 36000));
    const auto plan = serie.insertPlan(1, "", 600);
    build();
    TissueSimulator simulator(s.settings, *container);

    simulator.update({longDive, plan}, nullptr);
    EXPECT_EQ(mainThread.pendingCount(), 0u);
    const std::shared_ptr<SimulationResult> first = simulator.getResult();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getPlanData().size(), 2u);
    EXPECT_EQ(simulator.getResult(), nullptr); // handed over once

    simulator.update({longDive, plan}, nullptr);
    // A run that executes has left the queue.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!simulator.isIdle() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    ASSERT_TRUE(simulator.isIdle());
    simulator.update({longDive}, nullptr);
    // Both runs complete, in order; the result is the later one's.
    ASSERT_TRUE(mainThread.waitForPosted(2));
    const std::shared_ptr<SimulationResult> last = simulator.getResult();
    ASSERT_TRUE(last);
    ASSERT_EQ(last->getPlanData().size(), 1u);
    EXPECT_EQ(last->getPlanData()[0].plan, longDive);
    EXPECT_TRUE(last->getPlanData()[0].samples.empty()); // the last plan takes the container's samples
    EXPECT_EQ(mainThread.pendingCount(), 2u);
}

TEST_F(TissueSimulatorTest, APlanHeldOnlyByAResultNobodyTookIsFreedOnTheMainThread)
{
    build();
    TissueSimulator simulator(s.settings, *container);
    simulator.update({current()}, nullptr); // the first run, at once
    ASSERT_TRUE(simulator.getResult());

    // A plan outside the series, held by nothing but the first run's job and then its result.
    auto removed = makePlan({AIR});
    const std::weak_ptr<DivePlan> watch = removed;
    simulator.update({removed}, nullptr);
    removed.reset();
    // Once that run has started, the next update waits for it and lets go of its job.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!simulator.isIdle() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    ASSERT_TRUE(simulator.isIdle());
    simulator.update({current()}, nullptr);
    ASSERT_TRUE(mainThread.waitForPosted(2));
    // The second run completed over the first one's result, which nobody took.
    EXPECT_FALSE(watch.expired());
    const std::shared_ptr<SimulationResult> last = simulator.getResult();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->getPlanData()[0].plan, current());
    EXPECT_TRUE(watch.expired());
}

} // namespace
