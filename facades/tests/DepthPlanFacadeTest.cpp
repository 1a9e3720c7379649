#include "facades/DepthPlanFacade.h"
#include "core/plan/DivePlan.h"
#include "core/plan/UndoStack.h"
#include "testsupport/CoreFixture.h"
#include "toolkit/TSharedVector.h"
#include "toolkit/TSubscription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Halvex::Diving {

void PrintTo(const PlanSample& sampleP, std::ostream* streamP)
{
    *streamP << "{" << sampleP.time << " s, " << sampleP.depth << " m}";
}

void PrintTo(const IDepthPlanFacade::DepthPlanData& rowP, std::ostream* streamP)
{
    *streamP << "{" << rowP.depth << ", " << rowP.time << " min, " << rowP.mixture << "}";
}

} // namespace Halvex::Diving

using namespace Halvex::Diving;
using Halvex::Diving::Testing::CoreFixture;
using Row = IDepthPlanFacade::DepthPlanData;

namespace {

const double DESCENT = 0.2; // m/s
const double ASCENT = 0.1;  // m/s

// Runs the apply command on every change of the rows, as the page does after it rebuilt its table.
class EchoingPage
{
public:
    explicit EchoingPage(IDepthPlanFacade& facadeP)
        : m_facade(facadeP), m_rows(facadeP.getRows(), *this, &EchoingPage::rowsChanged)
    {}

    int rebuilds = 0;

private:
    using Event = const Halvex::ModelToolkit::IValueModel<IDepthPlanFacade::Rows>::Event&;
    void rowsChanged(Event)
    {
        ++rebuilds;
        m_facade.getApplyCommand()();
    }

    IDepthPlanFacade& m_facade;
    Halvex::SwToolkit::TSubscription<EchoingPage, Event> m_rows;
};

class DepthPlanFacadeTest : public CoreFixture
{
protected:
    // Travel at the speeds of the examples unless the level times hold it.
    void useSpeeds(bool includesDescentP)
    {
        settings.getIncludesDescent().setValue(includesDescentP);
        settings.getDescentRate().setValue(DESCENT);
        settings.getAscentRate().setValue(ASCENT);
    }

    void build() { facade = std::make_unique<DepthPlanFacade>(samples, settings, serie, units); }

    std::vector<Row> rows() const { return *facade->getRows().getValue(); }
    std::vector<std::string> names() const { return *facade->getMixtureNames().getValue(); }

    // What the page does with the rows of its table.
    void apply(const std::vector<Row>& rowsP)
    {
        facade->getRows().setValue(Halvex::SwToolkit::makeSharedVector(rowsP));
        facade->getApplyCommand()();
    }

    std::vector<PlanSample> edited() { return *samples.getSamples().getValue(); }
    const PlannerMixture* gas(std::size_t indexP) const { return &current()->getMixtures()[indexP]; }
    std::size_t undoSteps() const { return current()->getUndoStack().getCount(); }

    std::unique_ptr<DepthPlanFacade> facade;
};

struct ConversionCase
{
    const char* name;
    int unitSystem;
    bool includesDescent;
    std::vector<Row> rows;
    std::vector<PlanSample> samples; // on the first gas
};

class DepthPlanConversion : public DepthPlanFacadeTest, public ::testing::WithParamInterface<ConversionCase>
{};

// Rows go to the container as run-time samples with the travel between levels; the simulated plan
// brings back the same rows.
TEST_P(DepthPlanConversion, RowsBecomeRunTimeSamplesAndComeBackFromTheSimulatedPlan)
{
    const ConversionCase& c = GetParam();
    settings.getUnit().setValue(c.unitSystem);
    useSpeeds(c.includesDescent);
    build();

    apply(c.rows);
    const std::vector<PlanSample> sent = edited();
    ASSERT_EQ(sent.size(), c.samples.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].time, c.samples[i].time) << i;
        EXPECT_NEAR(sent[i].depth, c.samples[i].depth, 1e-9) << i;
        EXPECT_EQ(sent[i].mixture, gas(0)) << i;
    }
    EXPECT_EQ(undoSteps(), 1u);

    settle();
    EXPECT_EQ(current()->getSamples(), sent);
    EXPECT_EQ(rows(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Examples, DepthPlanConversion,
                         ::testing::Values(
                             // 150 s down to 30 m, 100 s up to 20 m.
                             ConversionCase{"metric",
                                            0,
                                            false,
                                            {{30, 20, "Mix1: 21"}, {20, 10, "Mix1: 21"}},
                                            {{1350, 30, nullptr}, {2050, 20, nullptr}}},
                             ConversionCase{"bottom time includes the travel",
                                            0,
                                            true,
                                            {{30, 20, "Mix1: 21"}, {20, 10, "Mix1: 21"}},
                                            {{1200, 30, nullptr}, {1800, 20, nullptr}}},
                             // 131 ft is 39.9288 m; the travel counts 39 whole metres.
                             ConversionCase{
                                 "imperial", 1, false, {{131, 25, "Mix1: 21"}}, {{1695, 39.9288, nullptr}}}),
                         [](const ::testing::TestParamInfo<ConversionCase>& infoP) {
                             std::string name = infoP.param.name;
                             for (char& ch : name) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

// The plan's own samples (as an edit in the chart leaves them) shown as levels: minutes rounded halves
// away from zero, and a gap shorter than the travel shown as 0 minutes, never as a wrapped time.
TEST_F(DepthPlanFacadeTest, PlanSamplesShowAsRoundedLevels)
{
    useSpeeds(false);
    build();
    EXPECT_TRUE(rows().empty());
    const struct
    {
        const char* name;
        std::vector<PlanSample> samples;
        std::vector<Row> rows;
    } cases[] = {
        {"90, 89 and 29 s after 150 s of descent",
         {{240, 30, gas(0)}, {329, 30, gas(0)}, {358, 30, gas(0)}},
         {{30, 2, "Mix1: 21"}, {30, 1, "Mix1: 21"}, {30, 0, "Mix1: 21"}}},
        {"10 s from 30 to 60 m, shorter than the 150 s descent",
         {{600, 30, gas(0)}, {610, 60, gas(0)}},
         {{30, 8, "Mix1: 21"}, {60, 0, "Mix1: 21"}}},
        {"no samples", {}, {}},
    };
    for (const auto& c : cases) {
        current()->setSamples(c.samples);
        EXPECT_EQ(rows(), c.rows) << c.name;
    }
}

// Labels name the primary gases by their place among the eight; a label maps back to its gas, an empty
// or unknown one to the first gas; a changed gas relabels the list and every row that uses it.
TEST_F(DepthPlanFacadeTest, GasLabelsFollowThePlansPrimaryGases)
{
    setGas(1, 32, 0, PlannerMixture::SECONDARY);
    setGas(2, 18, 45);
    setGas(3, 50, 0);
    useSpeeds(true);
    build();
    EXPECT_EQ(names(), (std::vector<std::string>{"Mix1: 21", "Mix3: 18/45", "Mix4: 50"}));

    apply({{40, 20, "Mix4: 50"}, {30, 5, ""}, {20, 5, "Mix9: 99"}, {10, 5, "Mix3: 18/45"}});
    const std::vector<PlanSample> sent = edited();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].mixture, gas(3));
    EXPECT_EQ(sent[1].mixture, gas(0));
    EXPECT_EQ(sent[2].mixture, gas(0));
    EXPECT_EQ(sent[3].mixture, gas(2));
    settle();
    EXPECT_EQ(rows(),
              (std::vector<Row>{
                  {40, 20, "Mix4: 50"}, {30, 5, "Mix1: 21"}, {20, 5, "Mix1: 21"}, {10, 5, "Mix3: 18/45"}}));

    setGas(3, 36, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Mix1: 21", "Mix3: 18/45", "Mix4: 36"}));
    EXPECT_EQ(rows()[0].mixture, "Mix4: 36");

    setGas(3, 36, 0, PlannerMixture::OFF);
    EXPECT_EQ(names(), (std::vector<std::string>{"Mix1: 21", "Mix3: 18/45"}));
    EXPECT_EQ(rows()[0], (Row{40, 20, ""}));
}

// Switching the unit system shows the levels and the depth limit in the new unit. The page applies the
// rows the facade sets, and 131 ft would come back as 39.9288 m: the facade's guard keeps that echo
// from reaching the plan.
TEST_F(DepthPlanFacadeTest, UnitSwitchShowsLevelsInTheNewUnitWithoutAnEcho)
{
    useSpeeds(true);
    build();
    EXPECT_EQ(facade->getMaxDepthLimit().getValue(), 120);
    apply({{40, 25, "Mix1: 21"}});
    settle();
    const std::size_t steps = undoSteps();

    const EchoingPage page(*facade);
    settings.getUnit().setValue(1);
    EXPECT_EQ(facade->getMaxDepthLimit().getValue(), 394);
    EXPECT_EQ(rows(), (std::vector<Row>{{131, 25, "Mix1: 21"}}));
    EXPECT_EQ(page.rebuilds, 1);
    EXPECT_EQ(edited()[0].depth, 40.0);
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(mainThread.pendingCount(), 0u);

    settings.getUnit().setValue(0);
    EXPECT_EQ(facade->getMaxDepthLimit().getValue(), 120);
    EXPECT_EQ(rows(), (std::vector<Row>{{40, 25, "Mix1: 21"}}));
    EXPECT_EQ(edited()[0].depth, 40.0);
    EXPECT_EQ(undoSteps(), steps);
}

// A faster descent or bottom times that stop holding the travel keep every level's bottom time and
// move the run times, each as one edit that can be undone.
TEST_F(DepthPlanFacadeTest, TravelSettingsReapplyTheRowsAsOneEdit)
{
    useSpeeds(false);
    build();
    const std::vector<Row> levels{{30, 20, "Mix1: 21"}, {20, 10, "Mix1: 21"}};
    apply(levels);
    settle();
    const std::size_t steps = undoSteps();

    settings.getDescentRate().setValue(0.3); // 18 m/min: 100 s down to 30 m
    EXPECT_EQ(edited()[0].time, 1300u);
    EXPECT_EQ(edited()[1].time, 2000u);
    EXPECT_EQ(undoSteps(), steps + 1);
    settle();
    EXPECT_EQ(rows(), levels);

    settings.getIncludesDescent().setValue(true);
    EXPECT_EQ(edited()[0].time, 1200u);
    EXPECT_EQ(edited()[1].time, 1800u);
    EXPECT_EQ(undoSteps(), steps + 2);
    settle();
    EXPECT_EQ(rows(), levels);

    apply({});
    EXPECT_TRUE(edited().empty());
    settle();
    EXPECT_TRUE(current()->getSamples().empty());
    EXPECT_TRUE(rows().empty());
}

// The levels are timed anew as the plan holds them, not as the rows show them: 49.82 m is no whole number
// of feet (the rows show 163 ft, 49.6824 m) and 1204 s no whole number of minutes.
TEST_F(DepthPlanFacadeTest, TravelSettingsRetimeTheLevelsInMetresAndSeconds)
{
    useSpeeds(false);
    settings.getUnit().setValue(1);
    build();
    // 245 s down to 49 whole metres, 1204 s there; 280 s up to 21 m, 600 s there.
    samples.getSamples().setValue(Halvex::SwToolkit::makeSharedVector(
        std::vector<PlanSample>{{1449, 49.82, gas(0)}, {2329, 21.3, gas(0)}}));
    settle();
    ASSERT_EQ(rows(), (std::vector<Row>{{163, 20, "Mix1: 21"}, {70, 10, "Mix1: 21"}}));

    settings.getDescentRate().setValue(0.3); // 163 s down to 49 m
    EXPECT_EQ(edited(), (std::vector<PlanSample>{{1367, 49.82, gas(0)}, {2247, 21.3, gas(0)}}));
    EXPECT_DOUBLE_EQ(edited()[0].depth, 49.82);
    settle();

    settings.getIncludesDescent().setValue(true);
    EXPECT_EQ(edited(), (std::vector<PlanSample>{{1204, 49.82, gas(0)}, {1804, 21.3, gas(0)}}));
}

// The rows show the levels rounded to whole feet and minutes; applied again they leave every level the
// page shows as it is, to the bit: rows passed through, a level beside the one edited, levels moved by a
// delete or an insert. Only a new or changed number is converted from what the row shows.
TEST_F(DepthPlanFacadeTest, RowsThatShowThePlansLevelsKeepThem)
{
    useSpeeds(true);
    settings.getUnit().setValue(1);
    build();
    using Level = std::pair<std::uint32_t, double>; // run time, depth
    // 49.82 m for 1204 s, 21.3 m for 600 s: 163 ft for 20 min, 70 ft for 10 min.
    const std::vector<PlanSample> plan{{1204, 49.82, gas(0)}, {1804, 21.3, gas(0)}};
    const struct
    {
        const char* name;
        std::vector<Row> rows;
        std::vector<Level> levels;
    } cases[] = {
        {"passed through", {{163, 20, "Mix1: 21"}, {70, 10, "Mix1: 21"}}, {{1204, 49.82}, {1804, 21.3}}},
        {"the second time changed",
         {{163, 20, "Mix1: 21"}, {70, 12, "Mix1: 21"}},
         {{1204, 49.82}, {1924, 21.3}}},
        {"the first level deleted", {{70, 10, "Mix1: 21"}}, {{600, 21.3}}},
        {"the first level copied below it",
         {{163, 20, "Mix1: 21"}, {163, 20, "Mix1: 21"}, {70, 10, "Mix1: 21"}},
         {{1204, 49.82}, {2408, 49.82}, {3008, 21.3}}},
        {"a new level above them",
         {{100, 5, "Mix1: 21"}, {163, 20, "Mix1: 21"}, {70, 10, "Mix1: 21"}},
         {{300, units.getLengthUnit().toBase(100)}, {1504, 49.82}, {2104, 21.3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (edited() != plan) {
            samples.getSamples().setValue(Halvex::SwToolkit::makeSharedVector(plan));
            settle();
        }
        ASSERT_EQ(rows(), cases[0].rows);
        const std::size_t steps = undoSteps();

        apply(c.rows);
        std::vector<Level> levels;
        for (const PlanSample& sample : edited()) {
            levels.emplace_back(sample.time, sample.depth);
        }
        EXPECT_EQ(levels, c.levels) << c.name;
        EXPECT_EQ(undoSteps(), steps + (c.levels == cases[0].levels ? 0 : 1)) << c.name;
        if (undoSteps() != steps) {
            settle();
        }
    }
}

// A run of the dive left behind completes after another dive became current: its samples are not
// shown, so the next edit cannot write them into the current dive.
TEST_F(DepthPlanFacadeTest, RowsFollowTheCurrentDiveOnly)
{
    useSpeeds(true);
    build();
    const std::shared_ptr<DivePlan> first = current();
    apply({{30, 20, "Mix1: 21"}});
    const std::shared_ptr<DivePlan> second = serie.insertPlan(1, "", 3600);
    EXPECT_TRUE(rows().empty());
    // The first dive's run commits its samples now.
    do {
        ASSERT_TRUE(mainThread.waitForPosted(1));
        mainThread.runPending();
    } while (first->getSamples().empty());
    EXPECT_TRUE(rows().empty());

    apply({{18, 40, "Mix1: 21"}});
    settle();
    ASSERT_EQ(second->getSamples().size(), 1u);
    EXPECT_EQ(second->getSamples()[0].depth, 18.0);
    EXPECT_EQ(rows(), (std::vector<Row>{{18, 40, "Mix1: 21"}}));

    serie.setCurrentPlan(first);
    EXPECT_EQ(rows(), (std::vector<Row>{{30, 20, "Mix1: 21"}}));
}

// An edit made while an older one is still being simulated, waiting for that run or already in a run of
// its own once the older one ended; an undo is such an edit.
struct LaterEdit
{
    const char* name;
    bool olderRunEnded;
    bool undo;
};

class DepthPlanLaterEdit : public DepthPlanFacadeTest, public ::testing::WithParamInterface<LaterEdit>
{};

// As the older run completes, the table keeps showing the later edit, so the edit after it, made on the
// table as shown, keeps it too.
TEST_P(DepthPlanLaterEdit, StaysShownWhileTheOlderOneCompletes)
{
    const LaterEdit& c = GetParam();
    const std::vector<Row> shallow{{30, 20, "Mix1: 21"}};
    const std::vector<Row> deep{{60, 20, "Mix1: 21"}};
    useSpeeds(true);
    build();
    if (c.undo) {
        apply(shallow);
        settle();
    }
    apply(c.undo ? deep : shallow);
    if (c.olderRunEnded) {
        ASSERT_TRUE(mainThread.waitForPosted(1));
    }
    if (c.undo) {
        current()->getUndoStack().undo();
        // Its run ends too before the older run's completion takes both results.
        ASSERT_TRUE(mainThread.waitForPosted(2));
    } else {
        apply(deep);
    }
    const std::vector<Row> later = c.undo ? shallow : deep;
    ASSERT_TRUE(mainThread.waitForPosted(1));
    mainThread.runPending();
    EXPECT_EQ(rows(), later);

    std::vector<Row> next = rows();
    next.push_back({20, 10, "Mix1: 21"});
    apply(next);
    settle();
    EXPECT_EQ(rows(), next);
    ASSERT_EQ(current()->getSamples().size(), 2u);
    EXPECT_EQ(current()->getSamples()[0].depth, later[0].depth);
}

INSTANTIATE_TEST_SUITE_P(Orders, DepthPlanLaterEdit,
                         ::testing::Values(LaterEdit{"waiting for the older run", false, false},
                                           LaterEdit{"running after the older run", true, false},
                                           LaterEdit{"an undo running after the older run", true, true}),
                         [](const ::testing::TestParamInfo<LaterEdit>& infoP) {
                             std::string name = infoP.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
