// The whole road of one edit of the reference plans, as the user makes it: new samples set into the
// container's sample model, the undo step, the jobs built on the main thread, the run on the
// simulation worker, and back on the main thread the result taken over, mapped onto the plans' gases
// and committed into the plans, the tank pressures, the events and the container's observers. The
// test receiver stands in for the main window; its queue is served as soon as the completion is
// posted. An edit simulates the current plan alone (for C the last dive, from the end of the dive
// before); C's series run is the road of a change of the series. The baseline is plan A's simulation
// alone in the same run (planned part and both ascents, no threads, no container).

#include "Road.h"
#include "core/simulation/DepthSampleContainer.h"
#include "core/simulation/SimulationSettings.h"
#include "core/simulation/Tissues.h"
#include "testsupport/ReferencePlans.h"
#include "toolkit/TSharedVector.h"

#include <benchmark/benchmark.h>

#include <chrono>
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

// Where the road's time goes, in microseconds per edit: on the main thread up to the hand-over to
// the worker (undo step, jobs), until the completion is posted (the run), and the completion on the
// main thread (result taken over and committed, tank pressures, events, observers, old result freed).
class Phases
{
public:
    using Clock = std::chrono::steady_clock;

    void add(Clock::time_point startP, Clock::time_point handedP, Clock::time_point postedP,
             Clock::time_point doneP)
    {
        m_before += std::chrono::duration<double, std::micro>(handedP - startP).count();
        m_worker += std::chrono::duration<double, std::micro>(postedP - handedP).count();
        m_after += std::chrono::duration<double, std::micro>(doneP - postedP).count();
        ++m_count;
    }

    void report(benchmark::State& stateP) const
    {
        stateP.counters["main_before_us"] = m_before / m_count;
        stateP.counters["worker_us"] = m_worker / m_count;
        stateP.counters["main_after_us"] = m_after / m_count;
    }

private:
    double m_before = 0;
    double m_worker = 0;
    double m_after = 0;
    int m_count = 0;
};

template <void (*Plan)(Series&)>
void BM_EditRoad(benchmark::State& stateP)
{
    Road road(Plan);
    const std::vector<PlanSample> original = road.series.dives.back().samples;
    const std::vector<std::vector<PlanSample>> edits{edited(original, 1), edited(original, 0)};
    std::size_t next = 0;
    Phases phases;
    for (auto _ : stateP) {
        const auto start = Phases::Clock::now();
        road.container->getSamples().setValue(Halvex::SwToolkit::makeSharedVector(edits[next]));
        const auto handed = Phases::Clock::now();
        next = 1 - next;
        road.mainThread.waitForPosted(1);
        const auto posted = Phases::Clock::now();
        road.mainThread.runPending();
        phases.add(start, handed, posted, Phases::Clock::now());
    }
    report(stateP, *road.container);
    phases.report(stateP);
}
BENCHMARK(BM_EditRoad<planA>)->Name("BM_PlanA_EditRoad")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_EditRoad<planB>)->Name("BM_PlanB_EditRoad")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_EditRoad<planC>)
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
