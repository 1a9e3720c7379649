#include "core/simulation/ProfileEvents.h"

#include "core/plan/PlannerMixture.h"
#include "core/settings/IFathomixSettings.h"
#include "core/simulation/SimulationResult.h"
#include "core/simulation/TankPressures.h"

#include <algorithm>
#include <cmath>

namespace Halvex::Diving {

namespace {

// Appends {code, s} when the value crosses its limit upward from one second to the next: goes above
// it, or with reachedP reaches it.
void crossing(std::vector<Alarm>& alarmsP, std::int32_t codeP, std::uint32_t secondP, double valueP,
              double& previousP, double limitP, bool reachedP = false)
{
    const bool past = reachedP ? valueP >= limitP : valueP > limitP;
    const bool before = reachedP ? previousP < limitP : previousP <= limitP;
    if (past && before) {
        alarmsP.push_back({codeP, secondP});
    }
    previousP = valueP;
}

// The gas of each second of the shown dive in turn, as SimulationResult::findMixture gives it, without
// searching the samples anew every second: the seconds come in order.
class MixtureWalk
{
public:
    MixtureWalk(const std::vector<PlanSample>& plannedP, const std::vector<PlanSample>& ascentP)
        : m_planned(plannedP), m_ascent(ascentP)
    {}

    // Seconds in ascending order.
    const PlannerMixture* at(std::uint32_t secondP)
    {
        if (!m_ascent.empty() && m_ascent.front().time <= secondP) {
            return at(m_ascent, m_inAscent, secondP);
        }
        return at(m_planned, m_inPlanned, secondP);
    }

private:
    // The last sample whose time is not after the second, else the first.
    static const PlannerMixture* at(const std::vector<PlanSample>& samplesP, std::size_t& indexP,
                                    std::uint32_t secondP)
    {
        if (samplesP.empty()) {
            return nullptr;
        }
        while (indexP + 1 < samplesP.size() && samplesP[indexP + 1].time <= secondP) {
            ++indexP;
        }
        return samplesP[indexP].mixture;
    }

    const std::vector<PlanSample>& m_planned;
    const std::vector<PlanSample>& m_ascent;
    std::size_t m_inPlanned = 0;
    std::size_t m_inAscent = 0;
};

} // namespace

void ProfileEvents::collect(std::vector<Alarm>& alarmsP, const SimulationResult& resultP,
                            const TankPressures& tanksP, IFathomixSettings& settingsP, bool lostDecoShownP)
{
    alarmsP.clear();
    const bool lost = resultP.getVariant(lostDecoShownP) == 1;
    const std::vector<PlanSample>& planned = resultP.getSamples();
    const std::vector<PlanSample>& ascent = resultP.getAscentSamples(lost);
    addSampleAlarms(alarmsP, planned, planned.empty() ? nullptr : planned.front().mixture);
    addSampleAlarms(alarmsP, ascent, planned.empty() ? nullptr : planned.back().mixture);

    const std::vector<Alarm>& plannedAlarms = resultP.getAlarms();
    const std::vector<Alarm>& tankAlarms = tanksP.getAlarms(lost);
    const std::vector<Alarm>& ascentAlarms = resultP.getAscentAlarms(lost);
    alarmsP.insert(alarmsP.end(), plannedAlarms.begin(), plannedAlarms.end());
    alarmsP.insert(alarmsP.end(), tankAlarms.begin(), tankAlarms.end());
    alarmsP.insert(alarmsP.end(), ascentAlarms.begin(), ascentAlarms.end());

    // Limit crossings second by second. Without any snapshot every value is that of a new model at
    // the surface, which crosses no limit.
    if (resultP.findTrimixData(0, lost) != nullptr) {
        const double maxEnd = settingsP.getMaxEND().getValue();
        const double maxPPO2Deco = settingsP.getMaxPPO2Deco().getValue();
        const double maxPPO2Bottom = settingsP.getMaxPPO2Bottom().getValue();
        double previousOtu = 0;
        double previousCns = 0;
        double previousEnd = 0;
        double previousPPO2 = 0;
        const PlannerMixture* previousMixture = nullptr;
        MixtureWalk mixtures(planned, ascent);
        // The END and ppO2 of a second change only with its depth or gas, which stay put for most
        // seconds of a dive: at stops and on the bottom they are taken from the second before.
        const TrimixMixture* gas = nullptr;
        double depth = 0;
        double end = 0;
        double ppO2 = 0;
        const std::uint32_t last = resultP.getDiveTime(lost);
        for (std::uint32_t s = 0;; ++s) {
            const TrimixData& data = *resultP.findTrimixData(s, lost);
            if (&data.getMixture() != gas || data.getDepth() != depth) {
                gas = &data.getMixture();
                depth = data.getDepth();
                end = gas->getEND(depth);
                ppO2 = gas->getPPO2(depth) * 0.001;
            }
            // Compared truncated: above the limit is at least one whole percent more.
            crossing(alarmsP, Alarm::OTU, s, data.getOxygen().otuM, previousOtu, TOXICITY_LIMIT + 1, true);
            crossing(alarmsP, Alarm::CNS, s, data.getOxygen().cnsM, previousCns, TOXICITY_LIMIT + 1, true);
            crossing(alarmsP, Alarm::END, s, end, previousEnd, maxEnd);

            const PlannerMixture* mixture = mixtures.at(s);
            if (mixture != previousMixture) {
                // A new gas already past its limit is reported at the switch; one already below the
                // low limit is not.
                previousPPO2 = 0.0;
                previousMixture = mixture;
            }
            if (mixture != nullptr) {
                const double limit =
                    mixture->getCylinder().defaultType == Cylinder::DECO ? maxPPO2Deco : maxPPO2Bottom;
                if ((ppO2 > limit && (s == 0 || previousPPO2 <= limit)) ||
                    (ppO2 < LOW_PPO2 && (s == 0 || previousPPO2 >= LOW_PPO2))) {
                    alarmsP.push_back({Alarm::PO2, s});
                }
                previousPPO2 = ppO2;
            }
            if (s == last) {
                break;
            }
        }
    }
    sortAndMerge(alarmsP);
}

void ProfileEvents::addSampleAlarms(std::vector<Alarm>& alarmsP, const std::vector<PlanSample>& samplesP,
                                    const PlannerMixture* previousP)
{
    const PlannerMixture* previous = previousP;
    for (const PlanSample& sample : samplesP) {
        std::int32_t code = Alarm::NONE;
        if (sample.mixture != previous) {
            code = Alarm::GAS_CHANGED;
            // A sharp rise of nitrogen at depth risks isobaric counter-diffusion.
            if (previous != nullptr && sample.mixture != nullptr && sample.depth > ICD_MIN_DEPTH) {
                const int rise =
                    sample.mixture->getMixture().getNitrogen() - previous->getMixture().getNitrogen();
                if (rise > ICD_ALARM_RISE) {
                    alarmsP.push_back({Alarm::ICD_ALARM, sample.time});
                } else if (rise > ICD_WARNING_RISE) {
                    alarmsP.push_back({Alarm::ICD_WARNING, sample.time});
                }
            }
        }
        alarmsP.push_back({code, sample.time});
        previous = sample.mixture;
    }
}

void ProfileEvents::sortAndMerge(std::vector<Alarm>& alarmsP)
{
    std::sort(alarmsP.begin(), alarmsP.end());
    // Each event meets its kept predecessor: a plain point gives way to the other event at its second;
    // two real events at one second both stay.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < alarmsP.size(); ++i) {
        const Alarm alarm = alarmsP[i];
        if (kept > 0 && alarmsP[kept - 1].second == alarm.second) {
            if (alarmsP[kept - 1].code == Alarm::NONE) {
                alarmsP[kept - 1] = alarm;
                continue;
            }
            if (alarm.code == Alarm::NONE) {
                continue;
            }
        }
        alarmsP[kept++] = alarm;
    }
    alarmsP.resize(kept);
}

} // namespace Halvex::Diving
