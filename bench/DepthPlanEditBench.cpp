// One committed edit of plan A's depth-plan table, as the page makes it: the rows written into the
// depth-plan facade and its apply command run (levels to run-time samples, the sample model set, the
// undo step, the jobs handed to the worker), the run on the simulation worker, and back on the main
// thread the completion with the facade rebuilding its rows from the committed plan. The edit moves
// the bottom time between 25 and 26 minutes so that every iteration really changes the plan. Run it
// with BM_PlanA_EditRoad, the same road entered at the container's sample model, as its baseline.

#include "Road.h"
#include "core/settings/DiveUnitManager.h"
#include "facades/DepthPlanFacade.h"
#include "toolkit/TSharedVector.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using namespace Halvex::Bench;
using namespace Halvex::Diving;
using Clock = std::chrono::steady_clock;
using Rows = IDepthPlanFacade::Rows;

double micros(Clock::time_point fromP, Clock::time_point toP)
{
    return std::chrono::duration<double, std::micro>(toP - fromP).count();
}

void BM_PlanA_DepthPlanEdit(benchmark::State& stateP)
{
    Road road(planA);
    DiveUnitManager units(road.series.settings);
    DepthPlanFacade facade(*road.container, road.series.settings, road.series.serie, units);
    const Rows shown = facade.getRows().getValue();
    const std::vector<Rows> edits{
        Halvex::SwToolkit::makeSharedVector(
            std::vector<IDepthPlanFacade::DepthPlanData>{{40, 26, shown->at(0).mixture}}),
        shown};
    std::size_t next = 0;
    double queued = 0;
    double published = 0;
    for (auto _ : stateP) {
        const auto start = Clock::now();
        facade.getRows().setValue(edits[next]);
        facade.getApplyCommand()();
        const auto handed = Clock::now();
        road.mainThread.waitForPosted(1);
        road.mainThread.runPending();
        const auto done = Clock::now();
        queued += micros(start, handed);
        published += micros(start, done);
        next = 1 - next;
    }
    if (*facade.getRows().getValue() != *edits[1 - next]) {
        stateP.SkipWithError("the rows did not come back from the plan");
    }
    const double count = static_cast<double>(stateP.iterations());
    stateP.counters["main_before_queued_us"] = queued / count;
    stateP.counters["to_published_us"] = published / count;
}
BENCHMARK(BM_PlanA_DepthPlanEdit)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
