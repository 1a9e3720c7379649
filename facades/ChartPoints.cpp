/*
 * Carries depths between plan samples in metres and chart points in hundredths of a metre, and
 * builds the gas labels and the stop duration. The way out, chartPoints, rounds each depth through
 * chartValue. The way back, planSamples, therefore needs the earlier points together with their
 * samples to recover depths that the rounding lost. The functions share no state.
 */
#include "facades/ChartPoints.h"

#include "core/plan/DivePlan.h"
#include "core/plan/PlannerMixture.h"
#include "core/settings/IDiveUnitManager.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/Rounding.h"
#include "toolkit/TextIds.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>

namespace Halvex::Diving {

namespace {

const double MIN_PLAN_DEPTH = 1.0;
const double MAX_PLAN_DEPTH = 120.0;

// The gas is not compared, so a point whose mixture alone was changed still counts as unmoved. The
// tolerance is in chart units, hundredths of a metre.
bool sameSpot(const IChartFacade::Sample& aP, const IChartFacade::Sample& bP)
{
    return aP.time == bP.time && std::fabs(aP.depth - bP.depth) < 0.001;
}

} // namespace

double chartValue(double depthP, int unitSystemP)
{
    // The digits are a power of ten: 35.27 m becomes 35 and then 3500 in metric, but 35.3 and then
    // 3530 otherwise.
    const int digits = shownUnitSystem(unitSystemP) == METRIC_SYSTEM ? 0 : -1;
    // Rounded again so that tenths of a metre make whole hundredths, not 3529.9999.
    return SwToolkit::RoundTo(SwToolkit::RoundTo(depthP, digits) * 100.0, 0);
}

std::vector<IChartFacade::Sample> chartPoints(const std::vector<PlanSample>& samplesP, const DivePlan& planP,
                                              int unitSystemP)
{
    std::vector<IChartFacade::Sample> points;
    points.reserve(samplesP.size());
    for (const PlanSample& sample : samplesP) {
        points.emplace_back(sample.time, chartValue(sample.depth, unitSystemP),
                            static_cast<int>(planP.getMixtureIndex(sample.mixture)));
    }
    return points;
}

std::vector<PlanSample> planSamples(const std::vector<IChartFacade::Sample>& pointsP,
                                    const std::vector<IChartFacade::Sample>& shownP,
                                    const std::vector<PlanSample>& shownSamplesP,
                                    const std::vector<PlannerMixture>& mixturesP,
                                    const PlannerMixture* startP)
{
    // The shorter length bounds the index into both lists.
    const std::size_t shownCount = std::min(shownP.size(), shownSamplesP.size());
    // Each shown point can be claimed once, so two points on one spot get the depths of two
    // different samples, in order.
    std::vector<bool> taken(shownCount, false);
    std::vector<PlanSample> samples;
    samples.reserve(pointsP.size());
    // Stays null while startP is null and no point so far has had a valid index; the samples made
    // until then get that null.
    const PlannerMixture* running = startP;
    for (const IChartFacade::Sample& point : pointsP) {
        if (point.mixture >= 0 && static_cast<std::size_t>(point.mixture) < mixturesP.size()) {
            running = &mixturesP[static_cast<std::size_t>(point.mixture)];
        }
        // 3530 gives 35.3 m, while 50 gives 0.5 m and is raised to 1 m. A match below replaces
        // this value with the sample's depth, which is not clamped.
        double depth = SwToolkit::clamp(point.depth * 0.01, MIN_PLAN_DEPTH, MAX_PLAN_DEPTH);
        for (std::size_t i = 0; i < shownCount; ++i) {
            if (!taken[i] && sameSpot(point, shownP[i])) {
                taken[i] = true;
                depth = shownSamplesP[i].depth;
                break;
            }
        }
        samples.emplace_back(point.time, depth, running);
    }
    return samples;
}

std::string mixtureLabel(int indexP, const PlannerMixture& mixtureP)
{
    std::string label = (boost::format("%s %d - %d%%") % SwToolkit::loadString(TextId::MIX) % (indexP + 1) %
                         mixtureP.getOxygen())
                            .str();
    if (mixtureP.getHelium() > 0) {
        label += (boost::format("/%d%%") % mixtureP.getHelium()).str();
    }
    return label;
}

std::string shortGasLabel(const PlannerMixture& mixtureP)
{
    std::string label = (boost::format("%d") % mixtureP.getOxygen()).str();
    if (mixtureP.getHelium() > 0) {
        label += (boost::format("/%d") % mixtureP.getHelium()).str();
    }
    return label;
}

int minutesAtDepth(const std::function<double(std::uint32_t)>& depthAtP, std::uint32_t startP,
                   std::uint32_t lastSecondP)
{
    // Later seconds are compared with this first depth, not with their predecessor, so a slow
    // drift also ends the stop. A change after 90 seconds gives 1.5 and so 2 minutes; one after 20
    // seconds gives 0.
    const double depth = depthAtP(startP);
    // t > startP stops the scan where the seconds would wrap.
    for (std::uint32_t t = startP + 1; t <= lastSecondP && t > startP; ++t) {
        if (std::fabs(depthAtP(t) - depth) > 0.001) {
            return SwToolkit::nearestWhole((t - startP) / 60.0);
        }
    }
    return 0;
}

} // namespace Halvex::Diving
