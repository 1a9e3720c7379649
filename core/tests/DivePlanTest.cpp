/*
 * Checks a single dive plan: which setters notify observers, how its eight gases are stored and
 * looked up, and what happens to undo steps. Plan events carry one bit per kind of data, while gas
 * changes travel separately as a pointer to the changed element. That pointer matters throughout,
 * since samples refer to gases by address and the plan must therefore never move them. The log is
 * a member declared after the plan, so it records nothing of the construction.
 */
#include "core/plan/DivePlan.h"
#include "core/plan/UndoOperation.h"
#include "core/plan/UpdateDivePlan.h"
#include "core/tests/EventLog.h"
#include "testsupport/ErrorLogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Halvex::Diving;
using Halvex::Diving::Testing::EventLog;
using Halvex::TestSupport::ErrorLogCapture;

namespace {

std::vector<PlannerMixture> eightGases()
{
    // Only gases 1 and 2 are both primary and in a deco cylinder. Gases 3, 4 and 5 each miss one
    // condition, by being secondary, in a travel cylinder or switched off.
    std::vector<PlannerMixture> gases(DivePlan::NUMBER_OF_MIXTURES, DivePlan::getDefaultMixture());
    gases[1] =
        PlannerMixture(PlannerMixture::PRIMARY, 50, 0, Cylinder("Stage", Cylinder::DECO, 0.007, 200000));
    gases[2] = PlannerMixture(PlannerMixture::PRIMARY, 100, 0, Cylinder("O2", Cylinder::DECO, 0.007, 200000));
    gases[3] = PlannerMixture(PlannerMixture::SECONDARY, 80, 0, Cylinder("", Cylinder::DECO, 0.007, 200000));
    gases[4] = PlannerMixture(PlannerMixture::PRIMARY, 32, 0, Cylinder("", Cylinder::TRAVEL, 0.007, 200000));
    gases[5] = PlannerMixture(PlannerMixture::OFF, 36, 0, Cylinder("", Cylinder::DECO, 0.007, 200000));
    return gases;
}

class DivePlanTest : public ::testing::Test
{
protected:
    DivePlan plan{"Wreck", eightGases(), 3600};
    EventLog log;

    const PlannerMixture* gas(std::uint32_t indexP) const { return &plan.getMixtures()[indexP]; }
};

TEST_F(DivePlanTest, BuiltWithItsGasesAndTheFirstOnePrimary)
{
    EXPECT_EQ(plan.getName(), "Wreck");
    EXPECT_EQ(plan.getSurfaceInterval(), 3600u);
    ASSERT_EQ(plan.getMixtures().size(), 8u);
    // The default mixture is switched off, so it is the constructor that makes the first gas
    // primary.
    EXPECT_EQ(plan.getMixtures()[0].getState(), PlannerMixture::PRIMARY);
    EXPECT_EQ(plan.getMixtures()[1].getOxygen(), 50);
    EXPECT_TRUE(plan.getSamples().empty());
    EXPECT_TRUE(plan.getProfileSamples().empty());
    EXPECT_TRUE(plan.getLostDecoMixtures().empty());
    EXPECT_EQ(plan.getImportName(), "");
    EXPECT_EQ(plan.getMaxDepth(), 0.0);
}

TEST_F(DivePlanTest, EachSetterSendsItsOwnBitOnlyForARealChange)
{
    const std::vector<PlanSample> samples{{100, 30.0, gas(0)}, {1300, 30.0, gas(0)}};
    struct Case
    {
        const char* name;
        std::function<void()> change;
        const char* expected; // empty: nothing sent
    };
    // The rows run in order on one plan, each starting from what the previous ones left, so they
    // cannot be reordered freely. Depths count as equal within a tolerance: 0.0005 m sends
    // nothing, 0.002 m does. Lost gases are compared in order, so {2, 1} differs from {1, 2}. The
    // name comes last because each event text contains it, and its own event already shows the new
    // one.
    const Case cases[] = {
        {"samples", [&] { plan.setSamples(samples); }, "plan Wreck 1"},
        {"same samples", [&] { plan.setSamples(samples); }, ""},
        {"depths 0.0005 m apart",
         [&] {
             plan.setSamples({{100, 30.0005, gas(0)}, {1300, 29.9995, gas(0)}});
         },
         ""},
        {"depths 0.002 m apart",
         [&] {
             plan.setSamples({{100, 30.002, gas(0)}, {1300, 30.0, gas(0)}});
         },
         "plan Wreck 1"},
        {"other gas",
         [&] {
             plan.setSamples({{100, 30.002, gas(1)}, {1300, 30.0, gas(0)}});
         },
         "plan Wreck 1"},
        {"other time",
         [&] {
             plan.setSamples({{101, 30.002, gas(1)}, {1300, 30.0, gas(0)}});
         },
         "plan Wreck 1"},
        {"fewer samples",
         [&] {
             plan.setSamples({{101, 30.002, gas(1)}});
         },
         "plan Wreck 1"},
        {"profile",
         [&] {
             plan.setProfileSamples({{0, 0.0}, {60, 12.5}});
         },
         "plan Wreck 2"},
        {"same profile",
         [&] {
             plan.setProfileSamples({{0, 0.0004}, {60, 12.5}});
         },
         ""},
        {"lost gases",
         [&] {
             plan.setLostDecoMixtures({1, 2});
         },
         "plan Wreck 4"},
        {"same lost gases",
         [&] {
             plan.setLostDecoMixtures({1, 2});
         },
         ""},
        {"lost gases reordered",
         [&] {
             plan.setLostDecoMixtures({2, 1});
         },
         "plan Wreck 4"},
        {"surface interval", [&] { plan.setSurfaceInterval(7200); }, "plan Wreck 16"},
        {"same surface interval", [&] { plan.setSurfaceInterval(7200); }, ""},
        {"import name", [&] { plan.setImportName("Log 12"); }, "plan Wreck 32"},
        {"same import name", [&] { plan.setImportName("Log 12"); }, ""},
        {"name", [&] { plan.setName("Reef"); }, "plan Reef 8"},
        {"same name", [&] { plan.setName("Reef"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // An empty text becomes an empty list, not a list holding one empty string.
        const std::vector<std::string> expected =
            *c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{};
        EXPECT_EQ(log.take(), expected);
    }
    EXPECT_EQ(plan.getSamples().size(), 1u);
    EXPECT_EQ(plan.getProfileSamples()[1].depth, 12.5);
    EXPECT_EQ(plan.getLostDecoMixtures(), (std::vector<std::uint32_t>{2, 1}));
    EXPECT_EQ(plan.getSurfaceInterval(), 7200u);
    EXPECT_EQ(plan.getImportName(), "Log 12");
}

TEST_F(DivePlanTest, GuardSilencesChangesButNotMixtures)
{
    {
        UpdateDivePlan outer(plan);
        {
            // Guards nest: the end of the inner one must not lift the silence of the outer one,
            // which still covers the samples and the interval set below.
            UpdateDivePlan inner(plan);
            plan.setName("Quiet");
        }
        plan.setSamples({{60, 10.0, gas(0)}});
        plan.setSurfaceInterval(1);
        PlannerMixture changed = plan.getMixtures()[3];
        changed.setOxygen(60);
        plan.setMixture(3, changed);
    }
    // The events are dropped, not postponed, so nothing arrives when the last guard ends. The
    // values themselves are stored, and the gas change was announced despite the guard.
    EXPECT_TRUE(log.events.empty());
    ASSERT_EQ(log.mixtures.size(), 1u);
    EXPECT_EQ(log.mixtures[0], gas(3));
    EXPECT_EQ(plan.getName(), "Quiet");
    EXPECT_EQ(plan.getSamples().size(), 1u);
    EXPECT_EQ(plan.getMixtures()[3].getOxygen(), 60);

    plan.setName("Loud");
    EXPECT_EQ(log.take(), std::vector<std::string>{"plan Loud 8"});
}

TEST_F(DivePlanTest, SetMixtureComparesEveryFieldAndAssignsInPlace)
{
    // The address is taken before any change and must still be right after all of them, as
    // assignment happens inside the existing element.
    const PlannerMixture* element = gas(1);
    // Assigning an equal gas sends nothing.
    plan.setMixture(1, plan.getMixtures()[1]);
    EXPECT_TRUE(log.mixtures.empty());

    struct Case
    {
        const char* name;
        std::function<void(PlannerMixture&)> edit;
    };
    // Each edit builds on the gas as the previous row left it. The type row therefore differs from
    // the one before only by 1 instead of 2, and the size row only by 0.0000001. Unlike depths,
    // cylinder sizes get no such tolerance as 0.0005.
    const Case cases[] = {
        {"state", [](PlannerMixture& m) { m.setState(PlannerMixture::OFF); }},
        {"oxygen", [](PlannerMixture& m) { m.setOxygen(10); }},
        {"helium", [](PlannerMixture& m) { m.setHelium(70); }},
        {"cylinder name", [](PlannerMixture& m) { m.setCylinder(Cylinder("Other", 2, 0.007, 200000)); }},
        {"cylinder type", [](PlannerMixture& m) { m.setCylinder(Cylinder("Other", 1, 0.007, 200000)); }},
        {"cylinder size", [](PlannerMixture& m) { m.setCylinder(Cylinder("Other", 1, 0.0070001, 200000)); }},
        {"pressure", [](PlannerMixture& m) { m.setPressure(199999); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.mixtures.clear();
        PlannerMixture edited = plan.getMixtures()[1];
        c.edit(edited);
        plan.setMixture(1, edited);
        ASSERT_EQ(log.mixtures.size(), 1u);
        EXPECT_EQ(log.mixtures[0], element) << "the plan's own element is announced";
        EXPECT_EQ(gas(1), element) << "samples keep pointing at it";
        const PlannerMixture& stored = plan.getMixtures()[1];
        EXPECT_EQ(stored.getState(), edited.getState());
        EXPECT_EQ(stored.getOxygen(), edited.getOxygen());
        EXPECT_EQ(stored.getHelium(), edited.getHelium());
        EXPECT_EQ(stored.getCylinder(), edited.getCylinder());
    }
    EXPECT_TRUE(log.events.empty()) << "mixture changes never appear as plan changes";
}

TEST_F(DivePlanTest, SetMixtureBeyondTheEightIsRefused)
{
    ErrorLogCapture errors;
    // Valid indexes are 0 to 7. Index 8 changes nothing and logs one error.
    plan.setMixture(8, plan.getMixtures()[1]);
    EXPECT_TRUE(log.mixtures.empty());
    EXPECT_EQ(errors.lines().size(), 1u);
}

TEST_F(DivePlanTest, DecoMixturesArePrimaryGasesInDecoCylinders)
{
    // Both lists start with a gas that does not belong in them, which shows that they are emptied
    // first and not appended to.
    std::vector<const PlannerMixture*> deco{gas(7)};
    std::vector<const PlannerMixture*> withoutLost{gas(7)};
    plan.getDecoMixtures(&deco, &withoutLost);
    EXPECT_EQ(deco, (std::vector<const PlannerMixture*>{gas(1), gas(2)}));
    EXPECT_EQ(withoutLost, deco);

    // Lost gases are given by index. Gas 2 leaves the second list only; the first one still has
    // every deco gas.
    plan.setLostDecoMixtures({2});
    plan.getDecoMixtures(&deco, &withoutLost);
    EXPECT_EQ(deco, (std::vector<const PlannerMixture*>{gas(1), gas(2)}));
    EXPECT_EQ(withoutLost, (std::vector<const PlannerMixture*>{gas(1)}));

    // Either list may be null when the caller needs just the other.
    plan.getDecoMixtures(nullptr, &withoutLost);
    plan.getDecoMixtures(&deco, nullptr);
    EXPECT_EQ(deco.size(), 2u);
}

TEST_F(DivePlanTest, MixtureIndexOfItsOwnGasesOnly)
{
    DivePlan other("Other", eightGases(), 0);
    EXPECT_EQ(plan.getMixtureIndex(gas(5)), 5u);
    EXPECT_EQ(plan.getMixtureIndex(gas(0)), 0u);
    // The lookup goes by address, so an equal gas of another plan is not found. The answer is then
    // 0, the same as for the first gas or for null, and a caller cannot tell these cases apart.
    EXPECT_EQ(plan.getMixtureIndex(&other.getMixtures()[5]), 0u);
    EXPECT_EQ(plan.getMixtureIndex(nullptr), 0u);
}

TEST_F(DivePlanTest, MaxDepthPrefersTheActualProfile)
{
    plan.setSamples({{100, 30.0, gas(0)}, {1300, 42.5, gas(0)}, {1500, 6.0, gas(1)}});
    EXPECT_EQ(plan.getMaxDepth(), 42.5);
    // Once a profile exists it decides alone: 18.2 is returned although the planned samples reach
    // 42.5.
    plan.setProfileSamples({{0, 0.0}, {60, 18.2}, {120, 3.0}});
    EXPECT_EQ(plan.getMaxDepth(), 18.2);
}

TEST_F(DivePlanTest, UndoStepOfferedDuringAnUndoIsDeleted)
{
    // The count is shared with the steps: the plan, and the steps still on its stack, outlive the test
    // body.
    struct Step : UndoOperation
    {
        Step(DivePlan& planP, std::shared_ptr<int> deletedP) : plan(planP), deleted(std::move(deletedP)) {}
        ~Step() override { ++*deleted; }
        // Called by the undo below, this offers a new step while the stack is still at work.
        void swap() override { plan.addUndo(new Step(plan, deleted)); }
        DivePlan& plan;
        std::shared_ptr<int> deleted;
    };
    const auto deleted = std::make_shared<int>(0);
    // The plan takes ownership of the step, whether it keeps it or deletes it.
    plan.addUndo(new Step(plan, deleted));
    plan.addUndo(new Step(plan, deleted));
    EXPECT_EQ(plan.getUndoStack().getCount(), 2u);
    plan.getUndoStack().undo();
    // The one deleted step is the one offered by swap(). The undone step stays on the stack, so
    // the count remains 2 and only the position moves back to 1.
    EXPECT_EQ(*deleted, 1);
    EXPECT_EQ(plan.getUndoStack().getCount(), 2u);
    EXPECT_EQ(plan.getUndoStack().getPosition(), 1u);
}

TEST(DivePlanMixturesTest, AListOfOtherThanEightIsPaddedOrCut)
{
    ErrorLogCapture errors;
    // All three are switched off, so the primary state of the first gas below comes from the
    // constructor.
    std::vector<PlannerMixture> three(3, PlannerMixture(PlannerMixture::OFF, 32, 0, Cylinder()));
    const DivePlan short_("Short", three, 0);
    ASSERT_EQ(short_.getMixtures().size(), 8u);
    EXPECT_EQ(short_.getMixtures()[0].getState(), PlannerMixture::PRIMARY);
    EXPECT_EQ(short_.getMixtures()[2].getOxygen(), 32);
    // Index 3 is the first padded one and holds the default mixture, 21 % oxygen and off.
    EXPECT_EQ(short_.getMixtures()[3].getOxygen(), 21);
    EXPECT_EQ(short_.getMixtures()[3].getState(), PlannerMixture::OFF);

    const DivePlan none("None", {}, 0);
    ASSERT_EQ(none.getMixtures().size(), 8u);
    EXPECT_EQ(none.getMixtures()[0].getState(), PlannerMixture::PRIMARY);

    std::vector<PlannerMixture> ten(10, DivePlan::getDefaultMixture());
    // Index 7 is the last one kept when ten are cut to eight.
    ten[7].setOxygen(50);
    const DivePlan long_("Long", ten, 0);
    ASSERT_EQ(long_.getMixtures().size(), 8u);
    EXPECT_EQ(long_.getMixtures()[7].getOxygen(), 50);
    // One error line for each of the three lists of wrong length, the empty one included.
    EXPECT_EQ(errors.lines().size(), 3u);
}

} // namespace
