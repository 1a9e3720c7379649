#include "facades/DiveProfileFacade.h"
#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/plan/PlannerMixture.h"
#include "core/settings/DiveUnitManager.h"
#include "core/settings/FathomixSettings.h"
#include "core/simulation/DepthSampleContainer.h"
#include "facades/DiveReadings.h"
#include "facades/ProfileColors.h"
#include "testsupport/CommaLocale.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/TempDir.h"
#include "toolkit/ITextModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using Halvex::ModelToolkit::ITextModel;
using Halvex::TestSupport::CommaLocale;
using Halvex::TestSupport::FakeMainThread;
using Halvex::TestSupport::TempDir;
using Row = IDiveProfileFacade::ProfileData;

namespace {

const int WHITE = 0xFFFFFF;
const int RED = 0x3232FD;
const int ORANGE = 0x3B86F6;

struct Gas
{
    int oxygen;
    int helium;
    int type = Cylinder::BOTTOM;
    double size = 0.024; // m3
    int pressure = 232000;
};

// Trimix on the bottom from a cylinder too small for the dive and nitrox 50 for the decompression: the
// bottom gas runs low at the bottom, the deco gas near the end.
const std::vector<Gas> DECO_DIVE{{18, 45, Cylinder::BOTTOM, 0.012}, {50, 0, Cylinder::DECO, 0.007, 200000}};

std::string text(ITextModel& modelP)
{
    return ITextModel::getString(modelP);
}

// The dive goes into the current plan before the container is built: the container simulates its first
// run at once and the series once more on its worker, so the rows are there when build() returns, and
// every case can start afresh with other settings.
class DiveProfileFacadeTest : public ::testing::Test
{
protected:
    void build(const std::vector<Gas>& gasesP, double depthP, std::uint32_t endP)
    {
        facade.reset();
        samples.reset();
        // The old container's last run may have posted its completion; it must not run on the new one.
        mainThread.discardPending();
        const std::shared_ptr<DivePlan> plan = serie.getCurrentPlan();
        for (std::uint32_t i = 0; i < gasesP.size(); ++i) {
            const Gas& g = gasesP[i];
            plan->setMixture(i, PlannerMixture(PlannerMixture::PRIMARY, g.oxygen, g.helium,
                                               Cylinder("", g.type, g.size, g.pressure)));
        }
        plan->setSamples({PlanSample(endP, depthP, &plan->getMixtures()[0])});
        samples = std::make_unique<DepthSampleContainer>(settings, serie);
        facade = std::make_unique<DiveProfileFacade>(*samples, units, settings, serie);
        simulated();
    }

    std::vector<Row> rows() const { return *facade->getProfile().getValue(); }

    // Runs what the workers post, as the main thread would, until the container took a new result.
    void simulated()
    {
        const auto before = samples->getResult();
        while (samples->getResult() == before) {
            ASSERT_TRUE(mainThread.waitForPosted(1));
            mainThread.runPending();
        }
    }

    // The last row at the deepest depth: the end of the bottom time.
    Row bottomRow() const
    {
        const std::vector<Row> all = rows();
        std::uint32_t second = 0;
        for (const Row& row : all) {
            if (samples->getDepth(row.second) >= samples->getDepth(second)) {
                second = row.second;
            }
        }
        return *std::find_if(all.rbegin(), all.rend(), [&](const Row& r) { return r.second == second; });
    }

    FakeMainThread mainThread;
    TempDir folder;
    FathomixSettings settings{folder.file("FathomixSettings.xml")};
    DivePlanSerie serie{""};
    DiveUnitManager units{settings};
    std::unique_ptr<DepthSampleContainer> samples;
    std::unique_ptr<DiveProfileFacade> facade;
};

TEST(DiveProfileRuntime, WholeMinutesWithHalfAMinuteRoundedUp)
{
    const struct
    {
        unsigned int seconds;
        unsigned int hours;
        unsigned int minutes;
    } cases[] = {{0, 0, 0},    {29, 0, 0},   {30, 0, 1},     {89, 0, 1},       {90, 0, 2},      {3569, 0, 59},
                 {3570, 1, 0}, {3599, 1, 0}, {36000, 10, 0}, {360029, 100, 0}, {360030, 100, 1}};
    for (const auto& c : cases) {
        unsigned int hours = 99;
        unsigned int minutes = 99;
        secondsToHoursMinutes(c.seconds, hours, minutes);
        EXPECT_EQ(hours, c.hours) << c.seconds;
        EXPECT_EQ(minutes, c.minutes) << c.seconds;
    }
}

TEST(DiveProfilePo2Text, RoundedToTwoDecimalsThenShownWithOne)
{
    const struct
    {
        double bar;
        const char* text;
    } cases[] = {{1.349, "1.4"}, {1.344, "1.3"}, {0.2127, "0.2"}, {1.6, "1.6"}, {1.04, "1.0"}, {0.0, "0.0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(DiveProfileFacade::po2Text(c.bar), c.text) << c.bar;
    }
}

TEST_F(DiveProfileFacadeTest, OneRowPerEventWithItsTextsAndColours)
{
    build(DECO_DIVE, 45, 1200);
    // Each event has its row at the moment the row describes, a deep stop's at the diver's arrival,
    // and the rows stand in time order.
    const std::vector<Alarm>& alarms = samples->getAlarms();
    const std::vector<Row> all = rows();
    ASSERT_EQ(all.size(), alarms.size());
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                               [](const Row& aP, const Row& bP) { return aP.second < bP.second; }));
    // Each alarm takes a row of its own: two alarms never share one.
    std::vector<Row> unmatched = all;
    for (const Alarm& alarm : alarms) {
        const std::uint32_t moment =
            alarm.code == Alarm::DEEP_STOP ? deepStopArrival(alarm.second) : alarm.second;
        const auto row = std::find_if(unmatched.begin(), unmatched.end(), [&](const Row& rowP) {
            return rowP.second == moment && rowP.alarm == eventName(alarm.code) &&
                   rowP.alarmColor == eventColor(alarm.code);
        });
        EXPECT_TRUE(row != unmatched.end()) << alarm.second << " " << alarm.code;
        if (row != unmatched.end()) {
            unmatched.erase(row);
        }
    }

    const Row& start = all.front();
    EXPECT_EQ(start.runtime, "00:00");
    EXPECT_EQ(start.depth, "0 m");
    EXPECT_EQ(start.gas, "18/45");
    EXPECT_EQ(start.gasColor, mixtureColor(0));
    EXPECT_EQ(start.tankPressure, "232 bar");
    EXPECT_EQ(start.otu, 0.0);
    EXPECT_EQ(start.alarm, "");

    const Row bottom = bottomRow();
    EXPECT_EQ(bottom.depth, "45 m");
    EXPECT_EQ(bottom.runtime, "00:20"); // the level ends at 1200 s

    const auto change =
        std::find_if(all.begin(), all.end(), [](const Row& r) { return r.alarm == "Gas changed"; });
    ASSERT_NE(change, all.end());
    EXPECT_EQ(change->gas, "50");
    EXPECT_EQ(change->gasColor, mixtureColor(1));
    EXPECT_EQ(change->tankPressure, "200 bar"); // the deco cylinder is still full
}

// A row reads the gas it names at the depth it names. The simulated second of a gas switch still breathes
// the gas before, and the ascent reaches each of its points a second after the point's time: the switch
// row reads as the next second on the new gas, a deep stop names the depth of the stop that follows it,
// and the dive ends at the surface, in both unit systems.
TEST_F(DiveProfileFacadeTest, RowsReadTheGasAndTheDepthTheyName)
{
    build(DECO_DIVE, 45, 1200);
    for (const char* unit : {"m", "ft"}) {
        settings.getUnit().setValue(std::string(unit) == "m" ? 0 : 1);
        const std::vector<Row> all = rows();
        int switches = 0;
        int stops = 0;
        for (std::size_t i = 0; i + 1 < all.size(); ++i) {
            const Row& row = all[i];
            const Row& next = all[i + 1];
            if (row.alarm == "Gas changed") {
                ++switches;
                EXPECT_EQ(next.gas, row.gas) << row.second;
                EXPECT_EQ(row.depth, next.depth) << row.second;
                EXPECT_EQ(row.po2, next.po2) << row.second;
                EXPECT_EQ(row.po2Color, next.po2Color) << row.second;
                EXPECT_EQ(row.end, next.end) << row.second;
            } else if (row.alarm == "Deep stop") {
                ++stops;
                EXPECT_EQ(row.depth, next.depth) << row.second;
                EXPECT_EQ(row.end, next.end) << row.second;
                // Its second, which selecting it shows, is one at that depth.
                EXPECT_EQ(std::to_string(wholeDepth(units.getLengthUnit(), samples->getDepth(row.second))) +
                              " " + unit,
                          row.depth)
                    << row.second;
            }
        }
        EXPECT_EQ(switches, 1) << unit;
        EXPECT_GT(stops, 0) << unit;
        EXPECT_EQ(all.back().depth, std::string("0 ") + unit);
    }
    settings.getUnit().setValue(0);
    const std::vector<Row> all = rows();
    const auto change =
        std::find_if(all.begin(), all.end(), [](const Row& r) { return r.alarm == "Gas changed"; });
    ASSERT_NE(change, all.end());
    EXPECT_EQ(change->depth, "21 m");
    EXPECT_EQ(change->po2, "1.6"); // nitrox 50 at 21 m, not the trimix breathed the second before
    EXPECT_EQ(change->po2Color, WHITE);
    EXPECT_EQ(change->end, "21 m");
}

// The ascent switches to each deco gas at its MOD at the deco limit: nitrox 50 on the way up at 21.4 m
// (70.1 ft), oxygen at the 6 m stop (19.7 ft). Beside the gas the depth reads no deeper than the gas plan
// page shows its MOD (21 m, 70 ft; 6 m, 19 ft): a diver never reads a gas used deeper than its MOD. The
// bottom reads to the nearest unit.
TEST_F(DiveProfileFacadeTest, AGasSwitchReadsNoDeeperThanTheModOfItsGas)
{
    build(
        {{18, 45, Cylinder::BOTTOM, 0.024}, {50, 0, Cylinder::DECO, 0.012}, {100, 0, Cylinder::DECO, 0.012}},
        45, 1200);
    const struct
    {
        int system;
        std::vector<std::string> switches; // the depths of the gas-switch rows, in time order
        const char* bottom;
    } cases[] = {{0, {"21 m", "6 m"}, "45 m"}, {1, {"70 ft", "19 ft"}, "148 ft"}};
    for (const auto& c : cases) {
        settings.getUnit().setValue(c.system);
        std::vector<std::string> switches;
        for (const Row& row : rows()) {
            if (row.alarm == "Gas changed") {
                switches.push_back(row.depth);
                EXPECT_EQ(row.po2, "1.6") << row.depth;
                EXPECT_EQ(row.end, row.depth); // oxygen's END is its depth, nitrox 50's too
            }
        }
        EXPECT_EQ(switches, c.switches) << c.system;
        EXPECT_EQ(bottomRow().depth, c.bottom) << c.system;
    }
}

// A pressure-low event turns the tank cell red in its own row and in every later row of the same gas;
// earlier rows and the rows of the other gas stay white until that gas runs low itself.
TEST_F(DiveProfileFacadeTest, TankCellsAreRedFromTheFirstPressureLowRowOfTheirGas)
{
    build(DECO_DIVE, 45, 1200);
    const std::vector<Row> all = rows();
    const int gases[] = {mixtureColor(0), mixtureColor(1)};
    for (int gas : gases) {
        const auto low = std::find_if(all.begin(), all.end(), [&](const Row& r) {
            return r.gasColor == gas && r.alarm == "Pressure low";
        });
        ASSERT_NE(low, all.end()) << std::hex << gas;
        ASSERT_NE(low, all.begin());
        for (auto row = all.begin(); row != all.end(); ++row) {
            if (row->gasColor == gas) {
                EXPECT_EQ(row->tankPressureColor, row < low ? WHITE : RED) << row->second;
            }
        }
    }
}

// ppO2 is judged against the deco limit for a gas in a deco cylinder, wherever it is breathed, and
// against the bottom limit for every other gas; a value at the limit is in order.
TEST_F(DiveProfileFacadeTest, Po2LimitByCylinderTypeAndHypoxicFloor)
{
    build({{32, 0}}, 30, 600);
    const double po2 = samples->getPO2(bottomRow().second) * 0.001;
    ASSERT_GT(po2, 1.2);

    const struct
    {
        int type;
        double bottomLimit;
        double decoLimit;
        int color;
    } cases[] = {
        {Cylinder::BOTTOM, po2, 0.5, WHITE},       {Cylinder::BOTTOM, po2 - 0.001, 1.6, RED},
        {Cylinder::DECO, 0.5, po2, WHITE},         {Cylinder::DECO, 1.6, po2 - 0.001, RED},
        {Cylinder::TRAVEL, po2 - 0.001, 1.6, RED},
    };
    for (const auto& c : cases) {
        settings.getMaxPPO2Bottom().setValue(c.bottomLimit);
        settings.getMaxPPO2Deco().setValue(c.decoLimit);
        build({{32, 0, c.type}}, 30, 600);
        EXPECT_EQ(bottomRow().po2Color, c.color) << c.type << " " << c.bottomLimit << " " << c.decoLimit;
    }

    // At the surface: the model counts one percent more oxygen than mixed, so 17 % gives 0.18 bar.
    settings.getMaxPPO2Bottom().setValue(1.6);
    const struct
    {
        int oxygen;
        int color;
    } surface[] = {{18, WHITE}, {17, WHITE}, {16, RED}};
    for (const auto& c : surface) {
        build({{c.oxygen, 50}}, 30, 600);
        EXPECT_EQ(rows().front().po2Color, c.color) << c.oxygen;
    }
}

TEST_F(DiveProfileFacadeTest, EndOrangeOnlyBeyondTheMaximum)
{
    build({{21, 0}}, 40, 600);
    const double end = samples->getEND(bottomRow().second);
    const struct
    {
        double maxEnd;
        int color;
    } cases[] = {{end, WHITE}, {end + 5, WHITE}, {end - 0.001, ORANGE}};
    for (const auto& c : cases) {
        settings.getMaxEND().setValue(c.maxEnd);
        build({{21, 0}}, 40, 600);
        EXPECT_EQ(bottomRow().endColor, c.color) << c.maxEnd;
    }
}

// Trimix near the surface has an END above the surface; the table shows 0 m, the core keeps its value.
TEST_F(DiveProfileFacadeTest, EndShowsNoDepthAboveTheSurface)
{
    build(DECO_DIVE, 40, 1500);
    const Row surface = rows().front();
    ASSERT_EQ(surface.depth, "0 m");
    EXPECT_LT(samples->getEND(surface.second), -4.0);
    EXPECT_EQ(surface.end, "0 m");
    EXPECT_EQ(bottomRow().end, "18 m");
}

// A long stay on nitrox 50 takes CNS and OTU past the daily dose: each cell turns red above 100 only.
TEST_F(DiveProfileFacadeTest, OxygenDoseRedAbove100)
{
    settings.getMaxPPO2Bottom().setValue(1.6);
    build({{50, 0, Cylinder::BOTTOM, 0.050, 232000}}, 20, 7200);
    int red = 0;
    for (const Row& row : rows()) {
        EXPECT_EQ(row.cnsColor, row.cns > 100 ? RED : WHITE) << row.second;
        EXPECT_EQ(row.otuColor, row.otu > 100 ? RED : WHITE) << row.second;
        red += row.cns > 100 ? 1 : 0;
    }
    EXPECT_GT(red, 0);
    EXPECT_LT(red, static_cast<int>(rows().size()));
}

TEST_F(DiveProfileFacadeTest, UnitSystemSwitchRewritesTheTextsWithoutSimulating)
{
    build(DECO_DIVE, 45, 1200);
    const auto result = samples->getResult();
    const std::vector<Row> metric = rows();

    settings.getUnit().setValue(1);
    EXPECT_EQ(samples->getResult(), result);
    EXPECT_EQ(mainThread.pendingCount(), 0u);
    const std::vector<Row> imperial = rows();
    ASSERT_EQ(imperial.size(), metric.size());
    EXPECT_EQ(imperial.front().tankPressure, "3365 psi"); // 232 bar
    EXPECT_EQ(bottomRow().depth, "148 ft");               // 45 m
    for (std::size_t i = 0; i < imperial.size(); ++i) {
        EXPECT_EQ(imperial[i].depth.substr(imperial[i].depth.size() - 3), " ft");
        EXPECT_EQ(imperial[i].gas, metric[i].gas);
        EXPECT_EQ(imperial[i].po2, metric[i].po2);
    }

    settings.getUnit().setValue(0);
    EXPECT_EQ(rows(), metric);
}

// The decimal separator is the user's; thousands are never grouped.
TEST_F(DiveProfileFacadeTest, NumbersInTheCAndADecimalCommaLocale)
{
    build(DECO_DIVE, 45, 1200);
    settings.getUnit().setValue(1);
    EXPECT_EQ(rows().front().po2, "0.2");
    EXPECT_EQ(rows().front().tankPressure, "3365 psi");
    {
        const CommaLocale comma(true);
        settings.getUnit().setValue(0);
        settings.getUnit().setValue(1);
        EXPECT_EQ(rows().front().po2, "0,2");
        EXPECT_EQ(rows().front().tankPressure, "3365 psi");
        EXPECT_EQ(bottomRow().depth, "148 ft");
    }
}

TEST(DiveProfileLostGasesText, NamesTheLostGasesInStoredOrder)
{
    std::vector<PlannerMixture> gases(DivePlan::NUMBER_OF_MIXTURES, DivePlan::getDefaultMixture());
    gases[1] = PlannerMixture(PlannerMixture::PRIMARY, 21, 35, Cylinder("", Cylinder::DECO, 0.007, 200000));
    gases[2] = PlannerMixture(PlannerMixture::PRIMARY, 50, 0, Cylinder("", Cylinder::DECO, 0.007, 200000));
    gases[3] = PlannerMixture(PlannerMixture::SECONDARY, 100, 0, Cylinder("", Cylinder::DECO, 0.007, 200000));
    DivePlan plan("Lost", gases, 0);
    const struct
    {
        std::vector<std::uint32_t> lost;
        const char* text;
    } cases[] = {
        {{2, 3}, "Mix 3 : 50, Mix 4 : 100"},
        {{3, 2}, "Mix 4 : 100, Mix 3 : 50"},
        {{1}, "Mix 2 : 21/35"},
        {{}, ""},
        {{8, 2, 4000000000u}, "Mix 3 : 50"}, // a damaged document names gases that do not exist
        {{9}, ""},
    };
    for (const auto& c : cases) {
        plan.setLostDecoMixtures(c.lost);
        EXPECT_EQ(DiveProfileFacade::lostGasesText(plan), c.text);
    }
}

// The text and the flag describe the dive current now: they follow its lost gases and a switch to
// another dive, not the lost gases of a dive in the background.
TEST_F(DiveProfileFacadeTest, LostGasesFollowTheCurrentDive)
{
    build(DECO_DIVE, 45, 1200);
    const std::shared_ptr<DivePlan> first = serie.getCurrentPlan();
    EXPECT_EQ(text(facade->getLostGasesText()), "");
    EXPECT_FALSE(facade->getHasLostGases().getValue());

    first->setLostDecoMixtures({1});
    EXPECT_EQ(text(facade->getLostGasesText()), "Mix 2 : 50");
    EXPECT_TRUE(facade->getHasLostGases().getValue());

    const std::shared_ptr<DivePlan> second = serie.insertPlan(1, "", 3600);
    EXPECT_EQ(text(facade->getLostGasesText()), "");
    EXPECT_FALSE(facade->getHasLostGases().getValue());
    first->setLostDecoMixtures({0, 1});
    EXPECT_EQ(text(facade->getLostGasesText()), "");

    serie.setCurrentPlan(first);
    EXPECT_EQ(text(facade->getLostGasesText()), "Mix 1 : 18/45, Mix 2 : 50");
    EXPECT_TRUE(facade->getHasLostGases().getValue());

    second->setLostDecoMixtures({1});
    serie.removePlan(first);
    EXPECT_EQ(serie.getCurrentPlan(), second);
    EXPECT_EQ(text(facade->getLostGasesText()), "Mix 2 : 50");

    second->setLostDecoMixtures({});
    EXPECT_EQ(text(facade->getLostGasesText()), "");
    EXPECT_FALSE(facade->getHasLostGases().getValue());
}

TEST_F(DiveProfileFacadeTest, HandsOutTheContainersOwnSwitchAndSecond)
{
    build(DECO_DIVE, 45, 1200);
    EXPECT_EQ(&facade->getLostDecoShown(), &samples->getLostDecoShown());
    EXPECT_EQ(&facade->getSelectedSecond(), &samples->getSelectedSecond());

    // The backup variant leaves the deco gas out: its rows never breathe it.
    serie.getCurrentPlan()->setLostDecoMixtures({1});
    simulated();
    facade->getLostDecoShown().setValue(true);
    const std::vector<Row> backup = rows();
    EXPECT_TRUE(std::none_of(backup.begin(), backup.end(), [](const Row& r) { return r.gas == "50"; }));
    facade->getLostDecoShown().setValue(false);
    const std::vector<Row> plan = rows();
    EXPECT_TRUE(std::any_of(plan.begin(), plan.end(), [](const Row& r) { return r.gas == "50"; }));
}

} // namespace
