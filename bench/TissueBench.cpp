// The decompression model stepped second by second through one plan: a 40 m, 25 minute dive on
// trimix 21/35 (descent at 12 m/min included in the 25 minutes), level loop and ascent as the
// simulation drives them, and the ascent to the surface with its deep stops and decompression
// stops on the same gas. Figures are per simulated second; the baseline is the bare cost of the
// 18 exponentials that one uncached step of nine compartments would need for its tensions alone.

#include "trimix/TrimixAscent.h"
#include "trimix/TrimixRGBM.h"
#include "trimix/TrimixStepFactors.h"
#include "trimix/TrimixTissueSet.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr double BOTTOM_DEPTH = 40;
constexpr int BOTTOM_END = 25 * 60;

// A full copy of the model at one second.
struct Snapshot
{
    TrimixRGBM rgbm;
    TrimixTissueSet tissues;
    TrimixAscent ascent;
};

struct Dive
{
    TrimixRGBM rgbm;
    TrimixTissueSet tissues;
    TrimixAscent ascent;
    int seconds = 0;

    Dive()
    {
        tissues.init(true, 2, 0, &rgbm);
        tissues.setMixture(21, 35);
        ascent.setDescentSpeed(0.2);
    }

    // One simulated second at the depth where it starts, then the move toward the target.
    template <class Record>
    bool second(double targetP, Record& recordP)
    {
        tissues.step(1, ascent.depthM);
        ++seconds;
        recordP(*this);
        return ascent.step(tissues, targetP, 1);
    }

    template <class Record>
    void run(Record recordP)
    {
        while (second(BOTTOM_DEPTH, recordP)) {
        }
        while (seconds < BOTTOM_END) {
            tissues.step(1, BOTTOM_DEPTH);
            ++seconds;
            recordP(*this);
        }
        while (second(0, recordP) && seconds < 36000) {
        }
    }
};

void report(benchmark::State& stateP, long long simulatedP)
{
    stateP.counters["simulated_s"] =
        benchmark::Counter(static_cast<double>(simulatedP), benchmark::Counter::kAvgIterations);
    stateP.counters["time_per_simulated_s"] = benchmark::Counter(
        static_cast<double>(simulatedP), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TissueDive40m25minTrimix2135(benchmark::State& stateP)
{
    long long simulated = 0;
    for (auto _ : stateP) {
        Dive dive;
        dive.run([](const Dive&) {});
        benchmark::DoNotOptimize(dive.tissues.ceilingM);
        simulated += dive.seconds;
    }
    report(stateP, simulated);
}
BENCHMARK(BM_TissueDive40m25minTrimix2135)->Unit(benchmark::kMicrosecond);

// The same dive with a full copy of the three model objects kept per second: what the simulation's
// compact snapshots, which share the parts that rarely change, save.
void BM_TissueDive40m25minTrimix2135WithSnapshots(benchmark::State& stateP)
{
    std::vector<Snapshot> snapshots;
    snapshots.reserve(8000);
    long long simulated = 0;
    for (auto _ : stateP) {
        snapshots.clear();
        Dive dive;
        dive.run([&snapshots](const Dive& d) { snapshots.push_back({d.rgbm, d.tissues, d.ascent}); });
        benchmark::DoNotOptimize(snapshots.data());
        simulated += dive.seconds;
    }
    report(stateP, simulated);
}
BENCHMARK(BM_TissueDive40m25minTrimix2135WithSnapshots)->Unit(benchmark::kMicrosecond);

// Baseline: per simulated second, the 18 library exponentials of an uncached tension update.
void BM_Baseline18DirectExponentials(benchmark::State& stateP)
{
    const double halfTimes[18] = {150, 300, 600, 1200, 2400, 4800, 7200, 14400, 28800,
                                  56,  113, 226, 453,  905,  1811, 2717, 5434,  10868};
    long long simulated = 0;
    for (auto _ : stateP) {
        double sum = 0;
        for (int second = 0; second < 1000; ++second) {
            for (double halfTime : halfTimes) {
                sum += TrimixStepFactors::compute(halfTime + second * 1e-9, 1);
            }
        }
        benchmark::DoNotOptimize(sum);
        simulated += 1000;
    }
    report(stateP, simulated);
}
BENCHMARK(BM_Baseline18DirectExponentials)->Unit(benchmark::kMicrosecond);

} // namespace
