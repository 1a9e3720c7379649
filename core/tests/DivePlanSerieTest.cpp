/*
 * Checks how a series keeps its list of plans and its current plan consistent while plans are
 * inserted, selected, removed or replaced, and what observers hear meanwhile. The log receives
 * events without being attached to a series. The number in a series event is a sum of bits: 4
 * comes before a change, 2 means the list changed and 1 means the current plan changed, so 3
 * reports both at once. The last test follows the gases of the current plan through a file into
 * the next series.
 */
#include "core/plan/DivePlanSerie.h"
#include "core/documents/DefaultGasFile.h"
#include "core/documents/FileSaveManager.h"
#include "core/plan/DivePlan.h"
#include "core/tests/EventLog.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using Halvex::Diving::Testing::EventLog;
using Halvex::TestSupport::TempDir;

namespace {

using Plans = std::vector<std::shared_ptr<DivePlan>>;
using Events = std::vector<std::string>;

std::vector<std::string> names(const DivePlanSerie& serieP)
{
    std::vector<std::string> result;
    for (const auto& plan : serieP.getPlans()) {
        result.push_back(plan->getName());
    }
    return result;
}

std::shared_ptr<DivePlan> newPlan(const std::string& nameP)
{
    // The interval of 600 differs from both the 0 of a fresh plan and the 10800 used for
    // insertions, so a test can tell whether it was kept.
    return std::make_shared<DivePlan>(
        nameP, std::vector<PlannerMixture>(DivePlan::NUMBER_OF_MIXTURES, DivePlan::getDefaultMixture()), 600);
}

// A series without a default-gas file, grown to the plans A, B and C.
class DivePlanSerieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        serie.getPlans()[0]->setName("A");
        serie.insertPlan(1, "B", 10800);
        // Inserting also selects the new plan, so every test of this fixture starts with C as the
        // current one.
        serie.insertPlan(2, "C", 10800);
        // Drops the events of the setup, so that tests see only their own.
        log.take();
    }

    DivePlanSerie serie{""};
    EventLog log;
    std::shared_ptr<DivePlan> plan(std::size_t indexP) const { return serie.getPlans()[indexP]; }
};

TEST(DivePlanSerieStartTest, StartsWithOneCurrentPlanAnnouncedToEarlyObservers)
{
    // The log must exist before the series, because the event is sent during construction.
    EventLog log;
    DivePlanSerie serie("");
    EXPECT_EQ(log.events, Events{"serie 3"});
    ASSERT_EQ(serie.getPlans().size(), 1u);
    EXPECT_EQ(serie.getCurrentPlan(), serie.getPlans()[0]);
    EXPECT_EQ(serie.getCurrentPlan()->getName(), "Dive 1");
    EXPECT_EQ(serie.getCurrentPlan()->getSurfaceInterval(), 0u);
    const auto& gases = serie.getCurrentPlan()->getMixtures();
    ASSERT_EQ(gases.size(), 8u);
    for (std::size_t i = 0; i < gases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gases[i].getState(), i == 0 ? PlannerMixture::PRIMARY : PlannerMixture::OFF);
        EXPECT_EQ(gases[i].getOxygen(), 21);
        EXPECT_EQ(gases[i].getHelium(), 0);
        EXPECT_EQ(gases[i].getCylinder(), Cylinder());
    }
}

TEST(DivePlanSerieStartTest, InsertInFrontOfTheFirstPlan)
{
    DivePlanSerie serie("");
    const auto first = serie.getCurrentPlan();
    EventLog log;
    const auto inserted = serie.insertPlan(0, "", 10800);
    EXPECT_EQ(log.events, Events{"serie 3"});
    // When the event arrives, the inserted plan is already the current one.
    EXPECT_EQ(log.currentAtEvent, std::vector<const DivePlan*>{inserted.get()});
    EXPECT_EQ(serie.getPlans(), (Plans{inserted, first}));
    EXPECT_EQ(inserted->getName(), "Dive 1");
    EXPECT_EQ(inserted->getSurfaceInterval(), 10800u);
    // An empty name is filled from the position, index 0 giving "Dive 1". Plans already listed are
    // not renamed, so two plans may share a name.
    EXPECT_EQ(first->getName(), "Dive 1");
    EXPECT_EQ(first->getSurfaceInterval(), 0u);
}

TEST_F(DivePlanSerieTest, NewPlansTakeTheGasesOfTheCurrentOne)
{
    PlannerMixture deco(PlannerMixture::PRIMARY, 50, 0, Cylinder("Stage", Cylinder::DECO, 0.007, 200000));
    serie.getCurrentPlan()->setMixture(2, deco);
    const auto inserted = serie.insertPlan(3, "", 3600);
    EXPECT_EQ(inserted->getName(), "Dive 4");
    EXPECT_EQ(inserted->getSurfaceInterval(), 3600u);
    EXPECT_EQ(inserted->getMixtures()[2].getOxygen(), 50);
    EXPECT_EQ(inserted->getMixtures()[2].getCylinder().name, "Stage");
    // The gases are copied: the new plan has elements of its own, and editing one plan leaves the
    // other alone.
    EXPECT_NE(&inserted->getMixtures()[2], &plan(2)->getMixtures()[2]);
}

TEST_F(DivePlanSerieTest, SelectingAPlan)
{
    // C is current already, and selecting it again sends nothing.
    serie.setCurrentPlan(plan(2));
    EXPECT_EQ(log.take(), Events{});
    serie.setCurrentPlan(plan(0));
    EXPECT_EQ(log.events, Events{"serie 1"});
    EXPECT_EQ(serie.getCurrentPlan(), plan(0));
}

TEST_F(DivePlanSerieTest, RemovingAPlan)
{
    struct Case
    {
        const char* name;
        int current; // index of the current plan before
        int removed; // index of the removed plan
        Events events;
        std::vector<std::string> left;
        const char* currentAfter;
    };
    // When the current plan goes, the one that moves into its index takes over: after removing
    // index 1 that is C. If the last plan goes, there is none at that index and the new last one,
    // B, is taken. Removing another plan leaves the selection alone, so the closing event is 2
    // instead of 3.
    const Case cases[] = {
        {"current middle plan", 1, 1, {"serie 4", "serie 3"}, {"A", "C"}, "C"},
        {"current last plan", 2, 2, {"serie 4", "serie 3"}, {"A", "B"}, "B"},
        {"current first plan", 0, 0, {"serie 4", "serie 3"}, {"B", "C"}, "B"},
        {"another plan", 0, 2, {"serie 4", "serie 2"}, {"A", "B"}, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DivePlanSerie fresh("");
        fresh.getPlans()[0]->setName("A");
        fresh.insertPlan(1, "B", 10800);
        fresh.insertPlan(2, "C", 10800);
        fresh.setCurrentPlan(fresh.getPlans()[c.current]);
        // Only compared, never dereferenced, since the removal may destroy the plan.
        const DivePlan* before = fresh.getCurrentPlan().get();
        // The front() check below needs the records from building this series gone.
        log.take();
        // Passing the list's own element: the removal must not read it after moving the list.
        fresh.removePlan(fresh.getPlans()[c.removed]);
        EXPECT_EQ(log.events, c.events);
        EXPECT_EQ(names(fresh), c.left);
        EXPECT_EQ(fresh.getCurrentPlan()->getName(), c.currentAfter);
        // Observers hear the first event before anything changed and the last one after all did.
        EXPECT_EQ(log.currentAtEvent.front(), before);
        EXPECT_EQ(log.currentAtEvent.back(), fresh.getCurrentPlan().get());
    }
}

TEST_F(DivePlanSerieTest, RemovingAnUnlistedPlanDoesNothing)
{
    serie.removePlan(newPlan("Stranger"));
    // A null plan counts as unlisted too; not even the announcing event 4 is sent.
    serie.removePlan(nullptr);
    EXPECT_EQ(log.events, Events{});
    EXPECT_EQ(names(serie), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(DivePlanSerieStartTest, RemovingTheOnlyPlanLeavesAFreshOneWithItsGases)
{
    DivePlanSerie serie("");
    // Holding the old plan keeps its address in use, so the comparison with the fresh plan below
    // is meaningful.
    const auto only = serie.getCurrentPlan();
    only->setName("Deep");
    only->setSurfaceInterval(500);
    only->setMixture(1, PlannerMixture(PlannerMixture::PRIMARY, 18, 45, Cylinder()));
    EventLog log;
    serie.removePlan(only);
    EXPECT_EQ(log.events, (Events{"serie 4", "serie 3"}));
    ASSERT_EQ(serie.getPlans().size(), 1u);
    const auto fresh = serie.getCurrentPlan();
    EXPECT_NE(fresh, only);
    EXPECT_EQ(fresh->getName(), "Dive 1");
    EXPECT_EQ(fresh->getSurfaceInterval(), 0u);
    // The fresh plan takes over the gases, but neither the name nor the interval of 500.
    EXPECT_EQ(fresh->getMixtures()[1].getHelium(), 45);
}

TEST_F(DivePlanSerieTest, ReplacingTheListNamesUnnamedPlans)
{
    const auto unnamed = newPlan("");
    const auto deep = newPlan("Deep");
    const auto third = newPlan("");
    serie.setPlans({unnamed, deep, third});
    // Unnamed plans get their names between the two series events, each sending its own name
    // event. The number is the position in the whole list, so the third plan becomes "Dive 3"
    // although only one unnamed plan precedes it.
    EXPECT_EQ(log.events, (Events{"serie 4", "plan Dive 1 8", "plan Dive 3 8", "serie 3"}));
    EXPECT_EQ(serie.getPlans(), (Plans{unnamed, deep, third}));
    EXPECT_EQ(serie.getCurrentPlan(), unnamed);
    EXPECT_EQ(deep->getName(), "Deep");
    EXPECT_EQ(deep->getSurfaceInterval(), 600u) << "intervals are taken as they are";
}

TEST_F(DivePlanSerieTest, ReplacingWithAnEmptyListLeavesOneFreshPlan)
{
    const auto current = serie.getCurrentPlan();
    serie.setPlans({});
    EXPECT_EQ(log.events, (Events{"serie 4", "serie 3"}));
    ASSERT_EQ(serie.getPlans().size(), 1u);
    EXPECT_NE(serie.getCurrentPlan(), current);
    EXPECT_EQ(serie.getCurrentPlan()->getName(), "Dive 1");
    EXPECT_EQ(serie.getCurrentPlan()->getSurfaceInterval(), 0u);
}

TEST_F(DivePlanSerieTest, ReplacingWithItsOwnList)
{
    // The argument is the series' own list, so its plans must survive the replacement. Both events
    // are sent although the list stays equal, and the selection moves from C to the first plan.
    serie.setPlans(serie.getPlans());
    EXPECT_EQ(log.events, (Events{"serie 4", "serie 3"}));
    EXPECT_EQ(names(serie), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(serie.getCurrentPlan(), plan(0));
}

TEST(DivePlanSerieGasesTest, DestroyingTheSerieWritesTheCurrentPlansGases)
{
    // Declared first so that it outlives both series, as each writes to the path when it is
    // destroyed.
    TempDir folder;
    const std::string path = folder.file("DefaultPlannerGases.xml");
    {
        DivePlanSerie serie(path, &DefaultGasFile::instance());
        serie.getCurrentPlan()->setMixture(
            2, PlannerMixture(PlannerMixture::PRIMARY, 50, 0,
                              Cylinder("Deco 50", Cylinder::DECO, 0.011, 207000)));
        const auto second = serie.insertPlan(1, "", 10800);
        // The second plan started with the 50 % gas copied from the first. Giving it 80 % makes
        // the file show which plan was written.
        second->setMixture(2, PlannerMixture(PlannerMixture::PRIMARY, 80, 0,
                                             Cylinder("Deco 80", Cylinder::DECO, 0.007, 200000)));
        ASSERT_EQ(serie.getCurrentPlan(), second);
    }
    // The second dive was current, not the first.
    DivePlanSerie next(path, &DefaultGasFile::instance());
    const PlannerMixture& third = next.getCurrentPlan()->getMixtures()[2];
    EXPECT_EQ(third.getOxygen(), 80);
    EXPECT_EQ(third.getCylinder(), Cylinder("Deco 80", Cylinder::DECO, 0.007, 200000));
}

} // namespace
