#pragma once

#include "core/plan/PlanSample.h"
#include "core/simulation/Alarm.h"
#include "core/simulation/TrimixData.h"
#include "core/simulation/TrimixDataList.h"
#include "trimix/TrimixTissueSet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Halvex::Diving {

class DivePlan;
class PlannerMixture;

// The outcome of one simulation run over the dives of a series: for the last simulated dive the
// per-second snapshots, the corner samples and the events of the planned part and of the ascent in
// two variants (0 with all decompression gases, 1 without the lost ones); for every dive its end
// tissues and its samples as simulated.
class SimulationResult
{
public:
    struct PlanData
    {
        std::shared_ptr<DivePlan> plan;
        TrimixTissueSet tissues; // at the end of the dive
        std::vector<PlanSample> samples;
        // The copies of the plan's gases that the dive was simulated with; until mapToPlanMixtures the
        // samples point at these instead of the plan's own.
        std::shared_ptr<const std::vector<PlannerMixture>> mixtures;
    };

    SimulationResult() = default;
    SimulationResult(const SimulationResult&) = default;
    SimulationResult& operator=(const SimulationResult&) = default;

    TrimixDataList& getTrimixData() { return m_trimixData; }
    const TrimixDataList& getTrimixData() const { return m_trimixData; }
    std::vector<PlanSample>& getSamples() { return m_samples; }
    const std::vector<PlanSample>& getSamples() const { return m_samples; }
    std::vector<Alarm>& getAlarms() { return m_alarms; }
    const std::vector<Alarm>& getAlarms() const { return m_alarms; }

    // 1 for the lost-gas variant when the run made one, else 0.
    int getVariant(bool lostDecoP) const { return lostDecoP && m_hasLostDecoVariant ? 1 : 0; }
    TrimixDataList& getAscentTrimixData(bool lostDecoP) { return m_ascentTrimixData[getVariant(lostDecoP)]; }
    const TrimixDataList& getAscentTrimixData(bool lostDecoP) const
    {
        return m_ascentTrimixData[getVariant(lostDecoP)];
    }
    std::vector<PlanSample>& getAscentSamples(bool lostDecoP)
    {
        return m_ascentSamples[getVariant(lostDecoP)];
    }
    const std::vector<PlanSample>& getAscentSamples(bool lostDecoP) const
    {
        return m_ascentSamples[getVariant(lostDecoP)];
    }
    std::vector<Alarm>& getAscentAlarms(bool lostDecoP) { return m_ascentAlarms[getVariant(lostDecoP)]; }
    const std::vector<Alarm>& getAscentAlarms(bool lostDecoP) const
    {
        return m_ascentAlarms[getVariant(lostDecoP)];
    }

    bool hasLostDecoVariant() const { return m_hasLostDecoVariant; }
    void setLostDecoVariant(bool hasP) { m_hasLostDecoVariant = hasP; }

    std::vector<PlanData>& getPlanData() { return m_planData; }
    const std::vector<PlanData>& getPlanData() const { return m_planData; }
    // Callers ask only after a dive was begun.
    PlanData& getLastPlanData() { return m_planData.back(); }
    const PlanData& getLastPlanData() const { return m_planData.back(); }

    // Starts the next dive: its plan data with a new tissue set and a copy of the samples; the
    // per-second lists of both parts and variants are emptied.
    void beginPlan(const std::shared_ptr<DivePlan>& planP, const std::vector<PlanSample>& samplesP);
    // Keeps the storage of the plan data for the dives begun next.
    void clearPlanData();
    // Empties everything, as a new result is, keeping the storage of the lists.
    void clear();
    // Lets go of the plans and the gas copies, keeping the storage of the lists for the next run that
    // fills this result. Main thread: a plan may end with it.
    void dropPlans();

    // Points every sample that points at a dive's gas copies at the plan's own gas of the same index,
    // and lets the copies go. Main thread only: the plans' gases belong to it.
    void mapToPlanMixtures();

    // Per-second questions about the dive as shown with or without the lost gases. The snapshot of a
    // second: the planned one below the planned count, then the ascent's, past the end the last one;
    // null when there is none at all.
    const TrimixData* findTrimixData(std::uint32_t secondP, bool lostDecoP) const
    {
        if (secondP < m_trimixData.size()) {
            return &m_trimixData[secondP];
        }
        const TrimixDataList& ascent = getAscentTrimixData(lostDecoP);
        const std::size_t index = secondP - m_trimixData.size();
        if (index < ascent.size()) {
            return &ascent[index];
        }
        if (!ascent.empty()) {
            return &ascent.back();
        }
        return m_trimixData.empty() ? nullptr : &m_trimixData.back();
    }
    // The gas breathed at a second: from the ascent samples from the first one's time on, else from the
    // planned samples; in a list, that of the last sample whose successor starts after the second.
    // Null when both lists are empty.
    const PlannerMixture* findMixture(std::uint32_t secondP, bool lostDecoP) const;
    // Time of the last planned sample + 1; 0 without planned samples.
    std::uint32_t getPlannedTime() const;
    // Time of the last ascent sample; the planned time without ascent samples.
    std::uint32_t getDiveTime(bool lostDecoP) const;

private:
    // Empties the per-second lists of both parts and variants, keeping their storage.
    void clearSeconds();

    TrimixDataList m_trimixData;
    std::array<TrimixDataList, 2> m_ascentTrimixData;
    std::vector<PlanSample> m_samples;
    std::array<std::vector<PlanSample>, 2> m_ascentSamples;
    std::vector<Alarm> m_alarms;
    std::array<std::vector<Alarm>, 2> m_ascentAlarms;
    bool m_hasLostDecoVariant = false;
    std::vector<PlanData> m_planData;
    // Plan data emptied by clearPlanData, whose samples' storage the next dives begun take over; not
    // part of the result's value, so copies start without.
    struct Spare
    {
        std::vector<PlanData> data;
        Spare() = default;
        Spare(const Spare&) {}
        Spare& operator=(const Spare&) { return *this; }
    };
    Spare m_spare;
};

} // namespace Halvex::Diving
