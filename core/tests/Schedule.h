#pragma once

#include "core/plan/DivePlan.h"
#include "core/settings/IFathomixSettings.h"
#include "core/simulation/SimulationResult.h"
#include "core/simulation/SimulationSettings.h"
#include "core/simulation/TissueSimulator.h"
#include "core/simulation/Tissues.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Halvex::Diving::Testing {

// The jobs of a run over the plans on their stored samples, as the simulator's update makes them.
inline std::vector<TissueSimulator::DataForSimulation>
jobsFor(const std::vector<std::shared_ptr<DivePlan>>& plansP, IFathomixSettings& settingsP,
        const std::shared_ptr<DivePlan>& previousP = nullptr)
{
    std::vector<TissueSimulator::DataForSimulation> jobs(plansP.size());
    for (std::size_t i = 0; i < plansP.size(); ++i) {
        jobs[i].set(plansP[i], i == 0 ? previousP : plansP[i - 1], plansP[i]->getSamples());
        jobs[i].settings = SimulationSettings::read(settingsP);
    }
    return jobs;
}

// The schedule of the last dive of a run as a diver reads it: run time, the second the dive first
// needs decompression, every stop of the ascent (depth and seconds), the gas switches on the way up
// (second and oxygen percent) and the time to surface from the end of the planned part; of the ascent
// with all deco gases, or with lostP of the one without the lost gases. One line, so that a pinned
// schedule shows at a glance what moved.
inline std::string describeSchedule(const SimulationResult& resultP,
                                    const TissueSimulator::DataForSimulation& jobP, bool lostP = false)
{
    std::ostringstream out;
    out << "runtime " << resultP.getDiveTime(lostP) << " s, deco at ";
    long deco = -1;
    for (const auto* alarms : {&resultP.getAlarms(), &resultP.getAscentAlarms(lostP)}) {
        for (const Alarm& alarm : *alarms) {
            if (deco < 0 && alarm.code == Alarm::DECO) {
                deco = alarm.second;
            }
        }
    }
    out << deco << " s, stops";
    const TrimixDataList& ascent = resultP.getAscentTrimixData(lostP);
    for (std::size_t i = 0; i < ascent.size();) {
        std::size_t end = i + 1;
        while (end < ascent.size() && ascent[end].getDepth() == ascent[i].getDepth()) {
            ++end;
        }
        // The ascent moves on every second; two seconds at one depth are a stop.
        if (end - i >= 2) {
            out << " " << static_cast<long>(ascent[i].getDepth() * 100 + 0.5) / 100.0 << "m/" << end - i;
        }
        i = end;
    }
    out << ", switches";
    const std::vector<PlanSample>& samples = resultP.getAscentSamples(lostP);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i].mixture != samples[i - 1].mixture && samples[i].mixture != nullptr) {
            out << " " << samples[i].time << "s/" << samples[i].mixture->getOxygen();
        }
    }
    const TrimixDataList& planned = resultP.getTrimixData();
    out << ", to surface "
        << (planned.empty()
                ? 0
                : Tissues::calculateAscentTime(jobP.settings, planned.back(),
                                               lostP ? jobP.decoMixturesWithoutLost : jobP.decoMixtures))
        << " s";
    return out.str();
}

} // namespace Halvex::Diving::Testing
