#include "core/simulation/ProfileEvents.h"
#include "SimulationTestSupport.h"
#include "core/plan/DivePlanSerie.h"
#include "core/simulation/TankPressures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Halvex::Diving;
using namespace Halvex::Diving::Testing;

namespace {

using Alarms = std::vector<Alarm>;

TEST(ProfileEventsMergeTest, PlainPointsGiveWayToEventsAtTheirSecond)
{
    struct Case
    {
        const char* name;
        Alarms in;
        Alarms out;
    };
    const std::vector<Case> cases{
        {"sorted by second then code",
         {{5, 30}, {0, 10}, {1, 20}, {3, 20}},
         {{0, 10}, {1, 20}, {3, 20}, {5, 30}}},
        {"a lone plain point stays", {{0, 10}, {0, 10}, {0, 10}}, {{0, 10}}},
        {"plain points at an event go", {{6, 10}, {0, 10}, {0, 10}, {0, 11}}, {{6, 10}, {0, 11}}},
        // Two real events at one second: neither is a plain point, both stay, and the merge ends.
        {"gas change and ICD alarm", {{12, 40}, {1, 40}, {0, 40}}, {{1, 40}, {12, 40}}},
        {"equal events stay twice", {{1, 40}, {1, 40}, {0, 41}}, {{1, 40}, {1, 40}, {0, 41}}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Alarms alarms = c.in;
        ProfileEvents::sortAndMerge(alarms);
        EXPECT_EQ(alarms, c.out);
    }
}

TEST(AlarmTest, EveryCodeIsNamedByItsResourceString)
{
    const std::vector<std::string> texts{
        "",    "Gas changed", "Ascent", "Deco", "Pressure low", "Out of bounds", "Deep stop",
        "OTU", "CNS",         "PO2",    "END",  "ICD warning",  "ICD alarm"};
    for (std::int32_t code = 0; code < static_cast<std::int32_t>(texts.size()); ++code) {
        EXPECT_EQ(Alarm::getText(code), texts[code]) << code;
    }
    EXPECT_EQ(Alarm::getTextId(Alarm::DECO), 16);
    EXPECT_EQ(Alarm::getText(-1), "");
    EXPECT_EQ(Alarm::getText(13), "");
}

TEST(ProfileEventsSampleTest, GasChangesAndCounterDiffusionAtDeepSwitches)
{
    // Nitrogen percentages: 18/45 has 37, air 79; the others rise from 37 by their number of points.
    const auto plan = makePlan({{18, 45}, {21, 0}, {18, 30}, {18, 29}, {18, 25}, {18, 24}});
    const PlannerMixture* trimix = gas(plan, 0);
    struct Case
    {
        const char* name;
        std::size_t to;
        double depth;
        Alarms expected;
    };
    const std::vector<Case> cases{
        {"air at 30 m", 1, 30, {{12, 100}, {1, 100}}},
        {"air at 21 m exactly", 1, 21, {{1, 100}}},
        {"rise of 15", 2, 30, {{1, 100}}},
        {"rise of 16", 3, 30, {{11, 100}, {1, 100}}},
        {"rise of 20", 4, 30, {{11, 100}, {1, 100}}},
        {"rise of 21", 5, 30, {{12, 100}, {1, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Alarms alarms;
        ProfileEvents::addSampleAlarms(
            alarms, {{0, 0, trimix}, {100, c.depth, gas(plan, c.to)}, {200, 0, gas(plan, c.to)}}, trimix);
        Alarms expected{{0, 0}};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        expected.push_back({0, 200});
        EXPECT_EQ(alarms, expected);
    }
    // A list that starts on another gas than the one before it starts with a change.
    Alarms alarms;
    ProfileEvents::addSampleAlarms(alarms, {{50, 30, gas(plan, 1)}}, trimix);
    EXPECT_EQ(alarms, (Alarms{{12, 50}, {1, 50}}));
    alarms.clear();
    ProfileEvents::addSampleAlarms(alarms, {{50, 30, gas(plan, 1)}}, nullptr);
    EXPECT_EQ(alarms, (Alarms{{1, 50}}));
}

// Results made second by second by hand: depth, CNS, OTU and the breathed gas of each second.
class ProfileEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plan = serie.getCurrentPlan();
        plan->setMixture(
            0, PlannerMixture(PlannerMixture::PRIMARY, 21, 0, Cylinder("", Cylinder::BOTTOM, 0.024, 232000)));
        plan->setMixture(
            1, PlannerMixture(PlannerMixture::PRIMARY, 32, 0, Cylinder("", Cylinder::TRAVEL, 0.011, 200000)));
        plan->setMixture(
            2, PlannerMixture(PlannerMixture::PRIMARY, 50, 0, Cylinder("", Cylinder::DECO, 0.011, 200000)));
        plan->setMixture(3, PlannerMixture(PlannerMixture::PRIMARY, 10, 70,
                                           Cylinder("", Cylinder::BOTTOM, 0.024, 232000)));
        state.m_tissues.init(true, 2, 0, &state.m_rgbm);
    }

    const PlannerMixture* mix(std::size_t indexP) const { return &plan->getMixtures()[indexP]; }

    struct Second
    {
        double depth;
        double cns = 0;
        double otu = 0;
        std::size_t gas = 0;
    };

    // The planned part: one snapshot per second; samples at every change of gas and at the end.
    void planned(const std::vector<Second>& secondsP)
    {
        result.getTrimixData().clear();
        result.getSamples().clear();
        for (std::uint32_t t = 0; t < secondsP.size(); ++t) {
            const Second& s = secondsP[t];
            state.m_tissues.setMixture(mix(s.gas)->getMixture());
            state.m_tissues.depthM = s.depth;
            state.m_tissues.setOxygenToxicity(s.cns, s.otu);
            state.record(result.getTrimixData());
            if (t == 0 || s.gas != secondsP[t - 1].gas || t + 1 == secondsP.size()) {
                result.getSamples().emplace_back(t, s.depth, mix(s.gas));
            }
        }
    }

    Alarms collect(bool lostP = false)
    {
        tanks.update(result);
        Alarms alarms{{99, 99}};
        ProfileEvents::collect(alarms, result, tanks, s.settings, lostP);
        return alarms;
    }

    static Alarms only(const Alarms& alarmsP, std::int32_t codeP)
    {
        Alarms out;
        std::copy_if(alarmsP.begin(), alarmsP.end(), std::back_inserter(out),
                     [codeP](const Alarm& a) { return a.code == codeP; });
        return out;
    }

    TestSettings s;
    DivePlanSerie serie{""};
    std::shared_ptr<DivePlan> plan;
    TankPressures tanks{s.settings, serie};
    SimulationResult result;
    TrimixState state;
};

TEST_F(ProfileEventsTest, ToxicityEventsWhenTheTruncatedDoseFirstPassesOneHundred)
{
    planned({{10, 95, 50},
             {10, 99.9, 100.9},
             {10, 100.9, 100.9},
             {10, 101, 99},
             {10, 130, 101},
             {10, 130, 101},
             {10, 99, 130},
             {10, 101, 130}});
    const Alarms alarms = collect();
    EXPECT_EQ(only(alarms, Alarm::CNS), (Alarms{{Alarm::CNS, 3}, {Alarm::CNS, 7}}));
    EXPECT_EQ(only(alarms, Alarm::OTU), (Alarms{{Alarm::OTU, 4}}));
}

TEST_F(ProfileEventsTest, EndEventsAtEachUpwardCrossing)
{
    // Air: END = depth; the limit is 25 m.
    planned({{20}, {26}, {30}, {24}, {25}, {25.5}, {40}});
    EXPECT_EQ(only(collect(), Alarm::END), (Alarms{{Alarm::END, 1}, {Alarm::END, 5}}));
}

TEST_F(ProfileEventsTest, PartialPressureLimitByCylinderRoleAndAfterSwitches)
{
    struct Case
    {
        const char* name;
        std::vector<Second> seconds;
        Alarms expected;
    };
    // ppO2 of EAN32 is 0.33 x (10 + d) / 10 bar, of EAN50 0.51 x, of air 0.22 x, of 10/70 0.11 x.
    const std::vector<Case> cases{
        // Hypoxic at the surface from the first second; no second event while it stays low.
        {"hypoxic start", {{0, 0, 0, 3}, {1, 0, 0, 3}, {7, 0, 0, 3}, {8, 0, 0, 3}}, {{9, 0}}},
        // The deco gas is held to 1.6 bar, a travel gas to 1.4 bar, also at the bottom.
        {"deco gas at 21 m", {{20, 0, 0, 0}, {21, 0, 0, 2}, {21.5, 0, 0, 2}}, {{9, 2}}},
        {"travel gas at 33 m",
         {{32, 0, 0, 1}, {33, 0, 0, 1}, {33, 0, 0, 1}, {32, 0, 0, 1}, {33, 0, 0, 1}},
         {{9, 1}, {9, 4}}},
        // A switch to a gas already past its limit is reported at the switch second.
        {"switch past the limit",
         {{34, 0, 0, 1}, {34, 0, 0, 1}, {34, 0, 0, 2}, {34, 0, 0, 2}},
         {{9, 0}, {9, 2}}},
        // A switch to a gas already below the low limit is not.
        {"switch to hypoxic", {{5, 0, 0, 0}, {5, 0, 0, 3}, {5, 0, 0, 3}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        planned(c.seconds);
        EXPECT_EQ(only(collect(), Alarm::PO2), c.expected);
    }
}

TEST_F(ProfileEventsTest, EveryEventOfTheShownVariantInOneSortedList)
{
    planned({{0}, {10}, {20}, {30}, {30}});
    result.getAlarms() = {{Alarm::DECO, 2}};
    result.getAscentSamples(false) = {{4, 30, mix(0)}, {6, 21, mix(2)}, {7, 0, mix(2)}};
    result.getAscentAlarms(false) = {{Alarm::DEEP_STOP, 5}};
    result.setLostDecoVariant(true);
    result.getAscentSamples(true) = {{4, 30, mix(0)}, {9, 0, mix(0)}};
    result.getAscentAlarms(true) = {{Alarm::DEEP_STOP, 6}};
    state.m_tissues.setMixture(mix(0)->getMixture());
    for (int i = 0; i < 5; ++i) {
        state.record(result.getAscentTrimixData(false));
        state.record(result.getAscentTrimixData(true));
    }

    // The first ascent sample keeps the last planned gas: a plain point, dropped at the planned end's
    // second (4); END of 30 m on air passes the 25 m limit at second 3.
    EXPECT_EQ(collect(false), (Alarms{{0, 0},
                                      {Alarm::DECO, 2},
                                      {Alarm::END, 3},
                                      {0, 4},
                                      {Alarm::DEEP_STOP, 5},
                                      {Alarm::GAS_CHANGED, 6},
                                      {0, 7}}));
    EXPECT_EQ(collect(true),
              (Alarms{{0, 0}, {Alarm::DECO, 2}, {Alarm::END, 3}, {0, 4}, {Alarm::DEEP_STOP, 6}, {0, 9}}));
}

TEST_F(ProfileEventsTest, ASimulatedDiveListsItsEventsInOrder)
{
    const auto dive =
        makePlan({{10, 70}, {18, 45, Cylinder::DECO}, {50, 0, Cylinder::DECO}, {100, 0, Cylinder::DECO}});
    for (std::uint32_t i = 0; i < 4; ++i) {
        plan->setMixture(i, dive->getMixtures()[i]);
    }
    plan->setLostDecoMixtures({2});
    simulateDive(s.settings, plan, {{1200, 100, mix(0)}}, {}, result);
    ASSERT_TRUE(result.hasLostDecoVariant());
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost);
        const Alarms alarms = collect(lost);
        EXPECT_TRUE(std::is_sorted(alarms.begin(), alarms.end()));
        for (std::size_t i = 1; i < alarms.size(); ++i) {
            EXPECT_FALSE(alarms[i].second == alarms[i - 1].second &&
                         (alarms[i].code == Alarm::NONE || alarms[i - 1].code == Alarm::NONE));
        }
        EXPECT_EQ(only(alarms, Alarm::DECO).size(), 1u);
        EXPECT_FALSE(only(alarms, Alarm::DEEP_STOP).empty());
        // Hypoxic 10/70 at the surface, and switches to 18/45, (50 %) and oxygen.
        EXPECT_EQ(only(alarms, Alarm::PO2).front(), (Alarm{Alarm::PO2, 0}));
        EXPECT_EQ(only(alarms, Alarm::GAS_CHANGED).size(), lost ? 2u : 3u);
        EXPECT_EQ(alarms.back().second, result.getDiveTime(lost));
    }
}

} // namespace
