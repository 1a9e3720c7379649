#pragma once

#include "core/plan/PlanSample.h"
#include "facades/IChartFacade.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Halvex::Diving {

class DivePlan;
class PlannerMixture;

// The conversions between a plan and the chart's points, and the texts the chart shows for gases.

// Metres to a chart value: rounded to whole metres (metric) or to a tenth of a metre (any other unit
// system), in hundredths of a metre.
double chartValue(double depthP, int unitSystemP);

// The chart's points of plan samples, with the mixtures as indexes among the plan's.
std::vector<IChartFacade::Sample> chartPoints(const std::vector<PlanSample>& samplesP, const DivePlan& planP,
                                              int unitSystemP);

// The plan samples of the points the chart wrote. shownP are the points the chart was last given and
// shownSamplesP the plan samples they were made from, position by position: a written point that
// stands where one of them was shown (same time and chart value) was not moved and keeps that sample's
// exact depth. Any other point was moved or added and takes its chart value in metres, clamped to the
// planner's 1..120 m. A point's mixture index selects the plan's gas from there on; a running point,
// or an index the plan does not have, keeps the gas before it, startP for the first point. The order of
// the points is kept.
std::vector<PlanSample> planSamples(const std::vector<IChartFacade::Sample>& pointsP,
                                    const std::vector<IChartFacade::Sample>& shownP,
                                    const std::vector<PlanSample>& shownSamplesP,
                                    const std::vector<PlannerMixture>& mixturesP,
                                    const PlannerMixture* startP);

// "Mix 2 - 18%/45%" for plan index 1; the helium part only when there is helium.
std::string mixtureLabel(int indexP, const PlannerMixture& mixtureP);
// "18/45", or "50" without helium.
std::string shortGasLabel(const PlannerMixture& mixtureP);

// How long a stop that starts at second startP holds its depth, in whole minutes (halves up): the
// time to the first second up to lastSecondP whose depth differs by more than a millimetre; 0 when
// the depth holds to the end.
int minutesAtDepth(const std::function<double(std::uint32_t)>& depthAtP, std::uint32_t startP,
                   std::uint32_t lastSecondP);

} // namespace Halvex::Diving
