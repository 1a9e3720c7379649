/*
 * Computes a dive one second at a time and keeps the whole model state of each second, as a plain
 * reference to compare other results with. The constructor runs the planned samples through
 * sample, travel and second, which append to depths and snapshots together, so the size of depths
 * is also the current time. From that end state ascend works out a way up on copies, and
 * ascentTime does the same from a single snapshot but returns just the duration. The difference
 * functions compare two states exactly and name the first field that differs.
 */
#include "ReferenceDive.h"

#include "core/plan/PlannerMixture.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace Halvex::Diving::Testing {

namespace {

std::vector<std::pair<double, const PlannerMixture*>>
switchesFor(double ppO2P, const std::vector<const PlannerMixture*>& decoP)
{
    std::vector<std::pair<double, const PlannerMixture*>> switches;
    for (const PlannerMixture* mixture : decoP) {
        switches.emplace_back(mixture->getMOD(ppO2P), mixture);
    }
    // Deepest first; equal depths: later in the plan's list first (the list is in plan order).
    std::stable_sort(switches.begin(), switches.end(),
                     [](const auto& aP, const auto& bP) { return aP.first > bP.first; });
    // An insertion pass over neighbours of equal depth puts the higher address first. Addresses
    // stand for plan order here, so the pointers must come from one contiguous list. Different
    // depths are never swapped, which keeps the sorting above intact.
    for (std::size_t i = 1; i < switches.size(); ++i) {
        for (std::size_t j = i; j > 0 && switches[j].first == switches[j - 1].first &&
                                switches[j].second > switches[j - 1].second;
             --j) {
            std::swap(switches[j], switches[j - 1]);
        }
    }
    return switches;
}

// Takes every switch at or below the current depth and moves the caller's position past it, so
// none is applied twice. With switches at 21.4 m and 6 m, nothing happens at 25 m, the first is
// taken at 21 m and the second at 6 m. If several are passed at once, the last and shallowest gas
// remains. A true result guarantees that the position has moved at least one entry.
template <class It>
bool applySwitches(It& positionP, It endP, TrimixTissueSet& tissuesP, double depthP)
{
    bool switched = false;
    while (positionP != endP && positionP->first >= depthP) {
        tissuesP.setMixture(positionP->second->getMixture());
        ++positionP;
        switched = true;
    }
    return switched;
}

} // namespace

ReferenceDive::ReferenceDive(IFathomixSettings& settingsP, std::vector<PlanSample>& samplesP,
                             const Tissues::RgbmData& startP)
    : settings(settingsP)
{
    const auto level = static_cast<unsigned char>(settings.getPersonalMode().getSelection());
    // Each step of the altitude setting counts 1500 m, so selection 2 gives 3000 m.
    const double altitude = settings.getAltitudeMode().getSelection() * 1500.0;
    tissues = startP.tissues;
    // 259200 seconds are three days. The tissues are tied to this object's own rgbm here.
    tissues.init(static_cast<std::int32_t>(startP.surfaceInterval) > 259200, level, altitude, &rgbm);
    // The surface interval is spent on air at depth 0, so the gas must be set before the step. An
    // interval of zero skips both the step and the rgbm update.
    tissues.setMixture(21, 0);
    if (startP.surfaceInterval != 0) {
        tissues.step(static_cast<int>(startP.surfaceInterval), 0);
        rgbm.setSurfaceInterval(static_cast<int>(startP.surfaceInterval), startP.previousMaxDepth);
    }
    // Comes after the interval, so this second init works on the tissues as the surface time left
    // them.
    tissues.init(false, level, altitude, &rgbm);
    ascent.setDescentSpeed(settings.getDescentRate().getValue());
    ascent.setLastStopDepth(settings.getLastDecoStop().getValue());

    for (std::size_t i = 0; i < samplesP.size(); ++i) {
        // Samples not reached by this limit keep the time they came with.
        if (snapshots.size() >= 36000) {
            break;
        }
        // The first sample counts as a descent. One at the same depth as its predecessor does not,
        // so its gas changes after the travel.
        if (!sample(samplesP[i], i == 0 || samplesP[i].depth > samplesP[i - 1].depth)) {
            break;
        }
    }
}

// Going down, the new gas is breathed from the start of the travel; otherwise it is taken on
// arrival. A false result ends the dive and leaves the sample's time as it was.
bool ReferenceDive::sample(PlanSample& sampleP, bool descendingP)
{
    if (descendingP) {
        change(sampleP.mixture);
    }
    if (!travel(sampleP.depth)) {
        return false;
    }
    if (!descendingP) {
        change(sampleP.mixture);
    }
    // The sample's time is counted from the start of the dive, not from the previous sample. If
    // the travel alone took longer, no second is added.
    while (depths.size() < sampleP.time) {
        if (tissues.outOfBoundsM || depths.size() >= 36001) {
            alarms.push_back({Alarm::OUT_OF_BOUNDS, static_cast<std::uint32_t>(depths.size())});
            return false;
        }
        second(sampleP.depth);
    }
    // Writes back the real end: a sample meant to end at 60 whose travel lasts until 95 becomes
    // 95.
    sampleP.time = static_cast<std::uint32_t>(depths.size());
    return true;
}

// Records the current depth before each move, so even a travel without distance takes one second.
// The loop ends when the ascent model reports no further step.
bool ReferenceDive::travel(double targetP)
{
    bool previous = false;
    for (;;) {
        const auto n = static_cast<std::uint32_t>(depths.size());
        if (tissues.outOfBoundsM || n >= 36001) {
            alarms.push_back({Alarm::OUT_OF_BOUNDS, n});
            return false;
        }
        // Raises the alarm on entering a deep stop, not during it. The flag starts as false in
        // each travel, so one that begins at a deep stop raises it too.
        if (ascent.atDeepStopM && !previous) {
            alarms.push_back({Alarm::DEEP_STOP, n});
        }
        previous = ascent.atDeepStopM;
        second(ascent.depthM);
        if (!ascent.step(tissues, targetP, 1)) {
            return true;
        }
    }
}

void ReferenceDive::second(double depthP)
{
    tissues.step(1, depthP);
    // The alarm is given once per dive. It must come before the push, while the size of depths is
    // still the index of this second.
    if (!raised && tissues.noDecoTimeM < 0) {
        raised = true;
        alarms.push_back({Alarm::DECO, static_cast<std::uint32_t>(depths.size())});
    }
    depths.push_back(depthP);
    snapshots.push_back(FullSnapshot{rgbm, tissues, ascent});
}

// Gases are compared by address, so two plan entries with equal percentages still count as a
// change. The time noted is the first second breathed on the new gas.
void ReferenceDive::change(const PlannerMixture* mixtureP)
{
    if (!gasChanges.empty() && gasChanges.back().mixture == mixtureP) {
        return;
    }
    tissues.setMixture(mixtureP->getMixture());
    gasChanges.push_back({mixtureP, static_cast<std::uint32_t>(depths.size())});
}

// Leaves the planned dive untouched, so it can be called again with other gases. The result is
// empty if the dive has no seconds, went out of bounds or is longer than 36000.
ReferenceDive::Ascent ReferenceDive::ascend(const std::vector<const PlannerMixture*>& decoP) const
{
    Ascent out;
    if (tissues.outOfBoundsM || depths.size() > 36000 || depths.empty()) {
        return out;
    }
    // Carries over whether the planned part already raised the deco alarm, so the ascent does not
    // repeat it.
    bool raisedHere = raised;
    const int stopTime = settings.getGasSwitchStop().getValue();
    const auto switches = switchesFor(settings.getMaxPPO2Deco().getValue(), decoP);
    auto position = switches.begin();
    // If the diver already breathes the deepest gas of the list, its switch is skipped and costs
    // no stop.
    if (!gasChanges.empty() && !switches.empty() && gasChanges.back().mixture == switches.front().second) {
        ++position;
    }
    // The tissues get the copied r and not the member, so that stepping t cannot reach the state
    // of the planned dive.
    TrimixRGBM r(rgbm);
    TrimixTissueSet t(tissues, &r);
    TrimixAscent a(ascent);
    const auto step = [&] {
        t.step(1, a.depthM);
        if (!raisedHere && t.noDecoTimeM < 0) {
            raisedHere = true;
            out.alarms.push_back(
                {Alarm::DECO, static_cast<std::uint32_t>(out.depths.size() + depths.size() - 1)});
        }
        out.depths.push_back(a.depthM);
        out.snapshots.push_back(FullSnapshot{r, t, a});
    };
    bool previous = a.atDeepStopM;
    for (;;) {
        // The first second of the ascent shares its number with the last planned one, hence the 1
        // taken off: after 100 planned seconds, 0 to 99, the ascent starts at 99.
        const auto n = static_cast<std::uint32_t>(out.depths.size() + depths.size() - 1);
        if (applySwitches(position, switches.end(), t, a.depthM)) {
            // Several gases passed at once give one entry, for the last of them, and one stop. The
            // depth stays the same during the stop, because a is not stepped.
            out.gasChanges.push_back({std::prev(position)->second, n});
            for (int i = 0; i < stopTime; ++i) {
                step();
            }
        }
        if (a.atDeepStopM && !previous) {
            // The stop was entered by the move after second n - 1. In the first round previous
            // equals the current state, so n - 1 cannot drop below zero here.
            out.alarms.push_back({Alarm::DEEP_STOP, n - 1});
        }
        previous = a.atDeepStopM;
        // n dates from before a switch stop, so the seconds of that stop count towards the limit
        // from the next round on.
        if (t.outOfBoundsM || n >= 36001) {
            out.alarms.push_back({Alarm::OUT_OF_BOUNDS, n});
            return out;
        }
        step();
        if (!a.step(t, 0, 1)) {
            return out;
        }
    }
}

// Returns the seconds to the surface from one snapshot. Zero means that no decompression is due,
// but also that the ascent ran out of bounds or past 36000 seconds.
int ReferenceDive::ascentTime(IFathomixSettings& settingsP, const FullSnapshot& snapshotP,
                              const std::vector<const PlannerMixture*>& decoP)
{
    if (snapshotP.tissues.noDecoTimeM >= 0) {
        return 0;
    }
    TrimixRGBM r(snapshotP.rgbm);
    TrimixTissueSet t(snapshotP.tissues, &r);
    TrimixAscent a(snapshotP.ascent);
    a.setStop180(false);
    const int stopTime = settingsP.getGasSwitchStop().getValue();
    const auto switches = switchesFor(settingsP.getMaxPPO2Deco().getValue(), decoP);
    auto position = switches.begin();
    int time = 0;
    // Gases already allowed at the starting depth are taken at once, with a single stop for all of
    // them. Unlike in ascend, the stop is one long tissue step, and the deepest gas is not
    // skipped.
    if (applySwitches(position, switches.end(), t, a.depthM)) {
        t.step(stopTime, a.depthM);
        time = stopTime;
    }
    for (;;) {
        // The move comes before the second is counted, so the call that ends the ascent adds
        // nothing: if the 41st call returns false, the result is 40 plus the switch stops.
        if (!a.step(t, 0, 1)) {
            return time;
        }
        if (applySwitches(position, switches.end(), t, a.depthM)) {
            t.step(stopTime, a.depthM);
            time += stopTime;
        }
        t.step(1, a.depthM);
        time += 1;
        if (time > 36000 || t.outOfBoundsM) {
            return 0;
        }
    }
}

namespace {

// Collects the name of the first differing field.
class Differ
{
public:
    // Later differences are ignored once one is stored. Because the test negates equality, a NaN
    // counts as different even from another NaN.
    template <class T>
    Differ& field(const char* nameP, const T& aP, const T& bP)
    {
        if (m_first.empty() && !(aP == bP)) {
            std::ostringstream out;
            // 17 digits are enough to tell any two different doubles apart in the message.
            out.precision(17);
            out << nameP << ": " << aP << " != " << bP;
            m_first = out.str();
        }
        return *this;
    }
    Differ& gas(const std::string& nameP, const TrimixMixture& aP, const TrimixMixture& bP)
    {
        return field((nameP + ".oxygen").c_str(), aP.getOxygen(), bP.getOxygen())
            .field((nameP + ".helium").c_str(), aP.getHelium(), bP.getHelium())
            .field((nameP + ".altitude").c_str(), aP.getAltitudeFactor(), bP.getAltitudeFactor())
            .field((nameP + ".changed").c_str(), aP.isChanged(), bP.isChanged());
    }
    Differ& sub(const std::string& nameP, const TrimixSubTissue& aP, const TrimixSubTissue& bP)
    {
        return field((nameP + ".pressure").c_str(), aP.pressureM, bP.pressureM)
            .field((nameP + ".outOfBounds").c_str(), aP.outOfBoundsM, bP.outOfBoundsM)
            .field((nameP + ".halfTimeOn").c_str(), aP.getHalfTimeOn(), bP.getHalfTimeOn())
            .field((nameP + ".halfTimeOff").c_str(), aP.getHalfTimeOff(), bP.getHalfTimeOff())
            .field((nameP + ".m0").c_str(), aP.getM0(), bP.getM0())
            .field((nameP + ".slope").c_str(), aP.getSlope(), bP.getSlope())
            .field((nameP + ".bound").c_str(), aP.getBoundFactor(), bP.getBoundFactor());
    }
    // Empty if all compared fields were equal.
    std::string result() const { return m_first; }

private:
    std::string m_first;
};

} // namespace

// The order of the calls decides what is reported: tissues come first, so a difference in tissue 3
// hides one in depth. Numbers are compared without tolerance.
std::string difference(const TrimixTissueSet& aP, const TrimixTissueSet& bP)
{
    Differ d;
    for (int i = 0; i < TrimixTissueSet::NUMBER_OF_TISSUES; ++i) {
        const TrimixTissue& a = aP.tissuesM[i];
        const TrimixTissue& b = bP.tissuesM[i];
        const std::string name = "tissue " + std::to_string(i);
        d.sub(name + " N2", a.nitrogenM, b.nitrogenM)
            .sub(name + " He", a.heliumM, b.heliumM)
            .field((name + " altitude").c_str(), a.altitudeFactorM, b.altitudeFactorM)
            .field((name + " bubble").c_str(), a.bubbleFactorM, b.bubbleFactorM)
            .field((name + " gradient").c_str(), a.gradientFactorM, b.gradientFactorM)
            .field((name + " noDeco").c_str(), a.noDecoTimeM, b.noDecoTimeM)
            .field((name + " mValue").c_str(), a.mValueM, b.mValueM)
            .field((name + " mSlope").c_str(), a.mSlopeM, b.mSlopeM);
    }
    return d.field("cns", aP.oxygenM.cnsM, bP.oxygenM.cnsM)
        .field("otu", aP.oxygenM.otuM, bP.oxygenM.otuM)
        .gas("mixture", aP.mixtureM, bP.mixtureM)
        .gas("reference", aP.referenceMixtureM, bP.referenceMixtureM)
        .field("mValueFactor", aP.mValueFactorM, bP.mValueFactorM)
        .field("gradientFactor", aP.gradientFactorM, bP.gradientFactorM)
        .field("depth", aP.depthM, bP.depthM)
        .field("ceiling", aP.ceilingM, bP.ceilingM)
        .field("noDeco", aP.noDecoTimeM, bP.noDecoTimeM)
        .field("outOfBounds", aP.outOfBoundsM, bP.outOfBoundsM)
        .result();
}

std::string difference(const TrimixRGBM& aP, const TrimixRGBM& bP)
{
    // The chain runs on a temporary, which is fine because result returns its own string before
    // the temporary ends.
    return Differ()
        .field("previousMaxDepth", aP.previousMaxDepthM, bP.previousMaxDepthM)
        .field("maxDepth", aP.maxDepthM, bP.maxDepthM)
        .field("diveDays", aP.diveDaysM, bP.diveDaysM)
        .field("surfaceIntervalMinutes", aP.surfaceIntervalMinutesM, bP.surfaceIntervalMinutesM)
        .field("repetitiveN2", aP.repetitiveN2M, bP.repetitiveN2M)
        .field("reverseN2", aP.reverseN2M, bP.reverseN2M)
        .field("multiDayN2", aP.multiDayN2M, bP.multiDayN2M)
        .field("repetitiveHe", aP.repetitiveHeM, bP.repetitiveHeM)
        .field("reverseHe", aP.reverseHeM, bP.reverseHeM)
        .field("multiDayHe", aP.multiDayHeM, bP.multiDayHeM)
        .field("factorN2", aP.factorN2M, bP.factorN2M)
        .field("factorHe", aP.factorHeM, bP.factorHeM)
        .result();
}

// Covers the settings as well as the progress of the ascent, so two ascents at equal depth still
// differ if their speeds or remaining stops do.
std::string difference(const TrimixAscent& aP, const TrimixAscent& bP)
{
    return Differ()
        .field("stop180On", aP.stop180OnM, bP.stop180OnM)
        .field("descentSpeed", aP.descentSpeedM, bP.descentSpeedM)
        .field("ascentSpeed", aP.ascentSpeedM, bP.ascentSpeedM)
        .field("lastStopDepth", aP.lastStopDepthM, bP.lastStopDepthM)
        .field("depth", aP.depthM, bP.depthM)
        .field("maxDepth", aP.maxDepthM, bP.maxDepthM)
        .field("stop180Remaining", aP.stop180RemainingM, bP.stop180RemainingM)
        .field("deepStopDepth", aP.deepStopDepthM, bP.deepStopDepthM)
        .field("deepStopRemaining", aP.deepStopRemainingM, bP.deepStopRemainingM)
        .field("deepStopCount", aP.deepStopCountM, bP.deepStopCountM)
        .field("deepStopLimit", aP.deepStopLimitM, bP.deepStopLimitM)
        .field("atDeepStop", aP.atDeepStopM, bP.atDeepStopM)
        .result();
}

} // namespace Halvex::Diving::Testing
