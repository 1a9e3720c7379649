// Corner samples of the longest series the simulation hands over: a 36000 s (10 hour) cave dive
// plan sampled per second, descending at 0.3 m/s to 60 m, with stretches at 60, 45 and 30 m, a slow
// ascent of 0.05 m/s with three gas switches and a long 6 m stop. The baseline is one plain pass
// that sums the depths: applyGasChanges and toSecondDepths should stay a small multiple of it.

#include "core/plan/DepthSampler.h"
#include "core/plan/DivePlan.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <vector>

namespace {

using namespace Halvex::Diving;

constexpr std::uint32_t SECONDS = 36000;

std::vector<double> caveDive()
{
    std::vector<double> depths;
    depths.reserve(SECONDS + 1);
    double depth = 0;
    for (std::uint32_t t = 0; t <= SECONDS; ++t) {
        const double target = t < 12000 ? 60 : t < 18000 ? 45 : t < 24000 ? 30 : t < 35000 ? 6 : 0;
        depth = depth < target ? std::min(target, depth + 0.3) : std::max(target, depth - 0.05);
        depths.push_back(depth);
    }
    return depths;
}

struct Fixture
{
    DivePlan plan{"Cave", std::vector<PlannerMixture>(8, DivePlan::getDefaultMixture()), 0};
    std::vector<double> depths = caveDive();
    std::vector<GasChange> changes{
        {&plan.getMixtures()[1], 18100}, {&plan.getMixtures()[2], 24500}, {&plan.getMixtures()[3], 35001}};
};

void BM_Baseline_SumDepths(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state) {
        double sum = 0;
        for (double depth : fixture.depths) {
            sum += depth;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * fixture.depths.size());
}
BENCHMARK(BM_Baseline_SumDepths);

void BM_ApplyGasChanges_CaveDive36000s(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state) {
        std::vector<PlanSample> samples;
        DepthSampler::applyGasChanges(samples, fixture.depths, fixture.changes,
                                      &fixture.plan.getMixtures()[0], 0);
        benchmark::DoNotOptimize(samples.data());
    }
    state.SetItemsProcessed(state.iterations() * fixture.depths.size());
}
BENCHMARK(BM_ApplyGasChanges_CaveDive36000s);

void BM_ToSecondDepths_CaveDive36000s(benchmark::State& state)
{
    Fixture fixture;
    std::vector<PlanSample> samples;
    DepthSampler::applyGasChanges(samples, fixture.depths, fixture.changes, &fixture.plan.getMixtures()[0],
                                  0);
    for (auto _ : state) {
        std::vector<double> depths;
        DepthSampler::toSecondDepths(depths, samples);
        benchmark::DoNotOptimize(depths.data());
    }
    state.SetItemsProcessed(state.iterations() * fixture.depths.size());
}
BENCHMARK(BM_ToSecondDepths_CaveDive36000s);

} // namespace
