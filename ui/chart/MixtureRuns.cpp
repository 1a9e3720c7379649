/*
 * Resolves which gas holds at a point and gathers segments into runs by carrying the last gas seen
 * along the line.
 */
#include "ui/chart/MixtureRuns.h"

#include "core/plan/DivePlan.h"

namespace Halvex::Diving {

namespace {

bool isPlanMixture(int mixtureP)
{
    return mixtureP >= 0 && mixtureP < static_cast<int>(DivePlan::NUMBER_OF_MIXTURES);
}

} // namespace

int breathedMixture(const std::vector<IChartFacade::Sample>& pointsP, std::size_t indexP)
{
    // Counts down to 0 inclusive: i is tested before it is lowered, so the unsigned index never
    // wraps inside the body.
    for (std::size_t i = indexP + 1; i-- > 0;) {
        if (pointsP[i].mixture != IChartFacade::RUNNING_MIXTURE) {
            return pointsP[i].mixture;
        }
    }
    return 0;
}

std::vector<MixtureRun> mixtureRuns(const std::vector<IChartFacade::Sample>& pointsP)
{
    std::vector<MixtureRun> runs;
    int mixture = 0;
    for (std::size_t i = 1; i < pointsP.size(); ++i) {
        if (pointsP[i - 1].mixture != IChartFacade::RUNNING_MIXTURE) {
            mixture = pointsP[i - 1].mixture;
        }
        if (!isPlanMixture(mixture)) {
            continue;
        }
        // A skipped segment leaves a gap, so the same gas after it starts a new run.
        if (!runs.empty() && runs.back().mixture == mixture && runs.back().last == i - 1) {
            runs.back().last = i;
        } else {
            runs.push_back({mixture, i - 1, i});
        }
    }
    return runs;
}

} // namespace Halvex::Diving
