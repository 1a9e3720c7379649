/*
 * Runs planned dives through Tissues and checks the depth profiles, alarms, gas changes and
 * per-second snapshots that come out. A Tissues object simulates the planned part while it is
 * constructed, filling a snapshot list the caller supplies, and its ascent methods then go on from
 * that end with a list of deco gases. One group of tests compares compact snapshots with full
 * model copies recorded beside them, another compares two ascents run together with the same
 * ascents run alone. The rest pin exact seconds and depths for chosen plans, or check rules over a
 * grid of depths, times and gases.
 */
#include "core/simulation/Tissues.h"
#include "ModelDifference.h"
#include "SimulationTestSupport.h"
#include "testsupport/ErrorLogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace Halvex::Diving;
using namespace Halvex::Diving::Testing;

namespace {

using Gases = std::vector<const PlannerMixture*>;

// The plan fills both lists in one call and the flag picks which one is returned. The pointers are
// not owned by the result, so callers keep the plan alive for as long as they use them.
Gases decoGases(const std::shared_ptr<DivePlan>& planP, bool withoutLostP = false)
{
    Gases deco;
    Gases withoutLost;
    planP->getDecoMixtures(&deco, &withoutLost);
    return withoutLostP ? withoutLost : deco;
}

// What one ascent produces. Depths and snapshots run in parallel, one entry per second, so the
// same index reads both; alarms and gas changes carry their own times instead.
struct Ascent
{
    std::vector<double> depths;
    std::vector<Alarm> alarms;
    std::vector<GasChange> gasChanges;
    TrimixDataList snapshots;
};

// The Tissues object is const here, so several ascents with different gas lists can start from the
// same planned part without affecting one another.
Ascent ascend(const Tissues& tissuesP, const Gases& decoP)
{
    Ascent a;
    tissuesP.simulateAscent(a.depths, a.alarms, a.gasChanges, a.snapshots, decoP);
    return a;
}

std::size_t bases(const TrimixDataList& snapshotsP)
{
    // Bases are told apart by address, not by content: two bases with equal values count as two,
    // which is what a test of sharing needs.
    std::set<const TrimixData::Base*> distinct;
    for (const TrimixData& data : snapshotsP) {
        distinct.insert(&data.getBase());
    }
    return distinct.size();
}

// The first second whose compact snapshot reads differently from the full copy of the model that the
// run kept beside it, or "".
std::string compare(const TrimixDataList& compactP)
{
    const std::vector<TrimixDataList::FullCopy>& fullP = compactP.getFullCopies();
    // Checked first because the loop uses one index for both lists; with different lengths it
    // could read past the end of the full copies.
    if (compactP.size() != fullP.size()) {
        return "sizes " + std::to_string(compactP.size()) + " and " + std::to_string(fullP.size());
    }
    for (std::size_t i = 0; i < compactP.size(); ++i) {
        const TrimixData& data = compactP[i];
        const TrimixDataList::FullCopy& full = fullP[i];
        // Each later check runs only while diff is still empty, so the text returned names the
        // first kind of mismatch: tissues, bubble model, ascent state, resumed state, then the
        // direct getters.
        std::string diff = difference(data.getTissues(), full.tissues);
        if (diff.empty()) {
            diff = difference(data.getRgbm(), full.rgbm);
        }
        if (diff.empty()) {
            diff = difference(data.getAscent(), full.ascent);
        }
        if (diff.empty()) {
            // Resuming from the snapshot gives the same working objects.
            const TrimixState state(data);
            // The three results are joined, so a resumed state that differs in several parts
            // reports them together.
            diff = difference(state.m_tissues, full.tissues) + difference(state.m_rgbm, full.rgbm) +
                   difference(state.m_ascent, full.ascent);
        }
        if (diff.empty()) {
            const TrimixTissueSet& t = full.tissues;
            // The getters are compared with exact equality, not a tolerance, because the compact
            // form has to give back the same numbers as the full copy.
            bool same = data.getDepth() == t.depthM && data.getCeiling() == t.ceilingM &&
                        data.getNoDecoTime() == t.noDecoTimeM && data.isOutOfBounds() == t.outOfBoundsM &&
                        data.getOxygen().cnsM == t.oxygenM.cnsM && data.getOxygen().otuM == t.oxygenM.otuM &&
                        data.getMixture().getOxygen() == t.mixtureM.getOxygen() &&
                        data.getMixture().getHelium() == t.mixtureM.getHelium() &&
                        data.getMixture().getAltitudeFactor() == t.mixtureM.getAltitudeFactor() &&
                        data.isAtDeepStop() == full.ascent.atDeepStopM;
            for (int k = 0; k < TrimixTissueSet::NUMBER_OF_TISSUES; ++k) {
                // The two shares start at different values so that a getLoad that leaves its
                // output unwritten shows up as a mismatch: untouched, they would compare as -1 and
                // -2.
                double shareA = -1;
                double shareB = -2;
                same = same && data.getLoad(k, &shareA) == t.tissuesM[k].getLoad(&shareB) && shareA == shareB;
            }
            if (!same) {
                diff = "direct reads";
            }
        }
        if (!diff.empty()) {
            return "second " + std::to_string(i) + ": " + diff;
        }
    }
    return "";
}

// One dive and its settings. The rows fill the fields by position, so the field order matters, and
// trailing fields left out of a row take the defaults given here.
struct EquivalenceCase
{
    std::string name;
    std::vector<TestGas> gases;
    // Depth, run time and gas index of each sample.
    std::vector<std::tuple<double, std::uint32_t, int>> samples;
    std::vector<std::uint32_t> lost;
    // Seconds since an earlier dive. At 0 the test starts from a default tissue set; any other
    // value makes it load the tissues with an earlier dive first.
    std::uint32_t surfaceInterval = 0;
    double previousMaxDepth = 0;
    int personalMode = 2;
    int altitudeMode = 0;
    double lastStop = 3;
    // Metres for the stop and metres per second for the rate, so 0.2 stands for 12 m/min.
    double descentRate = 0.2;
    int gasSwitchStop = 60;
};

// The numbers are the percentages of oxygen and helium; the rest is nitrogen. Gases without
// Cylinder::DECO serve as bottom gases in the cases.
const TestGas TX1070{10, 70};
const TestGas TX2135{21, 35};
const TestGas AIR{21, 0};
const TestGas TX1845_DECO{18, 45, Cylinder::DECO};
const TestGas EAN50_DECO{50, 0, Cylinder::DECO};
const TestGas O2_DECO{100, 0, Cylinder::DECO};

// Run times count from the start of the dive, not from the sample before. In the multi-level row
// the 21 m sample ends at 1800 s, so travel from 55 m and the stay share the 300 s after 1500 s.
std::vector<EquivalenceCase> equivalenceCases()
{
    return {
        {"TrimixAt40m", {TX2135, EAN50_DECO}, {{40, 1500, 0}}, {1}},
        {"TrimixAt100mWithThreeDecoGases", {TX1070, TX1845_DECO, EAN50_DECO, O2_DECO}, {{100, 1200, 0}}, {2}},
        // Deeper than the dive before: every new deepest second changes the bubble factors.
        {"RepetitiveReverseProfile", {AIR, EAN50_DECO}, {{45, 1200, 0}}, {}, 3600, 30},
        {"MultiLevelWithGasSwitchOnTheWayUp",
         {TX2135, EAN50_DECO, AIR},
         {{55, 1500, 0}, {21, 1800, 1}, {30, 2000, 2}, {9, 2600, 2}},
         {1}},
        {"AltitudeConservativeSixMetreStops",
         {TX1845_DECO, EAN50_DECO, O2_DECO},
         {{60, 1300, 0}},
         {2},
         7200,
         20,
         4,
         2,
         6,
         0.3,
         120},
        {"EndsAtTheSurface", {AIR}, {{30, 1000, 0}, {0, 1400, 0}}, {}},
    };
}

class TissuesEquivalenceTest : public ::testing::TestWithParam<EquivalenceCase>
{};

// Checks three things for each case: that compact snapshots read like the full copies, that an
// ascent time computed from either is the same, and that the planned seconds share their bases.
TEST_P(TissuesEquivalenceTest, CompactSnapshotsReadAndResumeLikeFullCopies)
{
    const EquivalenceCase& c = GetParam();
    TestSettings s;
    // The settings have to be in place before SimulationSettings::read below, since the simulation
    // works from the values read there.
    s.settings.getPersonalMode().setSelection(c.personalMode);
    s.settings.getAltitudeMode().setSelection(c.altitudeMode);
    s.settings.getLastDecoStop().setValue(c.lastStop);
    s.settings.getDescentRate().setValue(c.descentRate);
    s.settings.getGasSwitchStop().setValue(c.gasSwitchStop);
    const auto plan = makePlan(c.gases);
    plan->setLostDecoMixtures(c.lost);
    std::vector<PlanSample> samples;
    for (const auto& [depth, time, index] : c.samples) {
        samples.emplace_back(time, depth, gas(plan, index));
    }
    Tissues::RgbmData start{c.surfaceInterval, c.previousMaxDepth, TrimixTissueSet()};
    if (c.surfaceInterval != 0) {
        // The end state of an earlier dive: 40 minutes at 30 m on air.
        TrimixRGBM rgbm;
        start.tissues.init(true, 2, 0, &rgbm);
        start.tissues.step(2400, 30);
    }

    // The constructor takes the samples by reference and can move their end times, so it is given
    // a copy.
    std::vector<PlanSample> compactSamples = samples;
    TrimixDataList compact;
    // Must come before the simulation records anything, because compare needs a full copy for each
    // snapshot, from the first second on.
    compact.keepFullCopies();
    const Tissues tissues(SimulationSettings::read(s.settings), compactSamples, compact, start);
    // Two empty lists would compare as equal, so an empty result has to stop the test here.
    ASSERT_FALSE(compact.empty());
    EXPECT_EQ(compare(compact), "");

    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "without lost gases" : "all deco gases");
        const Gases deco = decoGases(plan, lost);
        // The ascend helper is not used because its snapshot list is created inside it, and this
        // one must be told to keep full copies before the ascent starts.
        Ascent a;
        a.snapshots.keepFullCopies();
        tissues.simulateAscent(a.depths, a.alarms, a.gasChanges, a.snapshots, deco);
        EXPECT_EQ(compare(a.snapshots), "");

        // The time to surface from seconds spread over the dive, planned part and ascent, as from a
        // snapshot of the full copy with a base of its own.
        int inDeco = 0;
        // Rebuilds the state from the full copy, records it into a list of its own and takes the
        // ascent time from there as the expected value. The snapshot under test shares its base
        // with its neighbours, so a wrong share would give another time.
        const auto check = [&](const TrimixData& dataP, const TrimixDataList::FullCopy& fullP,
                               std::size_t secondP) {
            TrimixState state;
            state.m_rgbm = fullP.rgbm;
            state.m_tissues = fullP.tissues;
            state.m_ascent = fullP.ascent;
            // Has to live until the expected time is computed: the snapshot returned by back()
            // points at a base that this list owns.
            TrimixDataList own;
            state.record(own);
            const SimulationSettings values = SimulationSettings::read(s.settings);
            const int expected = Tissues::calculateAscentTime(values, own.back(), deco);
            EXPECT_EQ(Tissues::calculateAscentTime(values, dataP, deco), expected) << "second " << secondP;
            inDeco += expected > 0 ? 1 : 0;
        };
        // Takes seconds 0, 97, 194 and so on. A planned part of 1500 seconds gets 16 checks, the
        // last one at second 1455.
        for (std::size_t i = 0; i < compact.size(); i += 97) {
            check(compact[i], compact.getFullCopies()[i], i);
        }
        for (std::size_t i = 0; i < a.snapshots.size(); i += 89) {
            check(a.snapshots[i], a.snapshots.getFullCopies()[i], compact.size() + i);
        }
        // If each expected time were 0, the comparisons would agree without touching
        // decompression. The shallow case that ends at the surface is exempt, and the run without
        // lost gases relies on the first run for this.
        if (c.name != "EndsAtTheSurface" && !lost) {
            EXPECT_GT(inDeco, 0);
        }
    }

    // The seconds share their model constants: a new base only at a gas switch or, on a reverse
    // profile, at a new deepest depth.
    const std::size_t expectedBases =
        c.surfaceInterval != 0 ? compact.size() : tissues.m_gasChanges.size() + 1;
    // An upper limit, not an exact count. A first dive on a single gas has one gas change, the
    // starting gas at second 0, so at most 2 bases are accepted.
    EXPECT_LE(bases(compact), expectedBases);
}

// The row's name becomes part of the test's name, so googletest needs it to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Plans, TissuesEquivalenceTest, ::testing::ValuesIn(equivalenceCases()),
                         [](const auto& infoP) { return infoP.param.name; });

// Turns gas changes into text so that they can be compared, and read when a test fails. Helium is
// left out, so the gases of one case need different oxygen shares to be told apart here.
std::string gasChanges(const std::vector<GasChange>& changesP)
{
    std::string text;
    for (const GasChange& change : changesP) {
        text += std::to_string(change.mixture->getOxygen()) + "@" + std::to_string(change.time) + " ";
    }
    return text;
}

// One dive whose ascent is simulated with all deco gases and again without the lost ones. Filled
// by position like EquivalenceCase, so a row that sets surfaceInterval must also give the two
// settings before it.
struct SharedAscentCase
{
    std::string name;
    std::vector<TestGas> gases;
    std::vector<std::tuple<double, std::uint32_t, int>> samples; // depth, run time, gas index
    std::vector<std::uint32_t> lost;
    // In bar. The row with 0.5 keeps EAN50 out of reach: half oxygen reaches 0.5 bar at a total of
    // 1 bar, about the pressure at the surface. Losing that gas then changes nothing in the
    // ascent.
    double maxPPO2Deco = 1.6;
    int gasSwitchStop = 60;
    std::uint32_t surfaceInterval = 0;
};

class TissuesSharedAscentTest : public ::testing::TestWithParam<SharedAscentCase>
{};

// The two ascents of a run simulated at once give, second by second, what each gives alone, wherever
// their gas lists part: at a deep switch, at the very first second, at a shallow one, or never.
TEST_P(TissuesSharedAscentTest, BothAscentsAtOnceGiveWhatEachGivesAlone)
{
    const SharedAscentCase& c = GetParam();
    TestSettings s;
    s.settings.getMaxPPO2Deco().setValue(c.maxPPO2Deco);
    s.settings.getGasSwitchStop().setValue(c.gasSwitchStop);
    const auto plan = makePlan(c.gases);
    plan->setLostDecoMixtures(c.lost);
    std::vector<PlanSample> samples;
    for (const auto& [depth, time, index] : c.samples) {
        samples.emplace_back(time, depth, gas(plan, index));
    }
    // The earlier dive went to 30 m, so the repetitive row at 45 m is a reverse profile.
    Tissues::RgbmData start{c.surfaceInterval, 30, TrimixTissueSet()};
    if (c.surfaceInterval != 0) {
        TrimixRGBM rgbm;
        start.tissues.init(true, 2, 0, &rgbm);
        start.tissues.step(2400, 30);
    }
    TrimixDataList planned;
    const Tissues tissues(SimulationSettings::read(s.settings), samples, planned, start);
    const Gases all = decoGases(plan);
    const Gases kept = decoGases(plan, true);
    // With equal gas lists the two ascents would be the same run and the comparison would prove
    // nothing about where they part.
    ASSERT_NE(all, kept);

    // The reference results, each from a separate call on the same planned part.
    const Ascent alone[2] = {ascend(tissues, all), ascend(tissues, kept)};
    Ascent together[2];
    Tissues::GasSwitches switches[2];
    // Each ascent passes its four outputs followed by its own gas list; index 0 has all the gases
    // and index 1 the kept ones. The call also takes the switches array, which this test does not
    // read.
    tissues.simulateAscents(
        {together[0].depths, together[0].alarms, together[0].gasChanges, together[0].snapshots}, all,
        {together[1].depths, together[1].alarms, together[1].gasChanges, together[1].snapshots}, kept,
        switches);
    for (int v = 0; v < 2; ++v) {
        SCOPED_TRACE(v == 0 ? "all deco gases" : "without the lost ones");
        // Two empty ascents would match each other, so there must be seconds to compare.
        ASSERT_FALSE(alone[v].depths.empty());
        // Depths are compared bit for bit: sharing the common stretch may not change even the
        // rounding.
        EXPECT_EQ(together[v].depths, alone[v].depths);
        EXPECT_EQ(together[v].alarms, alone[v].alarms);
        EXPECT_EQ(gasChanges(together[v].gasChanges), gasChanges(alone[v].gasChanges));
        EXPECT_EQ(difference(together[v].snapshots, alone[v].snapshots), "");
    }
}

// The rows place the parting point. With a limit of 1.6 bar, EAN50 may be breathed down to a total
// of 3.2 bar, about 22 m, so a dive ending at 20 m could switch in its first ascent second and the
// ascents part there. From 100 m, losing EAN50 parts them much later.
INSTANTIATE_TEST_SUITE_P(
    Plans, TissuesSharedAscentTest,
    ::testing::Values(
        SharedAscentCase{"LostFiftyPercentPartsThemAtItsSwitch",
                         {TX1070, TX1845_DECO, EAN50_DECO, O2_DECO},
                         {{100, 1200, 0}},
                         {2}},
        SharedAscentCase{
            "LostDeepestGasPartsThemBeforeTheirFirstSecond", {AIR, EAN50_DECO}, {{20, 2400, 0}}, {1}},
        SharedAscentCase{
            "LostFirstSwitchOfThree", {TX1070, TX1845_DECO, EAN50_DECO, O2_DECO}, {{90, 900, 0}}, {1}},
        SharedAscentCase{
            "LostGasNeverReachedKeepsThemTogether", {TX2135, EAN50_DECO, O2_DECO}, {{40, 1500, 0}}, {1}, 0.5},
        SharedAscentCase{"RepetitiveReverseProfileWithoutSwitchStop",
                         {AIR, EAN50_DECO, O2_DECO},
                         {{45, 1200, 0}},
                         {2},
                         1.6,
                         0,
                         3600}),
    [](const auto& infoP) { return infoP.param.name; });

} // namespace

namespace {

// Common gases, settings and snapshot list for the tests with fixed expectations. googletest
// builds a new fixture for each test, so changed settings do not carry over.
class TissuesTest : public ::testing::Test
{
protected:
    // Declared before the mixture pointers because members are initialised in declaration order
    // and each pointer is looked up in this plan. The plan also has to outlive them.
    std::shared_ptr<DivePlan> plan = makePlan({AIR, TX2135, EAN50_DECO, {80, 0, Cylinder::DECO}});
    const PlannerMixture* air = gas(plan, 0);
    const PlannerMixture* trimix = gas(plan, 1);
    const PlannerMixture* ean50 = gas(plan, 2);
    const PlannerMixture* ean80 = gas(plan, 3);
    TestSettings s;
    TrimixDataList snapshots;

    // The settings as a run takes them when it starts.
    SimulationSettings values() { return SimulationSettings::read(s.settings); }

    // Runs the planned part with the current settings. The samples are passed on by reference, so
    // callers can see end times that the run has moved.
    std::unique_ptr<Tissues> simulate(std::vector<PlanSample>& samplesP, const Tissues::RgbmData& startP = {})
    {
        // Without this, a second call in one test would add to the earlier seconds, and the index
        // of a snapshot would no longer be the second of its dive.
        snapshots.clear();
        return std::make_unique<Tissues>(values(), samplesP, snapshots, startP);
    }
};

// Lengths of the stretches in which the depth stays the same, as {depth, seconds}.
std::vector<std::pair<double, std::size_t>> levels(const std::vector<double>& depthsP)
{
    std::vector<std::pair<double, std::size_t>> runs;
    for (double depth : depthsP) {
        // Compares only with the last stretch, so a depth met again later starts a new one. Depths
        // of 0, 0.2, 3, 3, 3 give {0, 1}, {0.2, 1}, {3, 3}; seconds of travel therefore show up as
        // stretches of length 1.
        if (runs.empty() || runs.back().first != depth) {
            runs.emplace_back(depth, 0);
        }
        ++runs.back().second;
    }
    return runs;
}

TEST_F(TissuesTest, SingleLevelOnAirDescendsStaysAndAscendsWithDeepStopAndTheStopAtThreeMetres)
{
    // A sample is written as end time, depth and gas, while the tuples of the case tables above
    // put the depth first.
    std::vector<PlanSample> samples{{1200, 30, air}};
    const auto tissues = simulate(samples);

    const std::vector<double>& depths = tissues->m_depths;
    ASSERT_EQ(depths.size(), 1200u);
    EXPECT_EQ(samples[0].time, 1200u);
    ASSERT_EQ(snapshots.size(), 1200u);
    EXPECT_EQ(depths[0], 0.0);
    EXPECT_NEAR(depths[1], 0.2, 1e-12); // the default descent rate of 12 m/min
    EXPECT_NEAR(depths[149], 29.8, 1e-9);
    // 150 steps of 0.2 m may fall short of 30 m by a rounding error; the next one stops at 30 m.
    EXPECT_NEAR(depths[150], 30, 1e-9);
    EXPECT_TRUE(std::all_of(depths.begin() + 151, depths.end(), [](double d) { return d == 30.0; }));
    EXPECT_EQ(tissues->m_gasChanges.size(), 1u);
    EXPECT_EQ(tissues->m_gasChanges[0].mixture, air);
    EXPECT_EQ(tissues->m_gasChanges[0].time, 0u);

    const Ascent a = ascend(*tissues, {});
    ASSERT_GT(a.depths.size(), 300u);
    // The first ascent second is still at the planned depth; the climb shows from the second entry
    // on, by 1/6 m each second or 10 m/min.
    EXPECT_EQ(a.depths[0], 30.0);
    EXPECT_NEAR(a.depths[0] - a.depths[1], 1.0 / 6.0, 1e-12);
    // The ascent may end without an entry at exactly 0 m, so the last depth need only lie within
    // one second's climb of the surface.
    EXPECT_LT(a.depths.back(), 1.0 / 6.0 + 1e-9);
    EXPECT_TRUE(a.gasChanges.empty());

    // Taken from the end of the planned part, since the depth of the first deep stop is derived
    // from the ceiling at that moment.
    const double ceiling = snapshots.back().getCeiling();
    const auto runs = levels(a.depths);
    std::vector<std::pair<double, std::size_t>> deepStops;
    std::size_t atThreeMetres = 0;
    for (const auto& [depth, seconds] : runs) {
        if (depth == 3.0) {
            // Travel gives stretches of one second, so a stay of more than 30 s away from 3 m is
            // taken as a deep stop.
            atThreeMetres = seconds;
        } else if (seconds > 30) {
            deepStops.emplace_back(depth, seconds);
        }
    }
    ASSERT_FALSE(deepStops.empty());
    // The first deep stop lies halfway between the bottom and the ceiling: a ceiling of 4 m, for
    // example, would put it at (30 + 4) / 2 = 17 m.
    EXPECT_NEAR(deepStops[0].first, (30 + ceiling) / 2, 0.1);
    EXPECT_NEAR(static_cast<double>(deepStops[0].second), 60, 1);
    std::size_t deepStopAlarms = 0;
    for (const Alarm& alarm : a.alarms) {
        deepStopAlarms += alarm.code == Alarm::DEEP_STOP ? 1 : 0;
    }
    EXPECT_EQ(deepStopAlarms, deepStops.size());
    // Three minutes at the last stop, with up to two more seconds allowed.
    EXPECT_GE(atThreeMetres, 180u);
    EXPECT_LE(atThreeMetres, 182u);
}

TEST_F(TissuesTest, TravelLongerThanPlannedEndsTheSampleLater)
{
    std::vector<PlanSample> samples{{100, 40, air}, {400, 40, air}};
    const auto tissues = simulate(samples);
    // 200 s at 0.2 m/s: no second at 40 m belongs to the first sample.
    EXPECT_EQ(samples[0].time, 200u);
    // Second n of the descent is at n times 0.2 m, so second 199 is at 39.8 m and second 200 is
    // the first at 40 m. The second sample keeps its end at 400 s and loses no time.
    EXPECT_NEAR(tissues->m_depths[199], 39.8, 1e-9);
    EXPECT_EQ(samples[1].time, 400u);
    EXPECT_EQ(tissues->m_depths[200], 40.0);
}

TEST_F(TissuesTest, ASampleAtTheSameDepthChangesTheGasAfterItsOneSecondTravel)
{
    std::vector<PlanSample> samples{{600, 20, air}, {900, 20, trimix}};
    const auto tissues = simulate(samples);
    ASSERT_EQ(tissues->m_gasChanges.size(), 2u);
    EXPECT_EQ(tissues->m_gasChanges[1].mixture, trimix);
    // The first sample covers seconds 0 to 599. Second 600 is the travel to the next sample, still
    // on air although the depth stays the same, so trimix starts at 601.
    EXPECT_EQ(tissues->m_gasChanges[1].time, 601u);
    EXPECT_EQ(tissues->m_depths[600], 20.0);
    EXPECT_EQ(snapshots[600].getMixture().getHelium(), 0);
    EXPECT_EQ(snapshots[601].getMixture().getHelium(), 35);
}

TEST_F(TissuesTest, AscentSwitchesGasesByTheirDepthAtTheDecoPartialPressure)
{
    struct Case
    {
        const char* name;
        std::vector<PlanSample> samples;
        std::vector<const PlannerMixture*> expected;
        // A value of 0 leaves this unchecked. The 61 in the case at 9 m is the ascent's first
        // second plus 60 s of switch stop; separate stops for both gases would make it longer.
        std::size_t firstLevel; // seconds the ascent stays at its first depth
    };
    const std::vector<Case> cases{
        // Already on the deepest deco gas: no switch to it again.
        {"ends on the deco gas", {{1500, 30, air}, {1800, 21, ean50}}, {ean80}, 0},
        // Both gases may be breathed at 9 m: one switch, to the shallower one, and one stop.
        {"two gases at once", {{1500, 40, trimix}, {2100, 9, trimix}}, {ean80}, 61},
        {"one after the other", {{1500, 40, trimix}}, {ean50, ean80}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases are const, while simulate needs samples it may change.
        std::vector<PlanSample> samples = c.samples;
        const auto tissues = simulate(samples);
        const Ascent a = ascend(*tissues, {ean50, ean80});
        std::vector<const PlannerMixture*> switched;
        for (const GasChange& change : a.gasChanges) {
            switched.push_back(change.mixture);
            // Gas changes carry run time, and the ascent's first entry has the time of the last
            // planned second. After 1500 planned seconds, a change at 1520 is read at index 1520 -
            // 1499 = 21.
            const double depth = a.depths[change.time - (tissues->m_depths.size() - 1)];
            EXPECT_LE(depth, change.mixture->getMOD(1.6) + 1e-9);
        }
        EXPECT_EQ(switched, c.expected);
        if (c.firstLevel != 0) {
            EXPECT_EQ(levels(a.depths).front().second, c.firstLevel);
        }
    }
}

TEST_F(TissuesTest, OfTwoGasesWithTheSameSwitchDepthTheEarlierInThePlanIsBreathed)
{
    const auto twins = makePlan({TX2135, EAN50_DECO, EAN50_DECO});
    std::vector<PlanSample> samples{{1500, 40, gas(twins, 0)}};
    const auto tissues = simulate(samples);
    // The same two gases are offered in both orders, so the choice must follow the position in the
    // plan and not the position in this list.
    for (const Gases& deco : {Gases{gas(twins, 1), gas(twins, 2)}, Gases{gas(twins, 2), gas(twins, 1)}}) {
        const Ascent a = ascend(*tissues, deco);
        ASSERT_EQ(a.gasChanges.size(), 1u);
        // The twins have equal contents, so only the address tells which of them was chosen.
        EXPECT_EQ(a.gasChanges[0].mixture, gas(twins, 1));
    }
}

TEST_F(TissuesTest, SurfaceIntervalResetsTheTissuesOnlyAfterThreeDaysAndNeverGoesNegative)
{
    struct Case
    {
        // Unsigned, though the upper half of its range is read as negative: 0xFFFFFFFF stands for
        // -1.
        std::uint32_t interval;
        // The 240 in the first case is 259200 s, exactly three days, divided by 1080. One second
        // more passes the limit, and the reset leaves 0.
        double otu; // after the interval and the first second at the surface
    };
    // OTU falls by 1/1080 per second at the surface; a reset clears it.
    const std::vector<Case> cases{
        {259200, 1000 - 240.0 - 1 / 1080.0},
        {259201, 0},
        {0x80000000u, 1000 - 1 / 1080.0}, // a negative interval counts as none
        {0xFFFFFFFFu, 1000 - 1 / 1080.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        Tissues::RgbmData start{c.interval, 30, TrimixTissueSet()};
        TrimixRGBM rgbm;
        start.tissues.init(true, 2, 0, &rgbm);
        // Starts with 1000 OTU, far above what the interval removes, so a gradual fall and a reset
        // cannot be confused.
        start.tissues.setOxygenToxicity(50, 1000);
        std::vector<PlanSample> samples{{600, 20, air}};
        simulate(samples, start);
        ASSERT_FALSE(snapshots.empty());
        EXPECT_NEAR(snapshots[0].getOxygen().otuM, c.otu, 1e-9);
    }
}

TEST_F(TissuesTest, APlanEndingAtTheSurfaceMakesTheThreeMinuteStopInItsPlannedPart)
{
    // The two depths lie on either side of the limit: 9.9 m needs no three minute stop and 10.0 m
    // does. Climbing 10 m takes about 60 s and the stop 180 s, which fits into the 400 s after the
    // first sample.
    for (const double depth : {9.9, 10.0}) {
        SCOPED_TRACE(depth);
        std::vector<PlanSample> samples{{1000, depth, air}, {1400, 0, air}};
        const auto tissues = simulate(samples);
        const auto runs = levels(tissues->m_depths);
        const auto stop =
            std::find_if(runs.begin(), runs.end(), [](const auto& r) { return r.first == 3.0; });
        if (depth < 10) {
            EXPECT_EQ(stop, runs.end());
        } else {
            ASSERT_NE(stop, runs.end());
            EXPECT_GE(stop->second, 180u);
        }
        EXPECT_EQ(tissues->m_depths.back(), 0.0);
    }
}

TEST_F(TissuesTest, AscentTimeIsZeroOutsideDecompression)
{
    std::vector<PlanSample> samples{{1500, 40, trimix}};
    const auto tissues = simulate(samples);
    // A negative no-decompression time means the diver is in decompression. Ten seconds into the
    // descent, at about 2 m, that cannot be so yet, and the assertion secures this before the zero
    // is tested.
    ASSERT_GE(snapshots[10].getNoDecoTime(), 0);
    EXPECT_EQ(Tissues::calculateAscentTime(values(), snapshots[10], {ean50}), 0);
    // A default snapshot that no simulation has recorded also counts as outside decompression.
    EXPECT_EQ(Tissues::calculateAscentTime(values(), TrimixData(), {ean50}), 0);
    ASSERT_LT(snapshots.back().getNoDecoTime(), 0);
    EXPECT_GT(Tissues::calculateAscentTime(values(), snapshots.back(), {ean50}), 0);
}

TEST_F(TissuesTest, DecoIsRaisedOnceWhereTheNoDecompressionTimeFirstRunsOut)
{
    std::vector<PlanSample> samples{{1500, 40, trimix}};
    const auto tissues = simulate(samples);
    const auto first = std::find_if(snapshots.begin(), snapshots.end(),
                                    [](const TrimixData& d) { return d.getNoDecoTime() < 0; });
    ASSERT_NE(first, snapshots.end());
    const auto second = static_cast<std::uint32_t>(first - snapshots.begin());
    // Compares the whole list, so it fails on a repeated DECO alarm as well as on an alarm of
    // another kind.
    EXPECT_EQ(tissues->m_alarms, (std::vector<Alarm>{{Alarm::DECO, second}}));
    // The ascent goes on from the planned part and raises it no more.
    const Ascent a = ascend(*tissues, {ean50});
    EXPECT_TRUE(std::none_of(a.alarms.begin(), a.alarms.end(),
                             [](const Alarm& al) { return al.code == Alarm::DECO; }));
}

TEST_F(TissuesTest, SimulationStopsWithOutOfBoundsAtTenHoursOrWhenTheModelOverflows)
{
    {
        std::vector<PlanSample> samples{{40000, 6, air}};
        const auto tissues = simulate(samples);
        // Ten hours are 36000 s. Seconds 0 to 36000 are recorded, which makes 36001 entries, and
        // the alarm carries the number after the last recorded index.
        EXPECT_EQ(tissues->m_alarms.back(), (Alarm{Alarm::OUT_OF_BOUNDS, 36001}));
        EXPECT_EQ(tissues->m_depths.size(), 36001u);
        EXPECT_EQ(snapshots.size(), 36001u);
        EXPECT_EQ(samples[0].time, 40000u); // not finished, so not rewritten
        // Once the planned part has ended out of bounds there is no valid state to ascend from, so
        // the result is empty.
        EXPECT_TRUE(ascend(*tissues, {}).depths.empty());
    }
    {
        // Nitrogen tension of the fastest compartment beyond the device's range below about 195 m.
        std::vector<PlanSample> samples{{3000, 250, air}, {3600, 30, air}};
        const auto tissues = simulate(samples);
        ASSERT_FALSE(tissues->m_alarms.empty());
        const Alarm last = tissues->m_alarms.back();
        EXPECT_EQ(last.code, Alarm::OUT_OF_BOUNDS);
        EXPECT_EQ(last.second, tissues->m_depths.size());
        EXPECT_TRUE(snapshots.back().isOutOfBounds());
        // At 0.2 m/s the descent to 250 m would take 1250 s; the run has to break off on the way
        // down and does not reach the planned depth or the second sample.
        EXPECT_LT(tissues->m_depths.back(), 250.0);
        EXPECT_TRUE(ascend(*tissues, {}).depths.empty());
    }
}

TEST_F(TissuesTest, SettingsOutsideTheModelsRangeAreBroughtBackAndLogged)
{
    // Has to exist before values() is called, because the messages are logged while the settings
    // are read.
    Halvex::TestSupport::ErrorLogCapture log;
    s.settings.getPersonalMode().setSelection(-1);
    s.settings.getDescentRate().setValue(0);
    s.settings.getLastDecoStop().setValue(10);
    s.settings.getGasSwitchStop().setValue(-5);
    const SimulationSettings read = values();
    // Each bad value is handled in its own way: the first two fall back to their defaults, the
    // stop at 10 m is lowered to 6 m and the negative stop time becomes 0.
    EXPECT_EQ(read.conservatism, TrimixTissueSet::DEFAULT_CONSERVATISM);
    EXPECT_EQ(read.descentRate, 0.2);
    EXPECT_EQ(read.lastDecoStop, 6.0);
    EXPECT_EQ(read.gasSwitchStop, 0);
    EXPECT_GE(log.lines().size(), 4u);

    std::vector<PlanSample> samples{{1500, 40, trimix}, {1600, -5, nullptr}};
    const auto tissues = simulate(samples);
    EXPECT_EQ(tissues->m_depths[1], 0.2);        // the default descent rate
    EXPECT_EQ(tissues->m_ascent.depthM, 0.0);    // the sample at -5 m ends at the surface
    EXPECT_EQ(tissues->m_gasChanges.size(), 1u); // the sample without a gas keeps trimix
    const auto runs = levels(tissues->m_depths);
    EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](const auto& r) {
        return r.first == 6.0 && r.second >= 180;
    })) << "the way up waits at the last stop depth brought back to 6 m";
    // The planned part has already reached the surface, so the ascent starts at 0 m.
    EXPECT_EQ(ascend(*tissues, {ean50}).depths.front(), 0.0);
    // Second 1400 is still at 40 m. It must lie in decompression, or the ascent time checked next
    // would be 0.
    ASSERT_LT(snapshots[1400].getNoDecoTime(), 0);
    EXPECT_GT(Tissues::calculateAscentTime(read, snapshots[1400], {ean50}), 0);

    // A planned part without seconds has no ascent.
    std::vector<PlanSample> none;
    // The Tissues object returned by simulate is a temporary that lives until the end of this
    // statement, long enough for ascend to use it by reference.
    EXPECT_TRUE(ascend(*simulate(none), {ean50}).depths.empty());
}

} // namespace

namespace {

// Plans from 10 to 100 m, 10 to 45 minutes, on air, trimix 21/35 and trimix 10/70 with their deco
// gases. A longer or deeper plan can have a slightly shorter ascent, and the model allows it: a deep
// stop is made only while the ceiling lies 10 m or more above the diver, so a deeper ceiling can
// save a whole deep stop (and the ascent reaches stops at whole seconds, which moves the end by a
// second). The comparison therefore credits the deep-stop seconds the bigger plan no longer makes.
TEST(TissuesInvariantTest, AscentsKeepBelowTheCeilingSwitchWithinTheDepthLimitAndGrowWithThePlan)
{
    TestSettings s;
    const SimulationSettings values = SimulationSettings::read(s.settings);
    const std::vector<std::vector<TestGas>> gasSets{
        {AIR, EAN50_DECO, O2_DECO},
        {TX2135, EAN50_DECO},
        {TX1070, TX1845_DECO, EAN50_DECO, O2_DECO},
    };
    const std::vector<int> depths{10, 25, 40, 55, 70, 85, 100};
    // The time includes the descent: at 0.2 m/s, 100 m takes 500 s, so the 10 minute plan spends
    // only about 100 s at depth.
    const std::vector<int> minutes{10, 20, 30, 45};
    struct Outcome
    {
        bool outOfBounds = false;
        long seconds = 0;
        long deepStopSeconds = 0;
    };
    for (std::size_t g = 0; g < gasSets.size(); ++g) {
        const auto plan = makePlan(gasSets[g]);
        const Gases deco = decoGases(plan);
        // Indexed by depth, then by time. The whole table is filled before any comparison, since
        // each plan is compared with its deeper and longer neighbours.
        std::vector<std::vector<Outcome>> outcomes(depths.size(), std::vector<Outcome>(minutes.size()));
        for (std::size_t d = 0; d < depths.size(); ++d) {
            for (std::size_t m = 0; m < minutes.size(); ++m) {
                SCOPED_TRACE("gases " + std::to_string(g) + ", " + std::to_string(depths[d]) + " m, " +
                             std::to_string(minutes[m]) + " min");
                std::vector<PlanSample> samples{{static_cast<std::uint32_t>(minutes[m] * 60),
                                                 static_cast<double>(depths[d]), gas(plan, 0)}};
                TrimixDataList planned;
                const Tissues tissues(values, samples, planned, {});
                const Ascent a = ascend(tissues, deco);
                Outcome& outcome = outcomes[d][m];
                // The model can leave its range in the planned part or on the way up, so the
                // alarms of both are searched.
                for (const Alarm& alarm : tissues.m_alarms) {
                    outcome.outOfBounds = outcome.outOfBounds || alarm.code == Alarm::OUT_OF_BOUNDS;
                }
                for (const Alarm& alarm : a.alarms) {
                    outcome.outOfBounds = outcome.outOfBounds || alarm.code == Alarm::OUT_OF_BOUNDS;
                }
                outcome.seconds = static_cast<long>(a.depths.size());
                for (std::size_t k = 0; k < a.depths.size(); ++k) {
                    // Stepped at its depth, the second ends with a ceiling no deeper than the diver.
                    ASSERT_GE(a.depths[k], a.snapshots[k].getCeiling()) << "second " << k;
                    outcome.deepStopSeconds += a.snapshots[k].isAtDeepStop() ? 1 : 0;
                }
                // Turns the run time of a gas change into an index of the ascent, whose entry 0
                // has the time of the last planned second.
                const std::size_t offset = tissues.m_depths.size() - 1;
                for (const GasChange& change : a.gasChanges) {
                    EXPECT_LE(a.depths[change.time - offset], change.mixture->getMOD(1.6) + 1e-9);
                }
            }
        }
        // Tells whether the bigger plan's ascent is long enough. If the smaller takes 3000 s with
        // 180 s of deep stops and the bigger has 120 s of them, the credit is 60 + 2 = 62 s, so
        // 2938 s or more passes. With no fewer deep-stop seconds in the bigger plan, the credit
        // stays at 2 s.
        const auto notShorter = [](const Outcome& smallP, const Outcome& bigP) {
            // A run that went out of bounds ended early or has no ascent, so its length says
            // nothing and the pair is accepted.
            if (smallP.outOfBounds || bigP.outOfBounds) {
                return true;
            }
            const long credit = std::max(0L, smallP.deepStopSeconds - bigP.deepStopSeconds) + 2;
            return bigP.seconds >= smallP.seconds - credit;
        };
        for (std::size_t d = 0; d < depths.size(); ++d) {
            for (std::size_t m = 0; m < minutes.size(); ++m) {
                // The last time and the last depth have no bigger neighbour; these two conditions
                // keep the index inside the table.
                if (m + 1 < minutes.size()) {
                    EXPECT_TRUE(notShorter(outcomes[d][m], outcomes[d][m + 1]))
                        << "gases " << g << ", " << depths[d] << " m, " << minutes[m] << " min";
                }
                if (d + 1 < depths.size()) {
                    EXPECT_TRUE(notShorter(outcomes[d][m], outcomes[d + 1][m]))
                        << "gases " << g << ", " << depths[d] << " m, " << minutes[m] << " min";
                }
            }
        }
        // Air at 100 m leaves the model's range within 45 minutes; the simulation says so.
        if (g == 0) {
            EXPECT_TRUE(outcomes.back().back().outOfBounds);
        }
    }
}

} // namespace
