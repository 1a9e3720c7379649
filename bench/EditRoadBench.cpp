// The whole road of one edit of the reference plans, as the user makes it: new samples set into the
// container's sample model, the undo step, the jobs built on the main thread, the run on the
// simulation worker, and back on the main thread the result taken over, mapped onto the plans' gases
// and committed into the plans, the tank pressures, the events and the container's observers. The
// test receiver stands in for the main window; its queue is served as soon as the completion is
// posted. An edit simulates the current plan alone (for C the last dive, from the end of the dive
// before); C's series run is the road of a change of the series. Figures are medians over the edits
// after a few warm-up edits, with the heap allocations of the whole road. Plan B's road is measured
// side by side with the lean reference (bench/LeanSimulation), which simulates only the planned part
// and one ascent of the same dive: road_per_lean is the goal figure, at most 1. The baseline is plan
// A's simulation alone in the same run (planned part and both ascents, no threads, no container).

#include "AllocationCounter.h"
#include "LeanDive.h"
#include "Road.h"
#include "core/simulation/DepthSampleContainer.h"
#include "core/simulation/SimulationSettings.h"
#include "core/simulation/Tissues.h"
#include "testsupport/ReferencePlans.h"
#include "toolkit/TSharedVector.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

using namespace Halvex::Bench;
using namespace Halvex::TestSupport::ReferencePlans;
using namespace Halvex::Diving;

// Two edits that differ by one second at the end, so that every iteration really changes the samples.
std::vector<PlanSample> edited(const std::vector<PlanSample>& samplesP, std::uint32_t extraP)
{
    std::vector<PlanSample> samples = samplesP;
    samples.back().time += extraP;
    return samples;
}

void report(benchmark::State& stateP, const DepthSampleContainer& containerP)
{
    const SimulationResult& result = *containerP.getResult();
    std::size_t seconds = result.getTrimixData().size() + result.getAscentTrimixData(false).size();
    if (result.hasLostDecoVariant()) {
        seconds += result.getAscentTrimixData(true).size();
    }
    stateP.counters["simulated_s"] = static_cast<double>(seconds);
    stateP.counters["events"] = static_cast<double>(containerP.getAlarms().size());
}

// A point in the middle of a sorted list of figures.
double median(std::vector<double> valuesP)
{
    if (valuesP.empty()) {
        return 0;
    }
    const auto middle = valuesP.begin() + static_cast<std::ptrdiff_t>(valuesP.size() / 2);
    std::nth_element(valuesP.begin(), middle, valuesP.end());
    return *middle;
}

// Where the road's time goes, in microseconds per edit, as medians over the edits: on the main thread
// up to the hand-over to the worker (undo step, jobs), until the completion is posted (the run), and
// the completion on the main thread (result taken over and committed, tank pressures, events,
// observers, the replaced result handed back); and the heap allocations of the whole road, every
// thread counted.
class Phases
{
public:
    using Clock = std::chrono::steady_clock;

    explicit Phases(std::size_t iterationsP)
    {
        for (auto* figures : {&m_road, &m_before, &m_worker, &m_after}) {
            figures->reserve(iterationsP);
        }
    }

    // A moment of the road: its time and the allocations so far.
    struct Mark
    {
        Clock::time_point time = Clock::now();
        Allocations allocations = allocationsSoFar();
    };

    void add(const Mark& startP, const Mark& handedP, const Mark& postedP, const Mark& doneP)
    {
        m_road.push_back(microseconds(doneP.time - startP.time));
        m_before.push_back(microseconds(handedP.time - startP.time));
        m_worker.push_back(microseconds(postedP.time - handedP.time));
        m_after.push_back(microseconds(doneP.time - postedP.time));
        const Allocations all = doneP.allocations - startP.allocations;
        m_allocations += all.count;
        m_bytes += all.bytes;
        m_maxAllocations = std::max(m_maxAllocations, all.count);
        m_allocationsBefore += (handedP.allocations - startP.allocations).count;
        m_allocationsWorker += (postedP.allocations - handedP.allocations).count;
        m_allocationsAfter += (doneP.allocations - postedP.allocations).count;
    }

    double roadMedian() const { return median(m_road); }

    void report(benchmark::State& stateP) const
    {
        const auto count = static_cast<double>(m_road.size());
        stateP.counters["road_median_us"] = median(m_road);
        stateP.counters["main_before_us"] = median(m_before);
        stateP.counters["worker_us"] = median(m_worker);
        stateP.counters["main_after_us"] = median(m_after);
        stateP.counters["allocs_per_road"] = static_cast<double>(m_allocations) / count;
        stateP.counters["allocs_per_road_max"] = static_cast<double>(m_maxAllocations);
        stateP.counters["alloc_bytes_per_road"] = static_cast<double>(m_bytes) / count;
        stateP.counters["allocs_before"] = static_cast<double>(m_allocationsBefore) / count;
        stateP.counters["allocs_worker"] = static_cast<double>(m_allocationsWorker) / count;
        stateP.counters["allocs_after"] = static_cast<double>(m_allocationsAfter) / count;
    }

private:
    static double microseconds(Clock::duration durationP)
    {
        return std::chrono::duration<double, std::micro>(durationP).count();
    }

    std::vector<double> m_road;
    std::vector<double> m_before;
    std::vector<double> m_worker;
    std::vector<double> m_after;
    std::uint64_t m_allocations = 0;
    std::uint64_t m_bytes = 0;
    std::uint64_t m_maxAllocations = 0;
    std::uint64_t m_allocationsBefore = 0;
    std::uint64_t m_allocationsWorker = 0;
    std::uint64_t m_allocationsAfter = 0;
};

// A few edits before the figures: the first runs after set-up find no storage to reuse.
constexpr int WARM_UP_EDITS = 4;

template <void (*Plan)(Series&), bool WithLean>
void BM_EditRoad(benchmark::State& stateP)
{
    Road road(Plan);
    const std::vector<PlanSample> original = road.series.dives.back().samples;
    const std::vector<std::vector<PlanSample>> edits{edited(original, 1), edited(original, 0)};
    std::size_t next = 0;
    const auto edit = [&] {
        road.container->getSamples().setValue(Halvex::SwToolkit::makeSharedVector(edits[next]));
        next = 1 - next;
    };
    for (int i = 0; i < WARM_UP_EDITS; ++i) {
        edit();
        road.serve();
    }
    std::optional<LeanDive> lean;
    std::vector<double> leanTimes;
    if (WithLean) {
        lean.emplace(road.series, road.series.dives.back());
        // Against the road's own edit: the plan as it stands after an even number of edits.
        if (!leanMatches(lean->run(), *road.container->getResult())) {
            stateP.SkipWithError("the lean reference does not reach the simulation's end state");
            return;
        }
        leanTimes.reserve(stateP.max_iterations);
    }
    Phases phases(stateP.max_iterations);
    for (auto _ : stateP) {
        const Phases::Mark start;
        edit();
        const Phases::Mark handed;
        road.mainThread.waitForPosted(1);
        const Phases::Mark posted;
        road.mainThread.runPending();
        const Phases::Mark done;
        phases.add(start, handed, posted, done);
        if (WithLean) {
            // Side by side under the same load; not part of the road's time.
            stateP.PauseTiming();
            const auto leanStart = Phases::Clock::now();
            benchmark::DoNotOptimize(lean->run().ascent.size());
            leanTimes.push_back(
                std::chrono::duration<double, std::micro>(Phases::Clock::now() - leanStart).count());
            stateP.ResumeTiming();
        }
    }
    report(stateP, *road.container);
    phases.report(stateP);
    if (WithLean) {
        stateP.counters["lean_one_ascent_median_us"] = median(leanTimes);
        stateP.counters["road_per_lean"] = phases.roadMedian() / median(leanTimes);
    }
}
BENCHMARK(BM_EditRoad<planA, false>)->Name("BM_PlanA_EditRoad")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_EditRoad<planB, true>)->Name("BM_PlanB_EditRoad")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_EditRoad<planC, false>)
    ->Name("BM_PlanC_EditRoad_LastDive")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// A change of the series: every dive simulated, each from the end of the one before.
void BM_PlanC_SeriesRoad(benchmark::State& stateP)
{
    Road road(planC);
    for (auto _ : stateP) {
        road.container->simulate(true);
        road.serve();
    }
    report(stateP, *road.container);
}
BENCHMARK(BM_PlanC_SeriesRoad)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Baseline: plan A's simulation by itself on this thread, the planned part and both ascents.
void BM_Baseline_PlanA_SimulationOnly(benchmark::State& stateP)
{
    Series series;
    planA(series);
    const Dive& dive = series.dives.back();
    const SimulationSettings settings = SimulationSettings::read(series.settings);
    std::vector<const PlannerMixture*> deco;
    std::vector<const PlannerMixture*> decoWithoutLost;
    dive.plan->getDecoMixtures(&deco, &decoWithoutLost);
    for (auto _ : stateP) {
        std::vector<PlanSample> samples = dive.samples;
        TrimixDataList planned;
        const Tissues tissues(settings, samples, planned, {});
        for (const auto* gases : {&deco, &decoWithoutLost}) {
            std::vector<double> depths;
            std::vector<Alarm> alarms;
            std::vector<GasChange> changes;
            TrimixDataList snapshots;
            tissues.simulateAscent(depths, alarms, changes, snapshots, *gases);
            benchmark::DoNotOptimize(snapshots.size());
        }
    }
}
BENCHMARK(BM_Baseline_PlanA_SimulationOnly)->Unit(benchmark::kMicrosecond);

} // namespace
