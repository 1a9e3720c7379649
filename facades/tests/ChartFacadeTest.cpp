#include "facades/ChartFacade.h"
#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/plan/PlannerMixture.h"
#include "core/settings/DiveUnitManager.h"
#include "core/settings/FathomixSettings.h"
#include "core/simulation/Alarm.h"
#include "core/simulation/DepthSampleContainer.h"
#include "facades/ChartPoints.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/TempDir.h"
#include "testsupport/ValueNotes.h"
#include "toolkit/ITextModel.h"
#include "toolkit/TSharedVector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using Halvex::ModelToolkit::ITextModel;
using Halvex::SwToolkit::makeSharedVector;
using Halvex::TestSupport::FakeMainThread;
using Halvex::TestSupport::TempDir;
using Halvex::TestSupport::ValueNotes;
using Sample = IChartFacade::Sample;

namespace {

const int METRIC = 0;
const int IMPERIAL = 1;

std::string text(ITextModel& modelP)
{
    return ITextModel::getString(modelP);
}

PlannerMixture mixture(int stateP, int oxygenP, int heliumP)
{
    return PlannerMixture(stateP, oxygenP, heliumP, Cylinder("", Cylinder::BOTTOM, 0.012, 232000));
}

TEST(ChartValue, HundredthsOfAMetreAtThePrecisionTheUnitSystemShows)
{
    const struct
    {
        double metres;
        int system;
        double value;
    } cases[] = {
        {35.27, METRIC, 3500},   {35.27, IMPERIAL, 3530},   {35.5, METRIC, 3600},
        {35.25, IMPERIAL, 3530}, {0.04, IMPERIAL, 0},       {0.05, IMPERIAL, 10},
        {0.49, METRIC, 0},       {119.96, IMPERIAL, 12000}, {21.0, 7 /* junk */, 2100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chartValue(c.metres, c.system), c.value) << c.metres << " system " << c.system;
    }
}

TEST(ChartTexts, MixtureAndShortGasLabels)
{
    const struct
    {
        int index;
        int oxygen;
        int helium;
        const char* label;
        const char* shortLabel;
    } cases[] = {
        {1, 18, 45, "Mix 2 - 18%/45%", "18/45"},
        {0, 32, 0, "Mix 1 - 32%", "32"},
        {7, 100, 0, "Mix 8 - 100%", "100"},
        {2, 10, 70, "Mix 3 - 10%/70%", "10/70"},
    };
    for (const auto& c : cases) {
        const PlannerMixture gas = mixture(PlannerMixture::PRIMARY, c.oxygen, c.helium);
        EXPECT_EQ(mixtureLabel(c.index, gas), c.label);
        EXPECT_EQ(shortGasLabel(gas), c.shortLabel);
    }
}

TEST(ChartMinutesAtDepth, TimeToTheFirstOtherDepthInWholeMinutesHalvesUp)
{
    // 21 m from second 10 up to and including second 10 + held, then 18 m.
    const struct
    {
        std::uint32_t held;
        std::uint32_t last;
        int minutes;
    } cases[] = {
        {149, 400, 3}, // 150 s: 2.5 minutes
        {88, 400, 1},  // 89 s
        {89, 400, 2},  // 90 s
        {0, 400, 0},   // the next second is shallower
        {149, 159, 0}, // the depth holds to the end
        {149, 160, 3}, // the last second counts
    };
    for (const auto& c : cases) {
        const auto depthAt = [&c](std::uint32_t secondP) { return secondP <= 10 + c.held ? 21.0 : 18.0; };
        EXPECT_EQ(minutesAtDepth(depthAt, 10, c.last), c.minutes) << c.held << " held, last " << c.last;
    }
    EXPECT_EQ(minutesAtDepth([](std::uint32_t) { return 21.0; }, 4294967290u, 4294967295u), 0);
}

class ChartPlanSamples : public ::testing::Test
{
protected:
    std::vector<PlannerMixture> gases{mixture(PlannerMixture::PRIMARY, 21, 35),
                                      mixture(PlannerMixture::PRIMARY, 50, 0),
                                      mixture(PlannerMixture::PRIMARY, 100, 0)};
    const PlannerMixture* start = &gases[0];
};

// A point the chart did not move keeps the plan's exact depth; a moved or added one takes the chart's
// rounding, within the planner's 1..120 m.
TEST_F(ChartPlanSamples, UntouchedPointsKeepTheirExactDepthsOthersTheirChartValues)
{
    const std::vector<PlanSample> plan{
        {600, 35.27, &gases[0]}, {1500, 35.27, &gases[0]}, {1800, 20.44, &gases[1]}};
    const std::vector<Sample> shown{{600, 3500, 0}, {1500, 3500, 0}, {1800, 2000, 1}};
    const struct
    {
        const char* name;
        std::vector<Sample> written;
        std::vector<double> depths;
    } cases[] = {
        {"nothing moved", shown, {35.27, 35.27, 20.44}},
        {"second moved", {{600, 3500, 0}, {1600, 3000, 0}, {1800, 2000, 1}}, {35.27, 30.0, 20.44}},
        {"moved onto another shown time",
         {{600, 3500, 0}, {600, 3500, 0}, {1800, 2000, 1}},
         {35.27, 35.0, 20.44}},
        {"added above the surface",
         {{60, 0, -1}, {600, 3500, 0}, {1500, 3500, 0}, {1800, 2000, 1}},
         {1.0, 35.27, 35.27, 20.44}},
        {"added below the planner's range",
         {{600, 3500, 0}, {1500, 3500, 0}, {1700, 15000, -1}, {1800, 2000, 1}},
         {35.27, 35.27, 120.0, 20.44}},
        {"gas changed only", {{600, 3500, 0}, {1500, 3500, 2}, {1800, 2000, 1}}, {35.27, 35.27, 20.44}},
    };
    for (const auto& c : cases) {
        const std::vector<PlanSample> samples = planSamples(c.written, shown, plan, gases, start);
        ASSERT_EQ(samples.size(), c.depths.size()) << c.name;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            EXPECT_EQ(samples[i].time, c.written[i].time) << c.name << " #" << i;
            EXPECT_DOUBLE_EQ(samples[i].depth, c.depths[i]) << c.name << " #" << i;
        }
    }
}

TEST_F(ChartPlanSamples, RunningPointsKeepTheGasBeforeThemUnknownIndexesToo)
{
    const std::vector<Sample> written{{300, 1000, -1},  {600, 2000, 1},  {900, 2000, -1}, {1200, 2000, 9},
                                      {1500, 2000, -7}, {1800, 2000, 2}, {2100, 2000, 8}};
    const std::vector<PlanSample> samples = planSamples(written, {}, {}, gases, start);
    const std::vector<const PlannerMixture*> expected{&gases[0], &gases[1], &gases[1], &gases[1],
                                                      &gases[1], &gases[2], &gases[2]};
    ASSERT_EQ(samples.size(), expected.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(samples[i].mixture, expected[i]) << "#" << i;
    }
}

// The settings, the series, the unit manager and the container as the root builds them, and the
// facade over them. Gases set before build() are in place before the container's first run.
class ChartFacadeTest : public ::testing::Test
{
protected:
    void build()
    {
        container = std::make_unique<DepthSampleContainer>(settings, serie);
        facade = std::make_unique<ChartFacade>(*container, serie, units, settings);
    }

    std::shared_ptr<DivePlan> current() const { return serie.getCurrentPlan(); }
    const PlannerMixture* gas(std::size_t indexP) const { return &current()->getMixtures()[indexP]; }

    // 21/35 at the bottom and 50 % as deco gas.
    void setTrimixGases()
    {
        current()->setMixture(0, mixture(PlannerMixture::PRIMARY, 21, 35));
        PlannerMixture deco(PlannerMixture::PRIMARY, 50, 0, Cylinder("", Cylinder::DECO, 0.011, 232000));
        current()->setMixture(1, deco);
    }

    void edit(const std::vector<PlanSample>& samplesP)
    {
        container->getSamples().setValue(makeSharedVector(samplesP));
    }

    // Runs the completion the simulation worker posts, as the main thread would.
    void complete()
    {
        ASSERT_TRUE(mainThread.waitForPosted(1));
        mainThread.runPending();
    }

    // Runs the completions the workers post until no run is left.
    void settle()
    {
        while (container->isSimulating() || mainThread.pendingCount() > 0) {
            ASSERT_TRUE(mainThread.waitForPosted(1));
            mainThread.runPending();
        }
    }

    // What the chart does with the points when the user lets go of an edit.
    void write(const std::vector<Sample>& pointsP)
    {
        facade->getPlanPoints().setValue(makeSharedVector(pointsP));
    }

    std::vector<Sample> points() const { return *facade->getPlanPoints().getValue(); }

    FakeMainThread mainThread;
    TempDir folder;
    FathomixSettings settings{folder.file("FathomixSettings.xml")};
    DivePlanSerie serie{""};
    DiveUnitManager units{settings};
    std::unique_ptr<DepthSampleContainer> container;
    std::unique_ptr<ChartFacade> facade;
};

TEST_F(ChartFacadeTest, SimulatedDiveInChartValues)
{
    setTrimixGases();
    build();
    EXPECT_TRUE(facade->getProfile().getValue()->empty());
    EXPECT_EQ(text(facade->getTimeAxisTitle()), "Dive time (min)");
    EXPECT_EQ(text(facade->getDepthAxisTitle()), "Depth (m)");

    edit({PlanSample(1500, 40.3, gas(0))});
    complete();
    EXPECT_EQ(points(), (std::vector<Sample>{{1500, 4000, 0}}));
    const std::vector<Sample> profile = *facade->getProfile().getValue();
    ASSERT_FALSE(profile.empty());
    EXPECT_LE(profile.back().time, 1500u);
    EXPECT_EQ(profile.back().depth, 4000);

    // The ascent goes from the bottom to the surface, switching to the deco gas on the way.
    const std::vector<Sample> ascent = *facade->getAscent().getValue();
    ASSERT_GE(ascent.size(), 3u);
    EXPECT_EQ(ascent.front().depth, 4000);
    EXPECT_EQ(ascent.front().mixture, 0);
    EXPECT_EQ(ascent.back().depth, 0);
    EXPECT_EQ(ascent.back().mixture, 1);
    for (const Sample& sample : ascent) {
        EXPECT_EQ(static_cast<int>(sample.depth) % 100, 0) << sample.time;
    }
    // Without lost gases there is one ascent.
    EXPECT_EQ(*facade->getLostDecoAscent().getValue(), ascent);

    current()->setLostDecoMixtures({1});
    complete();
    const std::vector<Sample> lost = *facade->getLostDecoAscent().getValue();
    EXPECT_EQ(*facade->getAscent().getValue(), ascent);
    ASSERT_FALSE(lost.empty());
    EXPECT_GT(lost.back().time, ascent.back().time);
    for (const Sample& sample : lost) {
        EXPECT_EQ(sample.mixture, 0) << sample.time;
    }
    EXPECT_EQ(&facade->getLostDecoShown(), &container->getLostDecoShown());
    EXPECT_EQ(&facade->getSelectedSecond(), &container->getSelectedSecond());
}

// The titles follow a change of the unit system at once; the chart values at the next rebuild.
TEST_F(ChartFacadeTest, ChartValuesAndTitlesInBothUnitSystems)
{
    build();
    edit({PlanSample(1500, 35.27, gas(0))});
    complete();
    EXPECT_EQ(points(), (std::vector<Sample>{{1500, 3500, 0}}));
    EXPECT_EQ(facade->getProfile().getValue()->back().depth, 3500);

    settings.getUnit().setValue(IMPERIAL);
    EXPECT_EQ(text(facade->getDepthAxisTitle()), "Depth (ft)");
    EXPECT_EQ(&facade->getLengthUnit(), &units.getLengthUnit());
    EXPECT_EQ(facade->getLengthUnit().fromBase(0.3048), 1.0);
    EXPECT_EQ(points(), (std::vector<Sample>{{1500, 3500, 0}}));

    edit({PlanSample(1600, 35.27, gas(0))});
    complete();
    EXPECT_EQ(points(), (std::vector<Sample>{{1600, 3530, 0}}));
    EXPECT_EQ(facade->getProfile().getValue()->back().depth, 3530);

    settings.getUnit().setValue(METRIC);
    EXPECT_EQ(text(facade->getDepthAxisTitle()), "Depth (m)");
}

TEST_F(ChartFacadeTest, MarksCarryTheEventTextsAndGasLabels)
{
    current()->setMixture(0, mixture(PlannerMixture::PRIMARY, 10, 70));
    const int decoGases[][2] = {{18, 45}, {50, 0}, {100, 0}};
    for (std::uint32_t i = 0; i < 3; ++i) {
        current()->setMixture(i + 1, PlannerMixture(PlannerMixture::PRIMARY, decoGases[i][0], decoGases[i][1],
                                                    Cylinder("", Cylinder::DECO, 0.011, 232000)));
    }
    build();
    edit({PlanSample(1200, 100, gas(0))});
    complete();

    std::vector<const Alarm*> events;
    for (const Alarm& alarm : container->getAlarms()) {
        if (alarm.code != Alarm::NONE) {
            events.push_back(&alarm);
        }
    }
    const std::vector<IChartFacade::Mark> marks = *facade->getMarks().getValue();
    ASSERT_EQ(marks.size(), events.size());
    std::vector<std::string> gasChanges;
    int deepStops = 0;
    const std::vector<Sample> ascent = *facade->getAscent().getValue();
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const IChartFacade::Mark& mark = marks[i];
        EXPECT_EQ(mark.time, events[i]->second);
        EXPECT_EQ(mark.kind, events[i]->code);
        EXPECT_EQ(static_cast<int>(mark.depth) % 100, 0);
        if (mark.kind == Alarm::GAS_CHANGED) {
            gasChanges.push_back(mark.text);
            // A switch stands on the ascent point where the next gas begins.
            const auto at = std::find_if(ascent.begin(), ascent.end(), [&mark](const Sample& sampleP) {
                return sampleP.time == mark.time;
            });
            ASSERT_NE(at, ascent.end()) << mark.text;
            EXPECT_EQ(at->depth, mark.depth);
        } else if (mark.kind == Alarm::DEEP_STOP) {
            ++deepStops;
            EXPECT_TRUE(std::regex_match(mark.text, std::regex("Deep stop [1-9][0-9]*m 18/45 [0-9]+min")))
                << mark.text;
        } else if (mark.kind == Alarm::DECO) {
            EXPECT_EQ(mark.text, "Deco");
        }
    }
    EXPECT_EQ(gasChanges, (std::vector<std::string>{"Mix 2 - 18%/45%", "Mix 3 - 50%", "Mix 4 - 100%"}));
    EXPECT_GT(deepStops, 0);

    // Depths in deep-stop texts are in the length unit of the next rebuild.
    settings.getUnit().setValue(IMPERIAL);
    edit({PlanSample(1201, 100, gas(0))});
    complete();
    for (const IChartFacade::Mark& mark : *facade->getMarks().getValue()) {
        if (mark.kind == Alarm::DEEP_STOP) {
            EXPECT_TRUE(std::regex_match(mark.text, std::regex("Deep stop [1-9][0-9]*ft 18/45 [0-9]+min")))
                << mark.text;
        }
    }
}

TEST_F(ChartFacadeTest, MixtureNamesOfThePrimaryGasesByPlanIndex)
{
    current()->setMixture(0, mixture(PlannerMixture::PRIMARY, 32, 0));
    current()->setMixture(1, mixture(PlannerMixture::SECONDARY, 50, 0));
    current()->setMixture(2, mixture(PlannerMixture::PRIMARY, 18, 45));
    build();
    EXPECT_EQ(*facade->getMixtureNames().getValue(),
              (std::vector<std::string>{"Mix 1 - 32%", "", "Mix 3 - 18%/45%", "", "", "", "", ""}));

    current()->setMixture(1, mixture(PlannerMixture::PRIMARY, 50, 0));
    complete();
    EXPECT_EQ((*facade->getMixtureNames().getValue())[1], "Mix 2 - 50%");
}

// An edit on the chart: untouched points go back to the plan exactly as they were, the moved one at
// its chart value, sorted by the chart; one undo step and one simulation follow.
TEST_F(ChartFacadeTest, WriteBackKeepsUntouchedPointsExact)
{
    setTrimixGases();
    build();
    const std::vector<PlanSample> plan{{600, 35.27, gas(0)}, {1500, 35.27, gas(0)}, {1800, 20.44, gas(1)}};
    edit(plan);
    complete();
    ASSERT_EQ(points(), (std::vector<Sample>{{600, 3500, 0}, {1500, 3500, 0}, {1800, 2000, 1}}));
    const std::size_t undoSteps = current()->getUndoStack().getCount();

    write({{600, 3500, 0}, {1600, 3000, 0}, {1800, 2000, 1}});
    const std::vector<PlanSample> expected{{600, 35.27, gas(0)}, {1600, 30.0, gas(0)}, {1800, 20.44, gas(1)}};
    EXPECT_EQ(*container->getSamples().getValue(), expected);
    EXPECT_EQ(current()->getUndoStack().getCount(), undoSteps + 1);
    complete();
    EXPECT_EQ(current()->getSamples(), expected);
    EXPECT_EQ(points(), (std::vector<Sample>{{600, 3500, 0}, {1600, 3000, 0}, {1800, 2000, 1}}));

    // A gas chosen in the point menu leaves the depth as it was.
    write({{600, 3500, 0}, {1600, 3000, 0}, {1800, 2000, 0}});
    complete();
    EXPECT_EQ(current()->getSamples(),
              (std::vector<PlanSample>{{600, 35.27, gas(0)}, {1600, 30.0, gas(0)}, {1800, 20.44, gas(0)}}));
}

// An edit on the chart made while the depth plan's edit before it is still being simulated: as that
// run completes, the chart keeps showing its own edit, so the edit after it, made on the points as shown,
// keeps it too.
TEST_F(ChartFacadeTest, ALaterEditStaysShownWhileAnOlderOneCompletes)
{
    build();
    edit({{1200, 30.0, gas(0)}});
    write({{1200, 4000, 0}});
    complete();
    EXPECT_EQ(points(), (std::vector<Sample>{{1200, 4000, 0}}));

    write({{1200, 4000, 0}, {1800, 2000, 0}});
    settle();
    EXPECT_EQ(current()->getSamples(), (std::vector<PlanSample>{{1200, 40.0, gas(0)}, {1800, 20.0, gas(0)}}));
    EXPECT_EQ(points(), (std::vector<Sample>{{1200, 4000, 0}, {1800, 2000, 0}}));
}

TEST_F(ChartFacadeTest, ARunningFirstPointTakesTheGasBreathedAtTheStart)
{
    setTrimixGases();
    build();
    edit({PlanSample(300, 6, gas(1)), PlanSample(1500, 40, gas(0))});
    complete();
    write({{100, 500, -1}, {300, 600, -1}, {1500, 4000, 0}});
    EXPECT_EQ(*container->getSamples().getValue(),
              (std::vector<PlanSample>{{100, 5, gas(1)}, {300, 6, gas(1)}, {1500, 40, gas(0)}}));
}

// Until the simulation of a plan that just became current completes, the container's result is the
// last plan's: a running point must still get a gas of the current plan.
TEST_F(ChartFacadeTest, ARunningPointNeverTakesAGasOfAnotherPlan)
{
    setTrimixGases();
    build();
    edit({PlanSample(300, 6, gas(1)), PlanSample(1500, 40, gas(0))});
    complete();
    const PlannerMixture* firstPlansDeco = gas(1);
    const std::shared_ptr<DivePlan> second = serie.insertPlan(1, "", 3600);
    ASSERT_EQ(container->getMixture(0), firstPlansDeco);

    write({{600, 2000, -1}});
    ASSERT_EQ(container->getSamples().getValue()->size(), 1u);
    EXPECT_EQ(container->getSamples().getValue()->front().mixture, &second->getMixtures()[0]);
}

TEST_F(ChartFacadeTest, PointsFollowTheCurrentPlanOnly)
{
    build();
    const std::shared_ptr<DivePlan> first = current();
    edit({PlanSample(1200, 30, gas(0))});
    complete();
    const std::shared_ptr<DivePlan> second = serie.insertPlan(1, "", 3600);
    EXPECT_TRUE(points().empty());
    // The new dive's own run and the series run, which stores the first dive's samples again.
    for (std::size_t ran = 0; ran < 2;) {
        ASSERT_TRUE(mainThread.waitForPosted(1));
        ran += mainThread.runPending();
    }

    // Another dive's edit is not the chart's.
    first->setSamples({PlanSample(900, 25, &first->getMixtures()[0])});
    EXPECT_TRUE(points().empty());
    write({{600, 2000, -1}});
    EXPECT_EQ(container->getSamples().getValue()->size(), 1u);
    EXPECT_EQ(first->getSamples().size(), 1u);
    EXPECT_EQ(first->getSamples()[0].time, 900u);

    serie.setCurrentPlan(first);
    EXPECT_EQ(points(), (std::vector<Sample>{{900, 2500, 0}}));
}

// The chart empties the ascent and the marks while a point is edited; an edit that leaves the plan as
// it was starts no simulation, so the facade brings them back itself.
TEST_F(ChartFacadeTest, AnEditThatChangesNothingBringsBackWhatTheChartEmptied)
{
    setTrimixGases();
    build();
    edit({PlanSample(600, 1, gas(0)), PlanSample(1500, 40, gas(0))});
    complete();
    const IChartFacade::Marks marks = facade->getMarks().getValue();
    const IChartFacade::Samples ascent = facade->getAscent().getValue();
    ASSERT_FALSE(marks->empty());
    const std::size_t undoSteps = current()->getUndoStack().getCount();

    facade->getMarks().setValue(makeSharedVector<IChartFacade::Mark>());
    facade->getAscent().setValue(makeSharedVector<Sample>());
    facade->getLostDecoAscent().setValue(makeSharedVector<Sample>());
    // The first point dragged above the surface: the plan keeps it at 1 m.
    write({{600, 0, 0}, {1500, 4000, 0}});

    EXPECT_EQ(mainThread.pendingCount(), 0u);
    EXPECT_EQ(current()->getUndoStack().getCount(), undoSteps);
    EXPECT_EQ(points(), (std::vector<Sample>{{600, 100, 0}, {1500, 4000, 0}}));
    EXPECT_EQ(*facade->getMarks().getValue(), *marks);
    EXPECT_EQ(*facade->getAscent().getValue(), *ascent);
    EXPECT_EQ(*facade->getLostDecoAscent().getValue(), *ascent);
}

// A chart built over a plan that already has points can edit it without losing them.
TEST_F(ChartFacadeTest, PointsOfAPlanThatHadThemBeforeTheChart)
{
    setTrimixGases();
    current()->setSamples({PlanSample(600, 20, gas(0)), PlanSample(1500, 20, gas(0))});
    build();
    EXPECT_EQ(points(), (std::vector<Sample>{{600, 2000, 0}, {1500, 2000, 0}}));

    std::vector<Sample> added = points();
    added.emplace_back(1800, 600, -1);
    write(added);
    EXPECT_EQ(container->getSamples().getValue()->size(), 3u);
}

TEST_F(ChartFacadeTest, ASimulationWithTheSameResultNotifiesNobody)
{
    setTrimixGases();
    current()->setLostDecoMixtures({1});
    current()->setProfileSamples({ProfileSample(0, 0), ProfileSample(600, 12.34), ProfileSample(1200, 0)});
    build();
    edit({PlanSample(1500, 40, gas(0))});
    complete();
    EXPECT_EQ(*facade->getActualProfile().getValue(),
              (std::vector<ProfileSample>{{0, 0}, {600, 1200}, {1200, 0}}));

    ValueNotes<IChartFacade::Marks> marks(facade->getMarks());
    ValueNotes<IChartFacade::Samples> planPoints(facade->getPlanPoints());
    ValueNotes<IChartFacade::Samples> profile(facade->getProfile());
    ValueNotes<IChartFacade::ProfileSamples> actual(facade->getActualProfile());
    ValueNotes<IChartFacade::Samples> ascent(facade->getAscent());
    ValueNotes<IChartFacade::Samples> lostAscent(facade->getLostDecoAscent());
    ValueNotes<IChartFacade::Names> names(facade->getMixtureNames());
    container->simulate(false);
    complete();
    EXPECT_EQ(marks.count + planPoints.count + profile.count + actual.count + ascent.count +
                  lostAscent.count + names.count,
              0);

    // Showing the other variant re-collects the events: only the marks change.
    container->getLostDecoShown().setValue(true);
    EXPECT_EQ(marks.count, 1);
    EXPECT_EQ(ascent.count + lostAscent.count + profile.count, 0);
}

// New and Open replace every dive: the chart hears of another document, and the last document's
// result, which the container keeps until the new one's first run completes, is not shown again, not
// even when the container publishes it once more. Other changes of the list are the same document.
TEST_F(ChartFacadeTest, AnotherDocumentNeverShowsTheLastOnesResult)
{
    setTrimixGases();
    build();
    edit({PlanSample(1500, 60, gas(0))});
    complete();
    const auto opened = [this] {
        auto plan = std::make_shared<DivePlan>("", current()->getMixtures(), 0);
        plan->setSamples({PlanSample(900, 20, &plan->getMixtures()[0])});
        plan->setProfileSamples({ProfileSample(0, 0), ProfileSample(450, 18), ProfileSample(900, 0)});
        return plan;
    };
    const struct
    {
        const char* name;
        std::function<void()> change;
        bool another;
    } cases[] = {
        {"a dive added", [this] { serie.insertPlan(1, "", 3600); }, false},
        {"the first dive chosen", [this] { serie.setCurrentPlan(serie.getPlans()[0]); }, false},
        {"the other dive closed", [this] { serie.removePlan(serie.getPlans()[1]); }, false},
        {"opened", [this, &opened] { serie.setPlans({opened()}); }, true},
        {"the current dive of two closed",
         [this] {
             serie.insertPlan(1, "", 3600);
             serie.removePlan(current());
         },
         false},
        {"new", [this] { serie.setPlans({}); }, true},
        {"opened again", [this, &opened] { serie.setPlans({opened()}); }, true},
        {"the only dive closed", [this] { serie.removePlan(current()); }, true},
    };
    for (const auto& c : cases) {
        const std::uint32_t before = facade->getDocument().getValue();
        c.change();
        EXPECT_EQ(facade->getDocument().getValue(), before + (c.another ? 1 : 0)) << c.name;
        if (c.another) {
            // The container publishes its last result again on a change of the gas reserve.
            settings.getGasReserveBottom().setValue(settings.getGasReserveBottom().getValue() + 1);
            EXPECT_TRUE(facade->getProfile().getValue()->empty()) << c.name;
            EXPECT_TRUE(facade->getAscent().getValue()->empty()) << c.name;
            EXPECT_TRUE(facade->getLostDecoAscent().getValue()->empty()) << c.name;
            EXPECT_TRUE(facade->getMarks().getValue()->empty()) << c.name;
            EXPECT_EQ(facade->getActualProfile().getValue()->size(), current()->getProfileSamples().size())
                << c.name;
        }
        settle();
        EXPECT_EQ(facade->getAscent().getValue()->empty(), current()->getSamples().empty()) << c.name;
    }
}

} // namespace
