/*
 * Checks the list-based selection model and the pluggable one that wraps it. Item texts are copied
 * into a caller's buffer, and indexes outside the list give an empty text. Range checks differ by
 * entry point: the constructor takes an index as it is, setItems replaces a bad one with -1, and
 * the pluggable model leaves the decision to its inner model. The last test follows the ownership
 * of inner models.
 */
#include "toolkit/TPluggableSelectionModel.h"
#include "toolkit/TSelectionModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Halvex::ModelToolkit;

namespace {

// sizeP counts the terminating zero, so 4 returns Imp for Imperial. The # filling makes characters
// that were not written visible.
std::string textOf(const ISelection& selectionP, int indexP, unsigned int sizeP = 32)
{
    std::vector<char> buffer(sizeP + 1, '#');
    selectionP.getText(indexP, buffer.data(), sizeP);
    return buffer.data();
}

struct Counter : ISelectionModel::Observer
{
    void notify(const ISelectionModel::Event& eventP) override { events.push_back(eventP.itemsChanged); }
    std::vector<bool> events;
};

struct Tracked : SelectionModel
{
    Tracked(int& deletedP) : SelectionModel({"a"}, 0), deleted(deletedP) {}
    ~Tracked() override { ++deleted; }
    // Refers to the test's counter, which can still be read once the object is gone.
    int& deleted;
};

} // namespace

TEST(SelectionModelTest, TextsOfItemsAndOfIndexesOutsideTheList)
{
    SelectionModel model({"Metric", "Imperial"}, 0);
    EXPECT_EQ(model.getCount(), 2);
    EXPECT_EQ(textOf(model, 1), "Imperial");
    EXPECT_EQ(textOf(model, 1, 4), "Imp");
    EXPECT_EQ(textOf(model, -1), "");
    EXPECT_EQ(textOf(model, 2), "");
    EXPECT_EQ(model.getText(0, nullptr, 10), 0u);
}

TEST(SelectionModelTest, ConstructorTakesTheSelectionUnchecked)
{
    SelectionModel model({"a", "b"}, 5);
    EXPECT_EQ(model.getSelection(), 5);
    EXPECT_EQ(textOf(model, model.getSelection()), "");
    SelectionModel empty;
    EXPECT_EQ(empty.getSelection(), -1);
    EXPECT_EQ(empty.getCount(), 0);
}

TEST(SelectionModelTest, SetItemsKeepsAnIndexInsideTheNewList)
{
    SelectionModel model({"a", "b", "c"}, 2);
    // 3 is outside the old list of three but valid in the new one of four, so the check must use
    // the new items.
    model.setItems({"x", "y", "z", "w"}, 3);
    EXPECT_EQ(model.getSelection(), 3);
    EXPECT_EQ(textOf(model, 3), "w");
    model.setItems({}, 0);
    EXPECT_EQ(model.getSelection(), -1);
    // As unsigned this is 4294967295, outside the list, and ends up as -1 again.
    model.setItems({"x"}, static_cast<unsigned int>(-1));
    EXPECT_EQ(model.getSelection(), -1);
}

TEST(SelectionModelTest, GetStringCutsLongTextsAt2047Characters)
{
    SelectionModel model({std::string(3000, 'x'), "short"}, 0);
    EXPECT_EQ(getString(model, 0).size(), 2047u);
    EXPECT_EQ(getString(model, 1), "short");
    EXPECT_EQ(getString(model, 7), "");
}

TEST(PluggableSelectionModelTest, WithoutAnInnerModel)
{
    PluggableSelectionModel pluggable;
    EXPECT_EQ(pluggable.getSelection(), -1);
    EXPECT_EQ(pluggable.getCount(), 0);
    EXPECT_EQ(textOf(pluggable, 0), "");
    EXPECT_TRUE(pluggable.isValid(5));
    pluggable.setSelection(0); // nothing to pass it to
    EXPECT_EQ(pluggable.getSelection(), -1);
}

TEST(PluggableSelectionModelTest, ForwardsAndLeavesIndexChecksToTheInnerModel)
{
    SelectionModel inner({"3", "4.5", "6"}, 0);
    // Passing false leaves inner with the test; declared first, it outlives the pluggable.
    PluggableSelectionModel pluggable(&inner, false);
    Counter counter;
    pluggable.attach(&counter);
    EXPECT_EQ(textOf(pluggable, 2), "6");
    EXPECT_TRUE(pluggable.isValid(7)); // its own answer
    pluggable.setSelection(7);         // refused by the inner model
    pluggable.setSelection(2);
    EXPECT_EQ(inner.getSelection(), 2);
    inner.setItems({"10", "15", "20"}, 1);
    // The refused 7 leaves no entry; selecting 2 gives false and the new items give true.
    EXPECT_EQ(counter.events, (std::vector<bool>{false, true}));
    // The counter is destroyed before the pluggable, so it is detached first.
    pluggable.detach(&counter);
}

TEST(PluggableSelectionModelTest, OwnedInnerModelsAreDeletedWhenReplacedAndWithThePluggable)
{
    int deleted = 0;
    {
        auto* first = new Tracked(deleted);
        PluggableSelectionModel pluggable(first, true);
        // Deleting the old model without comparing pointers would leave the pluggable with a
        // deleted one.
        pluggable.setModel(first, true); // the same model again must survive
        EXPECT_EQ(pluggable.getCount(), 1);
        pluggable.setModel(new Tracked(deleted), true);
        EXPECT_EQ(deleted, 1);
    }
    // The second model goes with the pluggable at the end of the block.
    EXPECT_EQ(deleted, 2);
}
