#include "core/simulation/Tissues.h"

#include "core/plan/PlannerMixture.h"
#include "core/simulation/TrimixStepper.h"
#include "toolkit/ErrorLog.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>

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

void checkDeco(bool& raisedP, std::vector<Alarm>& alarmsP, int noDecoTimeP, std::size_t secondP)
{
    if (!raisedP && noDecoTimeP < 0) {
        raisedP = true;
        alarmsP.push_back({Alarm::DECO, static_cast<std::uint32_t>(secondP)});
    }
}

} // namespace

Tissues::Tissues(const SimulationSettings& settingsP, std::vector<PlanSample>& samplesP,
                 TrimixDataList& snapshotsP, const RgbmData& startP, Lists* listsP)
    : SimulationData(settingsP), m_lent(listsP)
{
    if (m_lent != nullptr) {
        m_depths.swap(m_lent->depths);
        m_alarms.swap(m_lent->alarms);
        m_gasChanges.swap(m_lent->gasChanges);
        m_depths.clear();
        m_alarms.clear();
        m_gasChanges.clear();
    }
    applySettings(startP);
    if (!samplesP.empty()) {
        // The planned end is a good guess of the length; travel that takes longer grows the vectors.
        const std::size_t expected = std::min<std::size_t>(samplesP.back().time, MAX_SECONDS) + 1;
        m_depths.reserve(expected);
        snapshotsP.reserve(snapshotsP.size() + expected);
    }
    TrimixStepper stepper(*this);
    for (std::size_t i = 0; i < samplesP.size(); ++i) {
        if (snapshotsP.size() >= MAX_SNAPSHOTS) {
            break;
        }
        const bool descending = i == 0 || samplesP[i].depth > samplesP[i - 1].depth;
        if (!simulateSample(samplesP[i], descending, snapshotsP, stepper)) {
            break;
        }
    }
}

Tissues::~Tissues()
{
    if (m_lent != nullptr) {
        m_depths.swap(m_lent->depths);
        m_alarms.swap(m_lent->alarms);
        m_gasChanges.swap(m_lent->gasChanges);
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

bool Tissues::simulateSample(PlanSample& sampleP, bool descendingP, TrimixDataList& snapshotsP,
                             TrimixStepper& stepperP)
{
    const double depth = sampleDepth(sampleP.depth);
    if (descendingP) {
        recordGasChange(sampleP.mixture, static_cast<std::uint32_t>(m_depths.size()), stepperP);
    }
    if (!travel(depth, snapshotsP, stepperP)) {
        return false;
    }
    if (!descendingP) {
        recordGasChange(sampleP.mixture, static_cast<std::uint32_t>(m_depths.size()), stepperP);
    }
    while (m_depths.size() < sampleP.time) {
        const auto second = static_cast<std::uint32_t>(m_depths.size());
        if (stepperP.isOutOfBounds() || second > MAX_SECONDS) {
            m_alarms.push_back({Alarm::OUT_OF_BOUNDS, second});
            return false;
        }
        simulateSecond(depth, snapshotsP, stepperP);
    }
    // Travel that took longer than planned ends the sample later.
    sampleP.time = static_cast<std::uint32_t>(m_depths.size());
    return true;
}

bool Tissues::travel(double targetP, TrimixDataList& snapshotsP, TrimixStepper& stepperP)
{
    bool atDeepStop = false;
    for (;;) {
        const auto second = static_cast<std::uint32_t>(m_depths.size());
        if (stepperP.isOutOfBounds() || second > MAX_SECONDS) {
            m_alarms.push_back({Alarm::OUT_OF_BOUNDS, second});
            return false;
        }
        if (m_ascent.atDeepStopM && !atDeepStop) {
            m_alarms.push_back({Alarm::DEEP_STOP, second});
        }
        atDeepStop = m_ascent.atDeepStopM;
        // Each second is simulated at the depth where it starts.
        simulateSecond(m_ascent.depthM, snapshotsP, stepperP);
        if (!stepperP.stepAscent(targetP)) {
            return true;
        }
    }
}

void Tissues::simulateSecond(double depthP, TrimixDataList& snapshotsP, TrimixStepper& stepperP)
{
    stepperP.stepTissues(1, depthP);
    checkDeco(m_decoAlarmRaised, m_alarms, stepperP.getNoDecoTime(), m_depths.size());
    m_depths.push_back(depthP);
    stepperP.record(snapshotsP);
}

bool Tissues::recordGasChange(const PlannerMixture* mixtureP, std::uint32_t secondP, TrimixStepper& stepperP)
{
    if (!m_gasChanges.empty() && m_gasChanges.back().mixture == mixtureP) {
        return false;
    }
    // A sample without a gas keeps the one breathed.
    if (!VERIFY(mixtureP != nullptr)) {
        return false;
    }
    stepperP.setMixture(mixtureP->getMixture());
    m_gasChanges.push_back({mixtureP, secondP});
    return true;
}

void Tissues::buildGasSwitches(double ppO2P, const std::vector<const PlannerMixture*>& decoMixturesP,
                               GasSwitches& switchesP)
{
    switchesP.clear();
    for (const PlannerMixture* mixture : decoMixturesP) {
        if (VERIFY(mixture != nullptr)) {
            switchesP.emplace_back(mixture->getMOD(ppO2P), mixture);
        }
    }
    // Deepest first; of two at the same depth the later one in the plan's list (the gases are its
    // elements) first, so that the earlier one is breathed.
    std::sort(switchesP.begin(), switchesP.end(), [](const auto& aP, const auto& bP) {
        return aP.first != bP.first ? aP.first > bP.first
                                    : std::less<const PlannerMixture*>()(bP.second, aP.second);
    });
}

bool Tissues::applyGasSwitches(GasSwitches::const_iterator& positionP, GasSwitches::const_iterator endP,
                               TrimixStepper& stepperP, double depthP)
{
    bool switched = false;
    while (positionP != endP && positionP->first >= depthP) {
        stepperP.setMixture(positionP->second->getMixture());
        ++positionP;
        switched = true;
    }
    return switched;
}

bool Tissues::canAscend() const
{
    // Without a planned part there is nothing to come up from.
    return !m_tissues.outOfBoundsM && m_depths.size() <= MAX_SNAPSHOTS && !m_depths.empty();
}

// One ascent on its way up from the end of the planned part: where it stands in its gas switches,
// what it has raised and the lists it fills.
class Tissues::AscentRun
{
public:
    AscentRun(const Tissues& diveP, const Ascent& listsP, const GasSwitches& switchesP)
        : lists(listsP), position(switchesP.cbegin()), end(switchesP.cend()), raised(diveP.m_decoAlarmRaised),
          atDeepStop(diveP.m_ascent.atDeepStopM), offset(diveP.m_depths.size() - 1)
    {
        // The gas breathed at the end of the planned part is not switched to again.
        if (!diveP.m_gasChanges.empty() && position != end &&
            diveP.m_gasChanges.back().mixture == position->second) {
            ++position;
        }
    }

    // The second of the dive: the ascent's first second is the last second of the planned part.
    std::size_t second() const { return lists.depths.size() + offset; }

    // Whether the other run, at the same state, would switch to the very gases this one switches to
    // at the depth; if so it takes the same switches.
    bool followedBy(AscentRun& otherP, double depthP) const
    {
        auto mine = position;
        auto theirs = otherP.position;
        for (;;) {
            const bool switchMine = mine != end && mine->first >= depthP;
            const bool switchTheirs = theirs != otherP.end && theirs->first >= depthP;
            if (!switchMine && !switchTheirs) {
                otherP.position = theirs;
                return true;
            }
            if (switchMine != switchTheirs || mine->second != theirs->second) {
                return false;
            }
            ++mine;
            ++theirs;
        }
    }

    // Simulates until the surface. With a follower, stops at the start of the first second whose gas
    // switches differ between the two, and returns false; the state is then where both stand.
    bool run(TrimixStepper& stepperP, const SimulationSettings& settingsP, AscentRun* followerP)
    {
        const auto stepSecond = [&] {
            const double depth = stepperP.getAscent().depthM;
            stepperP.stepTissues(1, depth);
            checkDeco(raised, lists.alarms, stepperP.getNoDecoTime(), second());
            lists.depths.push_back(depth);
            stepperP.record(lists.snapshots);
        };
        for (;;) {
            const std::size_t n = second();
            const double depth = stepperP.getAscent().depthM;
            if (followerP != nullptr && !followedBy(*followerP, depth)) {
                return false;
            }
            if (applyGasSwitches(position, end, stepperP, depth)) {
                lists.gasChanges.push_back({std::prev(position)->second, static_cast<std::uint32_t>(n)});
                // The diver waits at the switch depth.
                for (int i = 0; i < settingsP.gasSwitchStop; ++i) {
                    stepSecond();
                }
            }
            const bool nowAtDeepStop = stepperP.getAscent().atDeepStopM;
            if (nowAtDeepStop && !atDeepStop) {
                lists.alarms.push_back({Alarm::DEEP_STOP, static_cast<std::uint32_t>(n - 1)});
            }
            atDeepStop = nowAtDeepStop;
            if (stepperP.isOutOfBounds() || n > MAX_SECONDS) {
                lists.alarms.push_back({Alarm::OUT_OF_BOUNDS, static_cast<std::uint32_t>(n)});
                return true;
            }
            stepSecond();
            if (!stepperP.stepAscent(0)) {
                return true;
            }
        }
    }

    // Takes over where another run stands: its raised events and the first counts of its lists.
    void takeOver(const AscentRun& otherP, std::size_t depthsP, std::size_t alarmsP, std::size_t changesP,
                  std::size_t snapshotsP)
    {
        raised = otherP.raised;
        atDeepStop = otherP.atDeepStop;
        const Ascent& from = otherP.lists;
        lists.depths.insert(lists.depths.end(), from.depths.begin(), from.depths.begin() + depthsP);
        lists.alarms.insert(lists.alarms.end(), from.alarms.begin(), from.alarms.begin() + alarmsP);
        lists.gasChanges.insert(lists.gasChanges.end(), from.gasChanges.begin(),
                                from.gasChanges.begin() + changesP);
        lists.snapshots.assignFront(from.snapshots, snapshotsP);
    }

    const Ascent& lists;
    GasSwitches::const_iterator position;
    GasSwitches::const_iterator end;
    bool raised;
    bool atDeepStop;
    std::size_t offset;
};

void Tissues::simulateAscent(std::vector<double>& depthsP, std::vector<Alarm>& alarmsP,
                             std::vector<GasChange>& gasChangesP, TrimixDataList& snapshotsP,
                             const std::vector<const PlannerMixture*>& decoMixturesP) const
{
    GasSwitches switches;
    simulateAscent({depthsP, alarmsP, gasChangesP, snapshotsP}, decoMixturesP, switches);
}

void Tissues::simulateAscent(const Ascent& listsP, const std::vector<const PlannerMixture*>& decoMixturesP,
                             GasSwitches& switchesP) const
{
    if (!canAscend()) {
        return;
    }
    buildGasSwitches(m_settings.maxPPO2Deco, decoMixturesP, switchesP);
    AscentRun ascent(*this, listsP, switchesP);
    TrimixState state(*this);
    TrimixStepper stepper(state);
    ascent.run(stepper, m_settings, nullptr);
}

void Tissues::simulateAscents(const Ascent& firstP, const std::vector<const PlannerMixture*>& firstDecoP,
                              const Ascent& otherP, const std::vector<const PlannerMixture*>& otherDecoP,
                              GasSwitches (&switchesP)[2]) const
{
    if (!canAscend()) {
        return;
    }
    buildGasSwitches(m_settings.maxPPO2Deco, firstDecoP, switchesP[0]);
    buildGasSwitches(m_settings.maxPPO2Deco, otherDecoP, switchesP[1]);
    AscentRun first(*this, firstP, switchesP[0]);
    AscentRun other(*this, otherP, switchesP[1]);
    TrimixState state(*this);
    std::optional<TrimixState> fork;
    {
        TrimixStepper stepper(state);
        if (!first.run(stepper, m_settings, &other)) {
            // The other ascent goes its own way from here.
            stepper.store();
            fork.emplace(state);
            other.takeOver(first, firstP.depths.size(), firstP.alarms.size(), firstP.gasChanges.size(),
                           firstP.snapshots.size());
            first.run(stepper, m_settings, nullptr);
        }
    }
    if (!fork) {
        // Never apart: the other ascent is the first one.
        other.takeOver(first, firstP.depths.size(), firstP.alarms.size(), firstP.gasChanges.size(),
                       firstP.snapshots.size());
        return;
    }
    TrimixStepper stepper(*fork);
    other.run(stepper, m_settings, nullptr);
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
    GasSwitches switches;
    buildGasSwitches(settingsP.maxPPO2Deco, decoMixturesP, switches);
    auto position = switches.cbegin();
    TrimixStepper stepper(state);
    const TrimixAscent& ascent = stepper.getAscent();

    int time = 0;
    if (applyGasSwitches(position, switches.cend(), stepper, ascent.depthM)) {
        stepper.stepTissues(stopTime, ascent.depthM);
        time = stopTime;
    }
    for (;;) {
        if (!stepper.stepAscent(0)) {
            return time;
        }
        if (applyGasSwitches(position, switches.cend(), stepper, ascent.depthM)) {
            stepper.stepTissues(stopTime, ascent.depthM);
            time += stopTime;
        }
        stepper.stepTissues(1, ascent.depthM);
        time += 1;
        if (time > static_cast<int>(MAX_SECONDS) || stepper.isOutOfBounds()) {
            return 0;
        }
    }
}

} // namespace Halvex::Diving
