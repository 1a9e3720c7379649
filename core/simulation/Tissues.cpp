#include "core/simulation/Tissues.h"

#include "core/plan/PlannerMixture.h"
#include "toolkit/ErrorLog.h"

#include <algorithm>
#include <functional>

namespace Halvex::Diving {

namespace {

// After three days at the surface the tissues start from surface saturation.
constexpr std::int32_t RESET_INTERVAL = 259200;
constexpr std::uint32_t MAX_SNAPSHOTS = Tissues::MAX_SECONDS;

// The tissue step takes signed seconds: an interval past 2^31 - 1 is a negative number that came in
// through the unsigned field, and counts as no interval.
std::int32_t surfaceSeconds(std::uint32_t intervalP)
{
    const auto seconds = static_cast<std::int32_t>(intervalP);
    return seconds < 0 ? 0 : seconds;
}

// A depth the model can step at.
double sampleDepth(double depthP)
{
    if (!VERIFY(depthP >= 0)) {
        return 0.0;
    }
    return depthP;
}

void checkDeco(bool& raisedP, std::vector<Alarm>& alarmsP, const TrimixTissueSet& tissuesP,
               std::size_t secondP)
{
    if (!raisedP && tissuesP.noDecoTimeM < 0) {
        raisedP = true;
        alarmsP.push_back({Alarm::DECO, static_cast<std::uint32_t>(secondP)});
    }
}

} // namespace

Tissues::Tissues(const SimulationSettings& settingsP, std::vector<PlanSample>& samplesP,
                 TrimixDataList& snapshotsP, const RgbmData& startP)
    : SimulationData(settingsP)
{
    applySettings(startP);
    if (!samplesP.empty()) {
        // The planned end is a good guess of the length; travel that takes longer grows the vectors.
        const std::size_t expected = std::min<std::size_t>(samplesP.back().time, MAX_SECONDS) + 1;
        m_depths.reserve(expected);
        snapshotsP.reserve(snapshotsP.size() + expected);
    }
    for (std::size_t i = 0; i < samplesP.size(); ++i) {
        if (snapshotsP.size() >= MAX_SNAPSHOTS) {
            break;
        }
        const bool descending = i == 0 || samplesP[i].depth > samplesP[i - 1].depth;
        if (!simulateSample(samplesP[i], descending, snapshotsP)) {
            break;
        }
    }
}

void Tissues::applySettings(const RgbmData& startP)
{
    const std::int32_t interval = surfaceSeconds(startP.surfaceInterval);
    const unsigned char conservatism = m_settings.conservatism;
    m_tissues = startP.tissues;
    m_tissues.init(interval > RESET_INTERVAL, conservatism, m_settings.altitude, &m_rgbm);
    m_tissues.setMixture(21, 0);
    if (interval != 0) {
        // Desaturating on air at the surface in one step; the oxygen doses decay meanwhile.
        m_tissues.step(interval, 0);
        m_rgbm.setSurfaceInterval(interval, startP.previousMaxDepth);
    }
    // Again, so that the M-values take the bubble factors of the interval.
    m_tissues.init(false, conservatism, m_settings.altitude, &m_rgbm);
    m_ascent.setDescentSpeed(m_settings.descentRate);
    m_ascent.setLastStopDepth(m_settings.lastDecoStop);
}

bool Tissues::simulateSample(PlanSample& sampleP, bool descendingP, TrimixDataList& snapshotsP)
{
    const double depth = sampleDepth(sampleP.depth);
    if (descendingP) {
        recordGasChange(sampleP.mixture, static_cast<std::uint32_t>(m_depths.size()));
    }
    if (!travel(depth, snapshotsP)) {
        return false;
    }
    if (!descendingP) {
        recordGasChange(sampleP.mixture, static_cast<std::uint32_t>(m_depths.size()));
    }
    while (m_depths.size() < sampleP.time) {
        const auto second = static_cast<std::uint32_t>(m_depths.size());
        if (m_tissues.outOfBoundsM || second > MAX_SECONDS) {
            m_alarms.push_back({Alarm::OUT_OF_BOUNDS, second});
            return false;
        }
        simulateSecond(depth, snapshotsP);
    }
    // Travel that took longer than planned ends the sample later.
    sampleP.time = static_cast<std::uint32_t>(m_depths.size());
    return true;
}

bool Tissues::travel(double targetP, TrimixDataList& snapshotsP)
{
    bool atDeepStop = false;
    for (;;) {
        const auto second = static_cast<std::uint32_t>(m_depths.size());
        if (m_tissues.outOfBoundsM || second > MAX_SECONDS) {
            m_alarms.push_back({Alarm::OUT_OF_BOUNDS, second});
            return false;
        }
        if (m_ascent.atDeepStopM && !atDeepStop) {
            m_alarms.push_back({Alarm::DEEP_STOP, second});
        }
        atDeepStop = m_ascent.atDeepStopM;
        // Each second is simulated at the depth where it starts.
        simulateSecond(m_ascent.depthM, snapshotsP);
        if (!m_ascent.step(m_tissues, targetP, 1)) {
            return true;
        }
    }
}

void Tissues::simulateSecond(double depthP, TrimixDataList& snapshotsP)
{
    m_tissues.step(1, depthP);
    checkDeco(m_decoAlarmRaised, m_alarms, m_tissues, m_depths.size());
    m_depths.push_back(depthP);
    record(snapshotsP);
}

bool Tissues::recordGasChange(const PlannerMixture* mixtureP, std::uint32_t secondP)
{
    if (!m_gasChanges.empty() && m_gasChanges.back().mixture == mixtureP) {
        return false;
    }
    // A sample without a gas keeps the one breathed.
    if (!VERIFY(mixtureP != nullptr)) {
        return false;
    }
    m_tissues.setMixture(mixtureP->getMixture());
    m_gasChanges.push_back({mixtureP, secondP});
    return true;
}

Tissues::GasSwitches Tissues::buildGasSwitches(double ppO2P,
                                               const std::vector<const PlannerMixture*>& decoMixturesP)
{
    GasSwitches switches;
    switches.reserve(decoMixturesP.size());
    for (const PlannerMixture* mixture : decoMixturesP) {
        if (VERIFY(mixture != nullptr)) {
            switches.emplace_back(mixture->getMOD(ppO2P), mixture);
        }
    }
    // Deepest first; of two at the same depth the later one in the plan's list (the gases are its
    // elements) first, so that the earlier one is breathed.
    std::sort(switches.begin(), switches.end(), [](const auto& aP, const auto& bP) {
        return aP.first != bP.first ? aP.first > bP.first
                                    : std::less<const PlannerMixture*>()(bP.second, aP.second);
    });
    return switches;
}

bool Tissues::applyGasSwitches(GasSwitches::const_iterator& positionP, GasSwitches::const_iterator endP,
                               TrimixTissueSet& tissuesP, double depthP)
{
    bool switched = false;
    while (positionP != endP && positionP->first >= depthP) {
        tissuesP.setMixture(positionP->second->getMixture());
        ++positionP;
        switched = true;
    }
    return switched;
}

void Tissues::simulateAscent(std::vector<double>& depthsP, std::vector<Alarm>& alarmsP,
                             std::vector<GasChange>& gasChangesP, TrimixDataList& snapshotsP,
                             const std::vector<const PlannerMixture*>& decoMixturesP) const
{
    // Without a planned part there is nothing to come up from.
    if (m_tissues.outOfBoundsM || m_depths.size() > MAX_SNAPSHOTS || m_depths.empty()) {
        return;
    }
    bool raised = m_decoAlarmRaised;
    const double ppO2 = m_settings.maxPPO2Deco;
    const int stopTime = m_settings.gasSwitchStop;

    const GasSwitches switches = buildGasSwitches(ppO2, decoMixturesP);
    auto position = switches.cbegin();
    if (!m_gasChanges.empty() && !switches.empty() &&
        m_gasChanges.back().mixture == switches.front().second) {
        ++position;
    }

    TrimixState state(*this);
    // Seconds of the dive: the ascent's first second is the last second of the planned part.
    const std::size_t offset = m_depths.size() - 1;
    const auto second = [&depthsP, offset] { return depthsP.size() + offset; };
    const auto stepSecond = [&] {
        const double depth = state.m_ascent.depthM;
        state.m_tissues.step(1, depth);
        checkDeco(raised, alarmsP, state.m_tissues, second());
        depthsP.push_back(depth);
        state.record(snapshotsP);
    };

    bool atDeepStop = state.m_ascent.atDeepStopM;
    for (;;) {
        const std::size_t n = second();
        if (applyGasSwitches(position, switches.cend(), state.m_tissues, state.m_ascent.depthM)) {
            gasChangesP.push_back({std::prev(position)->second, static_cast<std::uint32_t>(n)});
            // The diver waits at the switch depth.
            for (int i = 0; i < stopTime; ++i) {
                stepSecond();
            }
        }
        if (state.m_ascent.atDeepStopM && !atDeepStop) {
            alarmsP.push_back({Alarm::DEEP_STOP, static_cast<std::uint32_t>(n - 1)});
        }
        atDeepStop = state.m_ascent.atDeepStopM;
        if (state.m_tissues.outOfBoundsM || n > MAX_SECONDS) {
            alarmsP.push_back({Alarm::OUT_OF_BOUNDS, static_cast<std::uint32_t>(n)});
            return;
        }
        stepSecond();
        if (!state.m_ascent.step(state.m_tissues, 0, 1)) {
            return;
        }
    }
}

int Tissues::calculateAscentTime(const SimulationSettings& settingsP, const TrimixData& snapshotP,
                                 const std::vector<const PlannerMixture*>& decoMixturesP)
{
    if (snapshotP.getNoDecoTime() >= 0) {
        return 0;
    }
    TrimixState state(snapshotP);
    // The 180 s stop is not part of the time to surface.
    state.m_ascent.setStop180(false);
    const int stopTime = settingsP.gasSwitchStop;
    const GasSwitches switches = buildGasSwitches(settingsP.maxPPO2Deco, decoMixturesP);
    auto position = switches.cbegin();
    TrimixTissueSet& tissues = state.m_tissues;
    TrimixAscent& ascent = state.m_ascent;

    int time = 0;
    if (applyGasSwitches(position, switches.cend(), tissues, ascent.depthM)) {
        tissues.step(stopTime, ascent.depthM);
        time = stopTime;
    }
    for (;;) {
        if (!ascent.step(tissues, 0, 1)) {
            return time;
        }
        if (applyGasSwitches(position, switches.cend(), tissues, ascent.depthM)) {
            tissues.step(stopTime, ascent.depthM);
            time += stopTime;
        }
        tissues.step(1, ascent.depthM);
        time += 1;
        if (time > static_cast<int>(MAX_SECONDS) || tissues.outOfBoundsM) {
            return 0;
        }
    }
}

} // namespace Halvex::Diving
