// The per-second simulation of three reference plans, as the simulator and the container run it
// after every edit:
//   A) 40 m for 25 minutes on trimix 21/35, 50 % oxygen as deco gas;
//   B) 100 m for 20 minutes on trimix 10/70, deco gases trimix 18/45, 50 % oxygen and oxygen;
//   C) four repetitive 30 m dives of 20 minutes on air with one-hour surface intervals.
// Bottom times include the descent at the default 12 m/min. The lost-gas variant of A loses its deco
// gas, that of B the 50 %. Figures per simulated second; the baseline is the bare tissue step of the
// decompression model at a fixed depth, so the ratio shows what the simulation adds to the model.

#include "LeanDive.h"
#include "core/simulation/ProfileEvents.h"
#include "core/simulation/SimulationResult.h"
#include "core/simulation/TankPressures.h"
#include "core/simulation/TissueSimulator.h"
#include "testsupport/ReferencePlans.h"
#include "trimix/TrimixRGBM.h"
#include "trimix/TrimixTissueSet.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <vector>

namespace {

using namespace Halvex::Diving;
using namespace Halvex::TestSupport::ReferencePlans;

// The seconds a run over the series simulates: every dive's planned part and ascents. The result keeps
// the ascents of the last dive only, so each dive is counted from a run that ends with it.
std::size_t simulatedSeconds(Series& seriesP, bool bothVariantsP)
{
    std::size_t seconds = 0;
    for (std::size_t count = 1; count <= seriesP.dives.size(); ++count) {
        SimulationResult result;
        TissueSimulator::AscentLengths lengths{};
        TissueSimulator::simulateJobs(seriesP.jobs(bothVariantsP, count), result, lengths);
        seconds += result.getTrimixData().size() + result.getAscentTrimixData(false).size();
        if (result.hasLostDecoVariant()) {
            seconds += result.getAscentTrimixData(true).size();
        }
    }
    return seconds;
}

// Bytes the result keeps: the snapshots with their shared bases, samples, events and plan data.
double resultBytes(const SimulationResult& resultP)
{
    std::set<const TrimixData::Base*> bases;
    std::size_t bytes = sizeof(SimulationResult);
    const auto snapshots = [&](const TrimixDataList& dataP) {
        bytes += dataP.capacity() * sizeof(TrimixData);
        for (const TrimixData& data : dataP) {
            bases.insert(&data.getBase());
        }
    };
    snapshots(resultP.getTrimixData());
    snapshots(resultP.getAscentTrimixData(false));
    if (resultP.hasLostDecoVariant()) {
        snapshots(resultP.getAscentTrimixData(true));
    }
    bytes += bases.size() * sizeof(TrimixData::Base);
    bytes += (resultP.getSamples().capacity() + resultP.getAscentSamples(false).capacity() +
              resultP.getAscentSamples(true).capacity()) *
             sizeof(PlanSample);
    bytes += (resultP.getAlarms().capacity() + resultP.getAscentAlarms(false).capacity() +
              resultP.getAscentAlarms(true).capacity()) *
             sizeof(Alarm);
    for (const SimulationResult::PlanData& data : resultP.getPlanData()) {
        bytes += sizeof(data) + data.samples.capacity() * sizeof(PlanSample);
    }
    return static_cast<double>(bytes);
}

void report(benchmark::State& stateP, std::size_t secondsP, double bytesP)
{
    stateP.counters["simulated_s"] = static_cast<double>(secondsP);
    stateP.counters["per_simulated_s"] =
        benchmark::Counter(static_cast<double>(secondsP) * static_cast<double>(stateP.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (bytesP > 0) {
        stateP.counters["result_bytes"] =
            benchmark::Counter(bytesP, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    }
}

// The whole simulation after an edit: every dive, both ascents, the tank pressures and the events.
template <void (*Plan)(Series&)>
void BM_WholeSimulation(benchmark::State& stateP)
{
    Series series;
    Plan(series);
    series.makeCurrent();
    TankPressures tanks(series.settings, series.serie);
    std::vector<Alarm> alarms;
    const auto jobs = series.jobs();
    const std::size_t seconds = simulatedSeconds(series, true);
    double bytes = 0;
    // One result and workspace for every run, as the simulator keeps them: their lists keep their
    // storage. The edit road refills two results in turn, on another thread.
    SimulationResult result;
    TissueSimulator::Workspace workspace;
    for (auto _ : stateP) {
        TissueSimulator::simulateJobs(jobs, result, workspace);
        tanks.update(result);
        ProfileEvents::collect(alarms, result, tanks, series.settings, false);
        benchmark::DoNotOptimize(alarms.data());
    }
    bytes = resultBytes(result);
    report(stateP, seconds, bytes);
    stateP.counters["result_bytes_per_s"] = bytes / static_cast<double>(seconds);
}
BENCHMARK(BM_WholeSimulation<planA>)->Name("BM_PlanA_WholeSimulation")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeSimulation<planB>)->Name("BM_PlanB_WholeSimulation")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeSimulation<planC>)->Name("BM_PlanC_WholeSimulation")->Unit(benchmark::kMicrosecond);

// The share of the tank pressures and the events in plan B's whole simulation.
void BM_PlanB_TankPressuresAndEvents(benchmark::State& stateP)
{
    Series series;
    planB(series);
    series.makeCurrent();
    TankPressures tanks(series.settings, series.serie);
    std::vector<Alarm> alarms;
    SimulationResult result;
    TissueSimulator::Workspace workspace;
    TissueSimulator::simulateJobs(series.jobs(), result, workspace);
    const std::size_t seconds = simulatedSeconds(series, true);
    for (auto _ : stateP) {
        tanks.update(result);
        ProfileEvents::collect(alarms, result, tanks, series.settings, false);
        benchmark::DoNotOptimize(alarms.data());
    }
    report(stateP, seconds, 0);
}
BENCHMARK(BM_PlanB_TankPressuresAndEvents)->Unit(benchmark::kMicrosecond);

// The goal figure: plan B's planned part and one ascent, with their snapshots.
void BM_PlanB_PlannedPartAndOneAscent(benchmark::State& stateP)
{
    Series series;
    planB(series);
    const auto jobs = series.jobs(false);
    const std::size_t seconds = simulatedSeconds(series, false);
    SimulationResult result;
    TissueSimulator::Workspace workspace;
    for (auto _ : stateP) {
        TissueSimulator::simulateJobs(jobs, result, workspace);
        benchmark::DoNotOptimize(result.getTrimixData().size());
    }
    report(stateP, seconds, 0);
}
BENCHMARK(BM_PlanB_PlannedPartAndOneAscent)->Unit(benchmark::kMicrosecond);

// The same with the lean reference: a plain implementation of the model that keeps a full copy of it
// for every second.
void BM_PlanB_LeanPlannedPartAndOneAscent(benchmark::State& stateP)
{
    Series series;
    planB(series);
    Halvex::Bench::LeanDive lean(series, series.dives.back());
    SimulationResult result;
    TissueSimulator::Workspace workspace;
    TissueSimulator::simulateJobs(series.jobs(false), result, workspace);
    if (!Halvex::Bench::leanMatches(lean.run(), result)) {
        stateP.SkipWithError("the lean reference does not reach the simulation's end state");
        return;
    }
    const std::size_t seconds = simulatedSeconds(series, false);
    for (auto _ : stateP) {
        benchmark::DoNotOptimize(lean.run().ascent.size());
    }
    report(stateP, seconds, 0);
}
BENCHMARK(BM_PlanB_LeanPlannedPartAndOneAscent)->Unit(benchmark::kMicrosecond);

// Baseline: the model's own tissue step, one per second, for as many seconds as plan B's planned part
// and ascent.
void BM_Baseline_TissueStepsOfPlanB(benchmark::State& stateP)
{
    Series series;
    planB(series);
    const std::size_t seconds = simulatedSeconds(series, false);
    for (auto _ : stateP) {
        TrimixRGBM rgbm;
        TrimixTissueSet tissues;
        tissues.init(true, 2, 0, &rgbm);
        tissues.setMixture(10, 70);
        for (std::size_t i = 0; i < seconds; ++i) {
            tissues.step(1, i < 1200 ? 100.0 : 30.0);
        }
        benchmark::DoNotOptimize(tissues.ceilingM);
    }
    report(stateP, seconds, 0);
}
BENCHMARK(BM_Baseline_TissueStepsOfPlanB)->Unit(benchmark::kMicrosecond);

} // namespace
