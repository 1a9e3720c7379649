#include "core/simulation/DepthSampleContainer.h"
#include "ContainerFixture.h"
#include "ModelDifference.h"
#include "Schedule.h"
#include "core/simulation/TissueSimulator.h"
#include "core/simulation/TrimixData.h"
#include "toolkit/TMemberObserverProxy.h"
#include "trimix/TrimixMixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Halvex;
using namespace Halvex::Diving;
using namespace Halvex::Diving::Testing;

namespace {

const TestGas TX2135{21, 35};
const TestGas EAN50_DECO{50, 0, Cylinder::DECO, 0.011};
const TestGas AIR{21, 0};

// Counts the container's notifications and what the plans announce.
struct Recorder
{
    explicit Recorder(DepthSampleContainer& containerP) : container(containerP)
    {
        container.attach(&containerObserver);
        DivePlan::getPublisher().attach(&planObserver);
    }
    ~Recorder()
    {
        container.detach(&containerObserver);
        DivePlan::getPublisher().detach(&planObserver);
    }
    void containerChanged(const DepthSampleContainer&) { ++notifications; }
    void planChanged(DivePlan::Changed eventP) { planEvents.push_back(eventP); }

    DepthSampleContainer& container;
    int notifications = 0;
    std::vector<DivePlan::Changed> planEvents;
    SwToolkit::TMemberObserverProxy<Recorder, const DepthSampleContainer&> containerObserver{
        *this, &Recorder::containerChanged};
    SwToolkit::TMemberObserverProxy<Recorder, DivePlan::Changed> planObserver{*this, &Recorder::planChanged};
};

bool pointsInto(const PlannerMixture* mixtureP, const DivePlan& planP)
{
    for (const PlannerMixture& own : planP.getMixtures()) {
        if (&own == mixtureP) {
            return true;
        }
    }
    return false;
}

class DepthSampleContainerTest : public ContainerFixture
{
protected:
    // Plan A of the benchmarks: 40 m for 25 minutes on trimix 21/35, 50 % as deco gas, lost.
    void planA(const std::shared_ptr<DivePlan>& planP)
    {
        setGases(*planP, {TX2135, EAN50_DECO});
        planP->setLostDecoMixtures({1});
    }
};

TEST_F(DepthSampleContainerTest, TheFirstRunSimulatesTheSeriesBeforeTheConstructorReturns)
{
    // Two dives with samples and an empty current third one, as after opening a document.
    const auto first = current();
    setGases(*first, {AIR});
    first->setSamples(level(first, 30, 1200));
    const auto second = serie.insertPlan(1, "", 3600);
    second->setSamples(level(second, 20, 1800));
    const auto third = serie.insertPlan(2, "", 3600);

    build();

    EXPECT_EQ(mainThread.pendingCount(), 0u);
    EXPECT_EQ(container->getMode(), DepthSampleContainer::NONE);
    const auto& data = result().getPlanData();
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[0].plan, first);
    EXPECT_EQ(data[2].plan, third);
    for (const auto& d : data) {
        EXPECT_EQ(difference(d.plan->getTissueSet(), d.tissues), "");
    }
    EXPECT_NE(difference(first->getTissueSet(), TrimixTissueSet()), "");
    EXPECT_TRUE(container->getSamples().getValue()->empty());
    EXPECT_EQ(third->getUndoStack().getCount(), 0u);
    // The per-second lists are those of the empty current dive.
    EXPECT_EQ(container->getDiveTime(), 0u);
    EXPECT_TRUE(container->getAlarms().empty());
}

TEST_F(DepthSampleContainerTest, ACompletedEditIsCommittedIntoThePlanWithItsSimulatedEndTimes)
{
    const auto plan = current();
    planA(plan);
    build();
    Recorder recorder(*container);

    // 40 m takes 200 s at 12 m/min: the first level ends later than planned.
    const std::vector<PlanSample> edited{{100, 40, gas(plan, 0)}, {1500, 40, gas(plan, 0)}};
    edit(edited);
    EXPECT_TRUE(plan->getSamples().empty()); // not before the run completes
    complete(1);

    const std::vector<PlanSample> committed{{200, 40, gas(plan, 0)}, {1500, 40, gas(plan, 0)}};
    EXPECT_EQ(plan->getSamples(), committed);
    EXPECT_EQ(*container->getSamples().getValue(), edited);
    ASSERT_EQ(recorder.planEvents.size(), 1u);
    EXPECT_EQ(recorder.planEvents[0].plan, plan.get());
    EXPECT_EQ(recorder.planEvents[0].what, DivePlan::SAMPLES);
    EXPECT_EQ(recorder.notifications, 1);

    // What the views read points at the plan's own gases, not at the copies the worker used.
    for (const bool lost : {false, true}) {
        ASSERT_FALSE(result().getAscentSamples(lost).empty());
        for (const auto* list : {&result().getSamples(), &result().getAscentSamples(lost)}) {
            for (const PlanSample& sample : *list) {
                EXPECT_TRUE(pointsInto(sample.mixture, *plan));
            }
        }
    }
    for (const auto& d : result().getPlanData()) {
        EXPECT_EQ(d.mixtures, nullptr);
    }
    EXPECT_EQ(container->getMixture(0), gas(plan, 0));
    EXPECT_EQ(container->getMixture(container->getDiveTime()), gas(plan, 1));
    EXPECT_FALSE(container->getAlarms().empty());
}

// The user edits a dive and at once inserts, adds or switches to another one: the edit's run has
// finished but its completion still waits on the main thread. The next run takes the edited dive's
// samples from the plan, so the edit must be in the plan by then, or the next completion writes the
// old samples back over it.
TEST_F(DepthSampleContainerTest, AnEditWhoseCompletionWaitsSurvivesAChangeOfTheCurrentDive)
{
    const std::function<void(DivePlanSerie&, const std::shared_ptr<DivePlan>&)> changes[] = {
        [](DivePlanSerie& serieP, const std::shared_ptr<DivePlan>&) { serieP.insertPlan(1, "", 3600); },
        [](DivePlanSerie& serieP, const std::shared_ptr<DivePlan>& otherP) { serieP.setCurrentPlan(otherP); },
    };
    for (const auto& change : changes) {
        container.reset();
        mainThread.discardPending();
        serie.setPlans({});
        const auto edited = current();
        setGases(*edited, {AIR});
        const auto other = serie.insertPlan(1, "", 3600);
        serie.setCurrentPlan(edited);
        build();
        complete(mainThread.pendingCount());

        edit(level(edited, 30, 1200));
        ASSERT_TRUE(mainThread.waitForPosted(1));
        change(serie, other);
        // Both runs finish before any completion reaches the main thread.
        ASSERT_TRUE(mainThread.waitForPosted(2));
        mainThread.runPending();

        ASSERT_EQ(edited->getSamples().size(), 1u);
        EXPECT_EQ(edited->getSamples()[0].depth, 30.0);
    }
}

TEST_F(DepthSampleContainerTest, EveryEditLeavesOneUndoStepAndUndoAndRedoPutTheSamplesBack)
{
    build();
    const auto plan = current();
    const std::vector<PlanSample> first = level(plan, 30, 1200);
    const std::vector<PlanSample> second = level(plan, 25, 1500);
    UndoStack& undo = plan->getUndoStack();

    // Two edits before any run completes: both steps hold the samples from before the first edit.
    edit(first);
    edit(second);
    complete(2);
    EXPECT_EQ(plan->getSamples(), second);
    EXPECT_EQ(undo.getCount(), 2u);
    undo.undo();
    complete(1);
    EXPECT_TRUE(plan->getSamples().empty());
    // The model holds these samples already: nothing to simulate.
    undo.undo();
    EXPECT_TRUE(container->getSamples().getValue()->empty());
    EXPECT_EQ(undo.getCount(), 2u);
    EXPECT_EQ(undo.getPosition(), 0u);

    // One edit at a time: each undo and redo restores its neighbour, and records no step itself.
    edit(first);
    complete(1);
    edit(second);
    complete(1);
    const std::size_t steps = undo.getCount();
    undo.undo();
    complete(1);
    EXPECT_EQ(plan->getSamples(), first);
    EXPECT_EQ(*container->getSamples().getValue(), first);
    undo.redo();
    complete(1);
    EXPECT_EQ(plan->getSamples(), second);
    EXPECT_EQ(undo.getCount(), steps);
    EXPECT_EQ(undo.getPosition(), steps);
}

TEST_F(DepthSampleContainerTest, RequestsWaitInTheModeWhileARunIsQueuedAndTheWaitingOneStartsAtCompletion)
{
    build();
    const auto plan = current();
    std::optional<TestSupport::FakeMainThread::Hold> hold(mainThread);

    edit(level(plan, 30, 1200)); // run A, on the worker
    EXPECT_EQ(container->getMode(), DepthSampleContainer::NONE);
    // Run A is done and its worker waits to post: the queue is empty, so the next request starts.
    ASSERT_TRUE(mainThread.waitForHeld(1));
    edit(level(plan, 35, 1200)); // run B, queued behind A
    EXPECT_EQ(container->getMode(), DepthSampleContainer::NONE);

    struct Step
    {
        const char* name;
        std::function<void()> request;
        std::int32_t mode;
    };
    const std::vector<Step> steps{
        {"a setting", [&] { s.settings.getDescentRate().setValue(0.25); },
         DepthSampleContainer::CURRENT_PLAN},
        {"the current plan", [&] { container->simulate(false); }, DepthSampleContainer::CURRENT_PLAN},
        {"the series", [&] { container->simulate(true); }, DepthSampleContainer::SERIES},
        {"never narrowed", [&] { s.settings.getPersonalMode().setSelection(3); },
         DepthSampleContainer::SERIES},
        {"a gas", [&] { setGases(*plan, {TX2135}); }, DepthSampleContainer::SERIES},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.request();
        EXPECT_EQ(container->getMode(), step.mode);
    }
    EXPECT_EQ(mainThread.pendingCount(), 0u);

    hold.reset();
    // A, B, and the waiting request, started by whichever completion finds the queue empty.
    complete(3);
    EXPECT_EQ(container->getMode(), DepthSampleContainer::NONE);
    EXPECT_EQ(plan->getSamples(), level(plan, 35, 1200));
    EXPECT_EQ(result().getTrimixData().back().getMixture().getHelium(), 35);
    container.reset();
    EXPECT_EQ(mainThread.pendingCount(), 0u);
}

TEST_F(DepthSampleContainerTest, AListAboutToChangeDropsTheWaitingRequestAndWaitsUntilNoRunIsQueued)
{
    const auto removed = current();
    const auto kept = serie.insertPlan(1, "", 3600);
    build();
    std::optional<TestSupport::FakeMainThread::Hold> hold(mainThread);
    edit(level(kept, 30, 1200));
    ASSERT_TRUE(mainThread.waitForHeld(1));
    edit(level(kept, 35, 1200)); // queued behind the held run
    container->simulate(false);
    ASSERT_EQ(container->getMode(), DepthSampleContainer::CURRENT_PLAN);

    // Attached after the container, so it hears each change first.
    std::vector<std::int32_t> modes;
    std::thread releaser;
    struct Spy
    {
        std::function<void(DivePlanSerie::Changed)> onChange;
        void changed(DivePlanSerie::Changed eventP) { onChange(eventP); }
    } spy{[&](DivePlanSerie::Changed eventP) {
        modes.push_back(container->getMode());
        // The container will wait for the queued run, which waits for the held one.
        if ((eventP.what & DivePlanSerie::LIST_CHANGING) != 0) {
            releaser = std::thread([&] { hold.reset(); });
        }
    }};
    SwToolkit::TMemberObserverProxy<Spy, DivePlanSerie::Changed> proxy(spy, &Spy::changed);
    DivePlanSerie::getPublisher().attach(&proxy);
    serie.removePlan(removed);
    DivePlanSerie::getPublisher().detach(&proxy);
    releaser.join();

    // Waiting before the list changed; dropped before the change that follows.
    EXPECT_EQ(modes,
              (std::vector<std::int32_t>{DepthSampleContainer::CURRENT_PLAN, DepthSampleContainer::NONE}));
    // The two edits' runs and the series run the change asked for; the edits were committed before the
    // list changed, so showing the current plan again asks for nothing more.
    complete(3);
    EXPECT_EQ(container->getMode(), DepthSampleContainer::NONE);
    ASSERT_EQ(result().getPlanData().size(), 1u);
    EXPECT_EQ(result().getPlanData()[0].plan, kept);
}

TEST_F(DepthSampleContainerTest, SwitchingTheShownAscentOrAGasUseSettingRebuildsWithoutSimulating)
{
    const auto plan = current();
    planA(plan);
    plan->setSamples(level(plan, 40, 1500));
    build();
    complete(1); // the series run after loading the current plan's samples
    ASSERT_TRUE(result().hasLostDecoVariant());
    std::optional<Recorder> recorder(std::in_place, *container);
    const std::vector<Alarm> withDeco = container->getAlarms();
    const std::uint32_t timeWithDeco = container->getDiveTime();
    const PlannerMixture* deco = gas(plan, 1);
    bool low = true;
    EXPECT_GT(container->getGasUsed(deco, &low), 0.0);

    container->getLostDecoShown().setValue(true);
    EXPECT_EQ(recorder->notifications, 1);
    // Without the 50 % the ascent is longer and breathes no deco gas.
    EXPECT_GT(container->getDiveTime(), timeWithDeco);
    EXPECT_NE(container->getAlarms(), withDeco);
    EXPECT_EQ(container->getGasUsed(deco, &low), 0.0);
    EXPECT_EQ(container->getMixture(container->getDiveTime()), gas(plan, 0));
    EXPECT_EQ(container->getTrimixData(container->getDiveTime()).getMixture().getOxygen(), 21);
    container->getLostDecoShown().setValue(false);
    EXPECT_EQ(container->getAlarms(), withDeco);

    // The full 11-litre deco cylinder stays above a quarter, but not above 99 %.
    recorder->notifications = 0;
    const auto pressureLow = [&] {
        const auto& alarms = container->getAlarms();
        return std::count_if(alarms.begin(), alarms.end(),
                             [](const Alarm& a) { return a.code == Alarm::PRESSURE_LOW; });
    };
    container->getGasUsed(deco, &low);
    ASSERT_FALSE(low);
    const auto before = pressureLow();
    s.settings.getGasReserveDeco().setValue(99);
    EXPECT_EQ(recorder->notifications, 1);
    EXPECT_EQ(pressureLow(), before + 1);
    container->getGasUsed(deco, &low);
    EXPECT_TRUE(low);
    EXPECT_EQ(container->getMode(), DepthSampleContainer::NONE);
    recorder.reset();
    container.reset();
    EXPECT_EQ(mainThread.pendingCount(), 0u);
}

TEST_F(DepthSampleContainerTest, PlanChangesSimulateTheCurrentPlanAloneOrTheSeries)
{
    const auto first = current();
    setGases(*first, {AIR});
    first->setSamples(level(first, 30, 1200));
    const auto second = serie.insertPlan(1, "", 3600);
    second->setSamples(level(second, 30, 1200));
    serie.setCurrentPlan(first);
    build();
    complete(1);

    struct Case
    {
        const char* name;
        std::function<void()> change;
        std::vector<std::shared_ptr<DivePlan>> simulated; // empty: no run
    };
    const std::vector<Case> cases{
        // The current plan alone, from the stored end of the plan before it.
        {"surface interval of another plan", [&] { second->setSurfaceInterval(7200); }, {first}},
        {"lost gases of another plan", [&] { second->setLostDecoMixtures({0}); }, {}},
        {"name", [&] { first->setName("Reef"); }, {}},
        {"profile samples",
         [&] {
             second->setProfileSamples({{0, 0}, {600, 12}});
         },
         {first}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        if (c.simulated.empty()) {
            EXPECT_EQ(mainThread.pendingCount(), 0u);
            continue;
        }
        complete(1);
        std::vector<std::shared_ptr<DivePlan>> simulated;
        for (const auto& d : result().getPlanData()) {
            simulated.push_back(d.plan);
        }
        EXPECT_EQ(simulated, c.simulated);
    }

    // Another plan made current: its samples come into the model, which runs it alone; the series run
    // the change asked for follows. Showing a plan is no edit: its history stays as it was.
    second->setSamples(level(second, 24, 1300));
    serie.setCurrentPlan(second);
    EXPECT_EQ(*container->getSamples().getValue(), second->getSamples());
    EXPECT_EQ(second->getUndoStack().getCount(), 0u);
    complete(2);
    ASSERT_EQ(result().getPlanData().size(), 2u);
    EXPECT_EQ(result().getPlanData()[1].plan, second);
    EXPECT_EQ(result().getTrimixData().size(), 1300u);
}

TEST_F(DepthSampleContainerTest, PerSecondAccessorsReadTheShownDive)
{
    const auto plan = current();
    setGases(*plan, {AIR, {50, 0, Cylinder::DECO}, TX2135});
    build();
    // Nothing simulated: a new model at the surface and the plan's first gas.
    EXPECT_EQ(container->getTrimixData(100).getDepth(), 0.0);
    EXPECT_EQ(container->getNoDecoTime(0), TrimixData().getNoDecoTime());
    EXPECT_EQ(container->getMixture(5), gas(plan, 0));
    EXPECT_EQ(container->getPlannedTime(), 0u);

    // 45 m, then up to 20 m on trimix, where the ascent begins.
    edit({{1200, 45, gas(plan, 0)}, {2000, 20, gas(plan, 2)}});
    complete(1);
    const std::uint32_t planned = container->getPlannedTime();
    const std::uint32_t end = container->getDiveTime();
    ASSERT_GT(end, planned);
    EXPECT_EQ(planned, plan->getSamples().back().time);
    EXPECT_EQ(container->getDepth(1000), 45.0);
    EXPECT_EQ(container->getMaxDepth(100), container->getDepth(100));
    // After the last planned sample: the deepest planned sample, whatever the depth there.
    EXPECT_EQ(container->getMaxDepth(end), 45.0);
    EXPECT_EQ(container->getMixture(1000), gas(plan, 0));
    // The ascent's first second is the planned part's last, and there it switches to the 50 %.
    EXPECT_EQ(container->getMixture(planned - 2), gas(plan, 2));
    EXPECT_EQ(container->getMixture(planned - 1), gas(plan, 1));
    EXPECT_EQ(container->getMixture(end), gas(plan, 1));
    EXPECT_EQ(container->getMixtureMaxDepth(gas(plan, 0)), 45.0);
    // Trimix from the arrival at 20 m.
    EXPECT_EQ(container->getMixtureMaxDepth(gas(plan, 2)), 20.0);
    EXPECT_LE(container->getMixtureMaxDepth(gas(plan, 1)), gas(plan, 1)->getMOD(1.6));
    // Past the end: the last second.
    EXPECT_EQ(&container->getTrimixData(end + 1000), &container->getTrimixData(end + 1));
    const TrimixMixture air(21, 0);
    EXPECT_EQ(container->getPO2(1000), air.getPPO2(45));
    EXPECT_EQ(container->getEND(1000), air.getEND(45));
    EXPECT_GT(container->getOxygenToxicity(end), 0);

    std::uint8_t nitrogen[9];
    std::uint8_t helium[9];
    container->getTissueLoads(1199, nitrogen, helium);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(helium[i], 0) << i; // air only so far
    }
    EXPECT_GT(nitrogen[0], 50);
    container->getTissueLoads(planned - 1, nitrogen, helium);
    EXPECT_GT(helium[0], 0);
}

// Everything a result holds, in one line per part: what a run leaves in a result must not depend on
// what the result held before.
std::string contents(const SimulationResult& resultP, const TissueSimulator::DataForSimulation& jobP)
{
    std::string text = std::to_string(resultP.getPlanData().size()) + " dives, lost variant " +
                       std::to_string(resultP.hasLostDecoVariant()) + "\n";
    for (const bool lost : {false, true}) {
        const int v = resultP.getVariant(lost);
        text += describeSchedule(resultP, jobP, lost) + "\n";
        text += std::to_string(v) + ": " + std::to_string(resultP.getTrimixData().size()) + "/" +
                std::to_string(resultP.getSamples().size()) + "/" +
                std::to_string(resultP.getAlarms().size()) + " planned, " +
                std::to_string(resultP.getAscentTrimixData(lost).size()) + "/" +
                std::to_string(resultP.getAscentSamples(lost).size()) + "/" +
                std::to_string(resultP.getAscentAlarms(lost).size()) + " ascent\n";
    }
    return text;
}

// The result the container replaces goes back to the simulator, and a later run refills it instead of
// new memory: a result someone still holds is never written, a refilled one reads as a new one would,
// and the plans it held are let go on the main thread.
TEST_F(DepthSampleContainerTest, AReplacedResultIsRefilledByALaterRunAndReadsAsANewOne)
{
    const auto first = current();
    setGases(*first, {AIR});
    first->setSamples(level(first, 30, 1200));
    auto second = serie.insertPlan(1, "", 3600);
    planA(second);
    second->setSamples(level(second, 40, 1500));
    build();
    complete(1); // the series run that follows the current plan's own

    const auto simulatedAlone = [&] {
        const auto jobs = jobsFor({second}, s.settings, first);
        SimulationResult fresh;
        TissueSimulator::AscentLengths lengths{};
        TissueSimulator::simulateJobs(jobs, fresh, lengths);
        return std::make_pair(contents(fresh, jobs.back()), contents(result(), jobs.back()));
    };
    // Deeper and shallower, with and without the lost gas, a dive that needs no deco at all.
    const std::vector<std::function<void()>> changes{
        [&] { edit(level(second, 45, 1500)); }, [&] { second->setLostDecoMixtures({}); },
        [&] { edit(level(second, 12, 600)); },  [&] { second->setLostDecoMixtures({1}); },
        [&] { edit(level(second, 50, 1800)); }, [&] { edit(level(second, 40, 1500)); },
    };

    std::optional<std::shared_ptr<const SimulationResult>> held = container->getResult();
    auto heldJobs = jobsFor({second}, s.settings, first);
    const std::string heldContents = contents(**held, heldJobs.back());
    std::vector<const SimulationResult*> results;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        complete(1);
        const auto [expected, actual] = simulatedAlone();
        EXPECT_EQ(actual, expected);
        EXPECT_NE(container->getResult(), *held);
        results.push_back(container->getResult().get());
        if (i == 2) {
            EXPECT_EQ(contents(**held, heldJobs.back()), heldContents);
            held.reset();
            heldJobs.clear();
        }
    }
    // Once nothing else holds them, two results take turns.
    EXPECT_EQ(results[4], results[2]);
    EXPECT_EQ(results[5], results[3]);
    EXPECT_NE(results[5], results[4]);

    const std::weak_ptr<DivePlan> removed = second;
    serie.removePlan(second);
    second.reset();
    while (container->isSimulating()) {
        ASSERT_TRUE(mainThread.waitForPosted(1));
        mainThread.runPending();
    }
    EXPECT_EQ(result().getPlanData().size(), 1u);
    EXPECT_TRUE(removed.expired());
}

} // namespace

namespace {

class CompletionOrderTest : public Halvex::Diving::Testing::ContainerFixture
{};

// The run of an edit can complete after a later run (of the dive made current meanwhile) is done,
// before its completion reaches the main thread. The later result does not hold the edited dive; the
// edit must still reach its plan.
TEST_F(CompletionOrderTest, AnEditWhoseRunCompletedBeforeALaterOneIsStillCommitted)
{
    using namespace Halvex::Diving::Testing;
    const auto edited = current();
    setGases(*edited, {{21, 0}});
    edited->setSamples(level(edited, 30, 1200));
    build();
    complete(1); // the series run that follows the current plan's own

    edit(level(edited, 24, 1500));
    // The edit's run is done but its completion has not run yet when the new dive's run starts.
    ASSERT_TRUE(mainThread.waitForPosted(1));
    const auto inserted = serie.insertPlan(1, "", 3600);
    ASSERT_TRUE(mainThread.waitForPosted(2));
    mainThread.runPending();
    ASSERT_EQ(edited->getSamples().size(), 1u);
    EXPECT_EQ(edited->getSamples()[0].depth, 24.0);
    EXPECT_EQ(inserted, current());
}

} // namespace
