/*
 * Stores a run's outcome and answers per-second questions about it. beginPlan adds one plan entry
 * per dive and empties the per-second lists, so after several dives those describe the last one.
 * mapToPlanMixtures then turns the samples' gas pointers from the copies to the plans' own gases,
 * which has to happen before clearPlanData lets the copies go. Emptied entries wait in the spare
 * list for the next run.
 */
#include "core/simulation/SimulationResult.h"

#include "core/plan/DivePlan.h"

#include <algorithm>

namespace Halvex::Diving {

namespace {

const PlannerMixture* mixtureAt(const std::vector<PlanSample>& samplesP, std::uint32_t secondP)
{
    if (samplesP.empty()) {
        return nullptr;
    }
    // The first sample whose successor starts after the second, or the last one.
    const auto next = std::upper_bound(samplesP.begin() + 1, samplesP.end(), secondP,
                                       [](std::uint32_t s, const PlanSample& p) { return s < p.time; });
    // The search starts at the second sample, so a time before the first still yields the first
    // gas. With samples at 0, 60 and 60, second 60 yields the third one's.
    return std::prev(next)->mixture;
}

} // namespace

void SimulationResult::beginPlan(const std::shared_ptr<DivePlan>& planP,
                                 const std::vector<PlanSample>& samplesP)
{
    // Built once: a new tissue set runs through every compartment's parameters.
    static const TrimixTissueSet fresh;
    if (m_spare.data.empty()) {
        m_planData.push_back({planP, fresh, samplesP, nullptr});
    } else {
        // The entry's gas copies are already null here, as clearPlanData reset them.
        m_planData.push_back(std::move(m_spare.data.back()));
        m_spare.data.pop_back();
        PlanData& data = m_planData.back();
        data.plan = planP;
        data.tissues = fresh;
        data.samples.assign(samplesP.begin(), samplesP.end());
    }
    clearSeconds();
}

void SimulationResult::clearSeconds()
{
    m_trimixData.clear();
    m_samples.clear();
    m_alarms.clear();
    // Indexed directly, because the getters fall back to variant 0 while no lost-gas variant is
    // set.
    for (int v = 0; v < 2; ++v) {
        m_ascentTrimixData[v].clear();
        m_ascentSamples[v].clear();
        m_ascentAlarms[v].clear();
    }
}

void SimulationResult::mapToPlanMixtures()
{
    for (std::size_t i = 0; i < m_planData.size(); ++i) {
        PlanData& data = m_planData[i];
        if (!data.mixtures || !data.plan) {
            continue;
        }
        const std::vector<PlannerMixture>& copies = *data.mixtures;
        const std::vector<PlannerMixture>& own = data.plan->getMixtures();
        const auto map = [&](std::vector<PlanSample>& samplesP) {
            for (PlanSample& sample : samplesP) {
                for (std::size_t k = 0; k < copies.size() && k < own.size(); ++k) {
                    // Matched by address, so a null pointer or one already at the plan's own gas
                    // stays as it is.
                    if (sample.mixture == &copies[k]) {
                        sample.mixture = &own[k];
                        break;
                    }
                }
            }
        };
        map(data.samples);
        // The per-second lists describe the last dive.
        if (i + 1 == m_planData.size()) {
            map(m_samples);
            map(m_ascentSamples[0]);
            map(m_ascentSamples[1]);
        }
        // Let go only after the lists above were matched against it; being null, it also makes a
        // second call skip this dive.
        data.mixtures.reset();
    }
}

void SimulationResult::clearPlanData()
{
    for (PlanData& data : m_planData) {
        // A waiting spare must not keep a plan alive.
        data.plan.reset();
        data.mixtures.reset();
        m_spare.data.push_back(std::move(data));
    }
    m_planData.clear();
}

void SimulationResult::clear()
{
    clearSeconds();
    m_hasLostDecoVariant = false;
    clearPlanData();
}

void SimulationResult::dropPlans()
{
    clearPlanData();
}

const PlannerMixture* SimulationResult::findMixture(std::uint32_t secondP, bool lostDecoP) const
{
    const std::vector<PlanSample>& ascent = getAscentSamples(lostDecoP);
    if (!ascent.empty() && ascent.front().time <= secondP) {
        return mixtureAt(ascent, secondP);
    }
    return mixtureAt(m_samples, secondP);
}

std::uint32_t SimulationResult::getPlannedTime() const
{
    // A count of seconds from 0: a last sample at 1200 gives 1201.
    return m_samples.empty() ? 0 : m_samples.back().time + 1;
}

std::uint32_t SimulationResult::getDiveTime(bool lostDecoP) const
{
    const std::vector<PlanSample>& ascent = getAscentSamples(lostDecoP);
    return ascent.empty() ? getPlannedTime() : ascent.back().time;
}

} // namespace Halvex::Diving
