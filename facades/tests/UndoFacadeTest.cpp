#include "facades/UndoFacade.h"
#include "core/plan/DivePlan.h"
#include "core/plan/UndoStack.h"
#include "testsupport/CoreFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Halvex::Diving;
using Halvex::Diving::Testing::CoreFixture;

namespace {

class UndoFacadeTest : public CoreFixture
{
protected:
    // {can undo, can redo}
    std::pair<bool, bool> flags() { return {facade.getCanUndo().getValue(), facade.getCanRedo().getValue()}; }

    void undo()
    {
        facade.getUndoCommand()();
        settle();
    }

    void redo()
    {
        facade.getRedoCommand()();
        settle();
    }

    double depth() const { return current()->getSamples().empty() ? 0.0 : current()->getSamples()[0].depth; }

    UndoFacade facade{serie};
};

const std::pair<bool, bool> NONE{false, false};
const std::pair<bool, bool> UNDO{true, false};
const std::pair<bool, bool> REDO{false, true};
const std::pair<bool, bool> BOTH{true, true};

TEST_F(UndoFacadeTest, FlagsFollowEditsUndoAndRedo)
{
    EXPECT_EQ(flags(), NONE);
    edit(30, 1200);
    EXPECT_EQ(flags(), UNDO);
    undo();
    EXPECT_EQ(flags(), REDO);
    EXPECT_TRUE(current()->getSamples().empty());
    redo();
    EXPECT_EQ(flags(), UNDO);
    EXPECT_EQ(depth(), 30.0);

    // A new edit after an undo drops the step that could be redone.
    edit(25, 1200);
    undo();
    EXPECT_EQ(flags(), BOTH);
    edit(20, 1200);
    EXPECT_EQ(flags(), UNDO);
    undo();
    EXPECT_EQ(depth(), 30.0);
}

// The history keeps fifteen steps; a command whose flag is false changes nothing.
TEST_F(UndoFacadeTest, FifteenStepsCanBeUndoneAndCommandsBeyondChangeNothing)
{
    facade.getUndoCommand()();
    facade.getRedoCommand()();
    EXPECT_EQ(mainThread.pendingCount(), 0u);

    for (int i = 1; i <= 16; ++i) {
        edit(10 + i, 1200);
    }
    int undone = 0;
    while (facade.getCanUndo().getValue()) {
        undo();
        ++undone;
    }
    EXPECT_EQ(undone, 15);
    EXPECT_EQ(depth(), 11.0); // the first edit can no longer be undone
    const std::uint32_t position = current()->getUndoStack().getPosition();
    facade.getUndoCommand()();
    EXPECT_EQ(current()->getUndoStack().getPosition(), position);
    EXPECT_EQ(mainThread.pendingCount(), 0u);

    while (facade.getCanRedo().getValue()) {
        redo();
    }
    EXPECT_EQ(depth(), 26.0);
    facade.getRedoCommand()();
    EXPECT_EQ(mainThread.pendingCount(), 0u);
}

// Each dive keeps its own history: the flags follow the dive that is current, and showing a dive
// adds nothing to its history.
TEST_F(UndoFacadeTest, FlagsFollowTheCurrentDive)
{
    const std::shared_ptr<DivePlan> first = current();
    edit(30, 1200);
    edit(25, 1200);
    undo();
    EXPECT_EQ(flags(), BOTH);

    const std::shared_ptr<DivePlan> second = serie.insertPlan(1, "", 3600);
    settle();
    EXPECT_EQ(flags(), NONE);
    edit(18, 2400);
    EXPECT_EQ(flags(), UNDO);

    serie.setCurrentPlan(first);
    settle();
    EXPECT_EQ(flags(), BOTH);
    redo();
    EXPECT_EQ(depth(), 25.0);

    serie.setCurrentPlan(second);
    settle();
    EXPECT_EQ(flags(), UNDO);
    serie.removePlan(second);
    settle();
    EXPECT_EQ(current(), first);
    EXPECT_EQ(flags(), UNDO);
}

} // namespace
