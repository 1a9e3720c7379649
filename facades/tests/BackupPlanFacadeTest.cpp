#include "facades/BackupPlanFacade.h"
#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/plan/PlannerMixture.h"
#include "toolkit/ITextModel.h"
#include "toolkit/TValueModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using Halvex::ModelToolkit::ITextModel;
using Halvex::ModelToolkit::TValueModel;
using Entry = IBackupPlanFacade::BackupPlanData;
using Lost = std::vector<std::uint32_t>;

namespace {

PlannerMixture gas(int stateP, int oxygenP, int heliumP, int typeP)
{
    return PlannerMixture(stateP, oxygenP, heliumP, Cylinder("", typeP, 0.007, 200000));
}

// Counts the lost-gas changes written into any dive while it lives.
class LostWrites : public Halvex::SwToolkit::IObserver<DivePlan::Changed>
{
public:
    LostWrites() { DivePlan::getPublisher().attach(this); }
    ~LostWrites() { DivePlan::getPublisher().detach(this); }
    LostWrites(const LostWrites&) = delete;
    LostWrites& operator=(const LostWrites&) = delete;

    void notify(DivePlan::Changed eventP) override
    {
        count += (eventP.what & DivePlan::LOST_DECO_MIXTURES) != 0;
    }

    int count = 0;
};

// A series whose first dive carries a bottom gas and two deco gases (nitrox 50 primary, oxygen
// secondary), and a plain switch model standing in for the container's.
class BackupPlanFacadeTest : public ::testing::Test
{
protected:
    BackupPlanFacadeTest()
    {
        dive()->setMixture(0, gas(PlannerMixture::PRIMARY, 21, 35, Cylinder::BOTTOM));
        dive()->setMixture(1, gas(PlannerMixture::PRIMARY, 50, 0, Cylinder::DECO));
        dive()->setMixture(2, gas(PlannerMixture::SECONDARY, 100, 0, Cylinder::DECO));
    }

    std::shared_ptr<DivePlan> dive() const { return serie.getCurrentPlan(); }
    std::vector<Entry> list() const { return *facade->getBackupPlans().getValue(); }

    // What the page does when a box is ticked or cleared.
    void mark(std::size_t entryP, bool lostP)
    {
        std::vector<Entry> entries = list();
        entries.at(entryP).lost = lostP;
        facade->getBackupPlans().setValue(Halvex::SwToolkit::makeSharedVector(entries));
    }

    DivePlanSerie serie{""};
    TValueModel<bool> shown{false};
    std::unique_ptr<BackupPlanFacade> facade;
};

TEST_F(BackupPlanFacadeTest, ListsTheSwitchedOnGasesInDecoCylinders)
{
    dive()->setMixture(3, gas(PlannerMixture::OFF, 80, 0, Cylinder::DECO));
    dive()->setMixture(4, gas(PlannerMixture::PRIMARY, 32, 0, Cylinder::TRAVEL));
    dive()->setMixture(5, gas(PlannerMixture::PRIMARY, 21, 35, Cylinder::DECO));
    facade = std::make_unique<BackupPlanFacade>(serie, shown);
    EXPECT_EQ(list(), (std::vector<Entry>{
                          {false, "Mix 2 : 50", 1}, {false, "Mix 3 : 100", 2}, {false, "Mix 6 : 21/35", 5}}));
    EXPECT_FALSE(shown.getValue());
}

TEST_F(BackupPlanFacadeTest, AMarkIsWrittenIntoTheDiveAndTurnsTheViewToTheBackupPlan)
{
    facade = std::make_unique<BackupPlanFacade>(serie, shown);
    mark(1, true);
    EXPECT_EQ(dive()->getLostDecoMixtures(), Lost{2});
    EXPECT_TRUE(shown.getValue());
    EXPECT_TRUE(list()[1].lost);

    mark(0, true);
    EXPECT_EQ(dive()->getLostDecoMixtures(), (Lost{1, 2}));
    mark(1, false);
    mark(0, false);
    EXPECT_EQ(dive()->getLostDecoMixtures(), Lost{});
    EXPECT_FALSE(shown.getValue());
}

// Gas edits of the current dive keep the marks of the gases that stay listed; a marked gas that leaves
// the list takes its mark out of the dive, and the view follows the marks left.
TEST_F(BackupPlanFacadeTest, GasEditsKeepTheMarksOfListedGases)
{
    facade = std::make_unique<BackupPlanFacade>(serie, shown);
    mark(0, true);
    mark(1, true);

    dive()->setMixture(2, gas(PlannerMixture::SECONDARY, 80, 0, Cylinder::DECO));
    EXPECT_EQ(list(), (std::vector<Entry>{{true, "Mix 2 : 50", 1}, {true, "Mix 3 : 80", 2}}));
    EXPECT_EQ(dive()->getLostDecoMixtures(), (Lost{1, 2}));

    dive()->setMixture(1, gas(PlannerMixture::PRIMARY, 50, 0, Cylinder::BOTTOM));
    EXPECT_EQ(list(), (std::vector<Entry>{{true, "Mix 3 : 80", 2}}));
    EXPECT_EQ(dive()->getLostDecoMixtures(), Lost{2});
    EXPECT_TRUE(shown.getValue());

    dive()->setMixture(2, gas(PlannerMixture::OFF, 80, 0, Cylinder::DECO));
    EXPECT_TRUE(list().empty());
    EXPECT_EQ(dive()->getLostDecoMixtures(), Lost{});
    EXPECT_FALSE(shown.getValue());
}

// Moving through the series shows each dive's stored marks and writes nothing into any dive; the view
// follows the marks of the dive now current.
TEST_F(BackupPlanFacadeTest, SwitchingInsertingAndRemovingDivesReadsTheMarksBack)
{
    const std::shared_ptr<DivePlan> first = dive();
    first->setLostDecoMixtures({2});
    facade = std::make_unique<BackupPlanFacade>(serie, shown);
    EXPECT_EQ(list(), (std::vector<Entry>{{false, "Mix 2 : 50", 1}, {true, "Mix 3 : 100", 2}}));
    EXPECT_TRUE(shown.getValue());

    const LostWrites writes;
    const std::shared_ptr<DivePlan> second = serie.insertPlan(1, "", 3600);
    EXPECT_FALSE(list()[0].lost);
    EXPECT_FALSE(list()[1].lost);
    EXPECT_FALSE(shown.getValue());

    serie.setCurrentPlan(first);
    EXPECT_TRUE(list()[1].lost);
    EXPECT_TRUE(shown.getValue());

    const std::shared_ptr<DivePlan> third = serie.insertPlan(0, "", 0);
    serie.removePlan(third);
    EXPECT_EQ(dive(), first);
    EXPECT_TRUE(list()[1].lost);
    serie.removePlan(first);
    EXPECT_EQ(dive(), second);
    EXPECT_FALSE(shown.getValue());

    EXPECT_EQ(writes.count, 0);
    EXPECT_EQ(first->getLostDecoMixtures(), Lost{2});
    EXPECT_EQ(second->getLostDecoMixtures(), Lost{});
}

} // namespace
