/*
 * Drives an undo stack with steps that exchange one saved number with the plan's number, so a
 * single integer shows which edits stand, while a log and a deletion counter show which step ran
 * and when it was freed. Tests change the plan through edit(), which pushes the old value first;
 * undo and redo then both end in the same swap(). The plan is declared before the stack in each
 * test, since steps hold a reference to it and count their own deletion in it.
 */
#include "core/plan/UndoStack.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using namespace Halvex::SwToolkit;

namespace {

// A plan reduced to one number; each step saves the value it replaced.
struct Plan
{
    int value = 0;
    std::vector<std::string> log;
    int deleted = 0;
    std::function<void()> duringSwap;
};

// The exchange is its own inverse: with 10 saved and 20 in the plan, one swap() puts 10 in the
// plan and keeps 20, and the next restores 20.
class SetValue : public UndoOperation
{
public:
    SetValue(Plan& planP, int savedP) : m_plan(planP), m_saved(savedP) {}
    ~SetValue() override { ++m_plan.deleted; }
    void swap() override
    {
        m_plan.log.push_back("swap " + std::to_string(m_saved));
        std::swap(m_saved, m_plan.value);
        if (m_plan.duringSwap) {
            m_plan.duringSwap();
        }
    }

private:
    Plan& m_plan;
    int m_saved;
};

// An edit as the plan makes it: save the old value in a step, then change it.
void edit(UndoStack& stackP, Plan& planP, int valueP)
{
    // The old value must be read before the assignment below, or undo would put back the new one.
    stackP.push(new SetValue(planP, planP.value));
    planP.value = valueP;
}

// The publisher is static and serves all stacks, so stacks are told apart by address. Detaching in
// the destructor keeps it from calling an observer that is gone.
struct Publications : IObserver<const UndoStack&>
{
    Publications() { UndoStack::getPublisher().attach(this); }
    ~Publications() { UndoStack::getPublisher().detach(this); }
    void notify(const UndoStack& stackP) override { stacks.push_back(&stackP); }
    std::vector<const UndoStack*> stacks;
};

} // namespace

TEST(UndoStackTest, KeepsTheLast15Steps)
{
    Plan plan;
    UndoStack stack;
    for (int i = 1; i <= 20; ++i) {
        edit(stack, plan, i);
    }
    EXPECT_EQ(stack.getCount(), 15u);
    EXPECT_EQ(stack.getPosition(), 15u);
    EXPECT_TRUE(stack.canUndo());
    EXPECT_FALSE(stack.canRedo());
    EXPECT_EQ(plan.deleted, 5);
    while (stack.canUndo()) {
        stack.undo();
    }
    EXPECT_EQ(plan.value, 5); // the edits to 1..5 are forgotten
}

TEST(UndoStackTest, APushDropsTheStepsThatCouldBeRedone)
{
    Plan plan;
    UndoStack stack;
    edit(stack, plan, 1);
    edit(stack, plan, 2);
    edit(stack, plan, 3);
    stack.undo();
    stack.undo();
    EXPECT_EQ(plan.value, 1);
    edit(stack, plan, 7);
    EXPECT_EQ(stack.getCount(), 2u);
    EXPECT_EQ(stack.getPosition(), 2u);
    EXPECT_FALSE(stack.canRedo());
    EXPECT_EQ(plan.deleted, 2);
    stack.undo();
    EXPECT_EQ(plan.value, 1);
}

TEST(UndoStackTest, UndoAndRedoSwapTheSameStep)
{
    Plan plan;
    UndoStack stack;
    edit(stack, plan, 10);
    edit(stack, plan, 20);
    stack.undo();
    EXPECT_EQ(plan.value, 10);
    EXPECT_TRUE(stack.canRedo());
    stack.redo();
    EXPECT_EQ(plan.value, 20);
    EXPECT_EQ(plan.log, (std::vector<std::string>{"swap 10", "swap 20"}));
    EXPECT_FALSE(stack.canRedo());
}

TEST(UndoStackTest, PublishesEachChangeAndNothingWhenThereIsNothingToDo)
{
    Plan plan;
    UndoStack stack, other;
    Publications publications;
    stack.undo();
    stack.redo();
    EXPECT_TRUE(publications.stacks.empty());

    edit(stack, plan, 1);
    edit(other, plan, 2);
    stack.undo();
    stack.undo(); // at position 0
    stack.redo();
    stack.redo(); // at the end
    EXPECT_EQ(publications.stacks, (std::vector<const UndoStack*>{&stack, &other, &stack, &stack}));
}

TEST(UndoStackTest, StepsOfferedDuringASwapAreRefused)
{
    Plan plan;
    UndoStack stack;
    edit(stack, plan, 1);
    edit(stack, plan, 2);
    std::vector<bool> busy;
    plan.duringSwap = [&] {
        busy.push_back(stack.isBusy());
        // Putting the saved state back looks like an edit and tries to record itself.
        stack.push(new SetValue(plan, plan.value));
        // A nested undo must do nothing as well: if it ran, it would call swap() again and add a
        // third entry to busy.
        stack.undo();
    };
    stack.undo();
    stack.redo();
    EXPECT_EQ(busy, (std::vector<bool>{true, true}));
    EXPECT_FALSE(stack.isBusy());
    EXPECT_EQ(stack.getCount(), 2u);
    EXPECT_EQ(stack.getPosition(), 2u);
    EXPECT_EQ(plan.value, 2);
    EXPECT_EQ(plan.deleted, 2); // both offered steps
}

TEST(UndoStackTest, AThrowingSwapLeavesTheStackUsable)
{
    Plan plan;
    UndoStack stack;
    edit(stack, plan, 1);
    plan.duringSwap = [] { throw std::runtime_error("swap failed"); };
    EXPECT_THROW(stack.undo(), std::runtime_error);
    EXPECT_FALSE(stack.isBusy());
    plan.duringSwap = nullptr;
    // The edit would bring the count to 2 if the step whose swap threw still stood before the
    // position; 1 shows it is gone after this push.
    edit(stack, plan, 5);
    EXPECT_EQ(stack.getCount(), 1u);
}

TEST(UndoStackTest, DestructorDeletesEveryStep)
{
    Plan plan;
    {
        UndoStack stack;
        edit(stack, plan, 1);
        edit(stack, plan, 2);
        // Leaves one step to undo and one to redo, so the destructor has to delete on both sides
        // of the position.
        stack.undo();
    }
    EXPECT_EQ(plan.deleted, 2);
}
