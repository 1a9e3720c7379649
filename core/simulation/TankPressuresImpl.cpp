#include "core/simulation/TankPressuresImpl.h"

#include "core/plan/DepthSampler.h"
#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/settings/IFathomixSettings.h"
#include "core/simulation/GasConsumption.h"
#include "core/simulation/SimulationResult.h"

#include <algorithm>
#include <utility>

namespace Halvex::Diving {

namespace {

// The stretches [start, end) in which a gas is breathed, from the planned samples on through the
// ascent's; one still open at the end closes at the last sample.
void intervalsOfUse(std::vector<TankPressuresImpl::Interval>& intervals, const PlannerMixture* mixtureP,
                    const std::vector<PlanSample>& plannedP, const std::vector<PlanSample>& ascentP)
{
    intervals.clear();
    bool breathing = false;
    std::uint32_t start = 0;
    const auto walk = [&](const std::vector<PlanSample>& samplesP) {
        for (const PlanSample& sample : samplesP) {
            if (!breathing && sample.mixture == mixtureP) {
                start = sample.time;
                breathing = true;
            } else if (breathing && sample.mixture != mixtureP) {
                intervals.emplace_back(start, sample.time);
                breathing = false;
            }
        }
    };
    walk(plannedP);
    walk(ascentP);
    if (breathing) {
        const std::vector<PlanSample>& last = ascentP.empty() ? plannedP : ascentP;
        intervals.emplace_back(start, last.back().time);
    }
}

} // namespace

void TankPressuresImpl::update(const SimulationResult& resultP)
{
    m_hasVariant = resultP.hasLostDecoVariant();
    const int variants = m_hasVariant ? 2 : 1;

    std::array<std::vector<double>, 2>& depths = m_scratch.depths;
    for (int v = 0; v < 2; ++v) {
        depths[v].clear();
        m_alarms[v].clear();
        for (std::size_t m = 0; m < MIXTURES; ++m) {
            m_gasLeft[v][m].clear();
            m_gasUsed[v][m] = GasUsed();
        }
    }
    for (int v = 0; v < variants; ++v) {
        // One depth per second of the whole dive: index i is second i.
        std::vector<PlanSample>& samples = m_scratch.samples;
        samples.assign(resultP.getSamples().begin(), resultP.getSamples().end());
        const std::vector<PlanSample>& ascent = resultP.getAscentSamples(v == 1);
        samples.insert(samples.end(), ascent.begin(), ascent.end());
        DepthSampler::toSecondDepths(depths[v], samples);
    }

    const std::shared_ptr<DivePlan> plan = m_serie->getCurrentPlan();
    if (!plan) {
        return;
    }
    for (std::size_t m = 0; m < MIXTURES && m < plan->getMixtures().size(); ++m) {
        const PlannerMixture& mixture = plan->getMixtures()[m];
        const Cylinder& cylinder = mixture.getCylinder();
        const double sac = m_settings->getSACFor(cylinder).getValue();
        const double gas = cylinder.pressure * cylinder.size * 0.001;
        const double reserve = m_settings->getGasReserveFor(cylinder).getValue() * gas * 0.01;

        for (int v = 0; v < variants; ++v) {
            std::vector<GasLeft>& series = m_gasLeft[v][m];
            series.push_back({0, gas});
            GasConsumption consumption(sac, gas);
            bool low = false;
            intervalsOfUse(m_scratch.intervals, &mixture, resultP.getSamples(),
                           resultP.getAscentSamples(v == 1));
            for (const auto& [start, end] : m_scratch.intervals) {
                const std::size_t from = std::min<std::size_t>(start, depths[v].size());
                const std::size_t to = std::clamp<std::size_t>(end, from, depths[v].size());
                for (std::size_t k = from; k < to; ++k) {
                    // The gas used in second k is left from second k + 1 on.
                    const double left = consumption.consumeSecond(depths[v][k]);
                    const auto second = static_cast<std::uint32_t>(k + 1);
                    // Below the reserve for the first time, also at the last second of a period of use:
                    // the cylinder may be breathed again later, and its diver must know.
                    if (!low && left < reserve) {
                        m_alarms[v].push_back({Alarm::PRESSURE_LOW, second});
                        low = true;
                    }
                    series.push_back({second, left});
                }
            }
            m_gasUsed[v][m] = {consumption.used, low};
        }
    }
}

} // namespace Halvex::Diving
