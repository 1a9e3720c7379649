/*
 * Checks the model that holds a value and the pluggable one that forwards to a replaceable inner
 * model. A new value passes the validator and a comparison with the held value before it is stored
 * and published; the pluggable republishes inner events with itself as the source. Counter records
 * these events, and TrackedModel shows which inner models get deleted. Ownership is decided by the
 * flag given to setModel, and in either case the pluggable must stop listening to a model it lets
 * go.
 */
#include "toolkit/TPluggableValueModel.h"
#include "toolkit/TValueModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Halvex::ModelToolkit;
using namespace Halvex::SwToolkit;

namespace {

template <class T>
struct Counter : IValueModel<T>::Observer
{
    void notify(const typename IValueModel<T>::Event& eventP) override
    {
        ++count;
        source = eventP.source;
    }
    int count = 0;
    const IValueModel<T>* source = nullptr;
};

// Counts its own destruction so the tests can see who deletes an inner model.
struct TrackedModel : TValueModel<int>
{
    TrackedModel(int valueP, int& deletedP) : TValueModel<int>(valueP), deleted(deletedP) {}
    ~TrackedModel() override { ++deleted; }
    // Refers to a counter of the test, which must outlive the model because the destructor still
    // writes to it.
    int& deleted;
};

} // namespace

TEST(ValueModelTest, EqualContentsInAnotherVectorKeepTheHeldVector)
{
    auto held = makeSharedVector<std::string>({"EAN32", "Tx18/45"});
    TValueModel<TSharedVector<std::string>> model(held);
    Counter<TSharedVector<std::string>> counter;
    model.attach(&counter);

    model.setValue(makeSharedVector<std::string>({"EAN32", "Tx18/45"}));
    // Compares the pointers, not the contents: the equal vector was dropped and the held one
    // stayed.
    EXPECT_EQ(model.getValue(), held);
    EXPECT_EQ(counter.count, 0);

    auto reordered = makeSharedVector<std::string>({"Tx18/45", "EAN32"});
    model.setValue(reordered);
    // The order of the elements counts, so the reordered vector replaces the held one.
    EXPECT_EQ(model.getValue(), reordered);
    EXPECT_EQ(counter.count, 1);
    model.detach(&counter);
}

TEST(ValueModelTest, ValidatorDecidesWhatIsStoredAndIsValidAsksIt)
{
    struct AtMostTen : IFunction1<bool, const double&>
    {
        bool operator()(const double& valueP) override { return valueP <= 10.0; }
    } atMostTen;
    TValueModel<double> model(1.5);
    // Without a validator even 99 is accepted.
    EXPECT_TRUE(model.isValid(99.0));
    model.setValidator(&atMostTen);
    EXPECT_FALSE(model.isValid(99.0));
    EXPECT_TRUE(model.isValid(10.0));
    model.setValue(99.0);
    EXPECT_EQ(model.getValue(), 1.5);
    model.setValue(10.0);
    EXPECT_EQ(model.getValue(), 10.0);
}

TEST(ValueModelTest, ObserverSettingTheModelAgainFollowsTheSameRule)
{
    // An observer that pulls every value above 10 back to 10, as a facade bounding an entry would.
    struct Bound : IValueModel<int>::Observer
    {
        explicit Bound(TValueModel<int>& modelP) : model(modelP) {}
        void notify(const IValueModel<int>::Event&) override
        {
            ++count;
            // Ends the recursion: the nested call publishes 10, which is not above 10, so no third
            // call follows.
            if (model.getValue() > 10) {
                model.setValue(10);
            }
        }
        TValueModel<int>& model;
        int count = 0;
    };
    TValueModel<int> model(3);
    Bound bound(model);
    model.attach(&bound);
    model.setValue(25);
    EXPECT_EQ(model.getValue(), 10);
    EXPECT_EQ(bound.count, 2); // 25, then 10; setting 10 again from the nested call changes nothing
    model.detach(&bound);
}

TEST(PluggableValueModelTest, WithoutAnInnerModel)
{
    TPluggableValueModel<bool> flag;
    EXPECT_FALSE(flag.getValue());
    // Valid although nothing can store it; the set below has no effect.
    EXPECT_TRUE(flag.isValid(true));
    flag.setValue(true);
    EXPECT_FALSE(flag.getValue());

    // A list model never hands out a null vector, plugged or not.
    TPluggableValueModel<TSharedVector<int>> list;
    ASSERT_NE(list.getValue(), nullptr);
    EXPECT_TRUE(list.getValue()->empty());
}

TEST(PluggableValueModelTest, ForwardsToTheInnerModelAndDropsItsEventsOnceReplaced)
{
    TValueModel<int> first(1), second(2);
    TPluggableValueModel<int> pluggable;
    Counter<int> counter;
    pluggable.attach(&counter);

    pluggable.setModel(&first, false);
    pluggable.setValue(11);
    EXPECT_EQ(first.getValue(), 11);
    EXPECT_EQ(counter.source, &pluggable);

    pluggable.setModel(&second, false);
    // Taken after setModel, so the check does not depend on how many events plugging in a model
    // causes.
    const int before = counter.count;
    first.setValue(12); // detached: not relayed
    EXPECT_EQ(counter.count, before);
    second.setValue(22);
    EXPECT_EQ(counter.count, before + 1);
    EXPECT_EQ(pluggable.getValue(), 22);
    pluggable.detach(&counter);
}

TEST(PluggableValueModelTest, OwnedInnerModelsAreDeletedWhenReplacedAndWithThePluggable)
{
    int deleted = 0;
    {
        TPluggableValueModel<int> pluggable;
        auto* first = new TrackedModel(1, deleted);
        pluggable.setModel(first, true);
        pluggable.setModel(first, true); // the same model again must survive
        // Deleting the old model before comparing the pointers would leave the pluggable with a
        // dead one.
        EXPECT_EQ(deleted, 0);
        EXPECT_EQ(pluggable.getValue(), 1);

        pluggable.setModel(new TrackedModel(2, deleted), true);
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(pluggable.getValue(), 2);
    }
    // The first model went when it was replaced, the second with the pluggable at the end of the
    // scope.
    EXPECT_EQ(deleted, 2);

    // Not owned: left alone, only detached.
    TrackedModel kept(3, deleted);
    {
        TPluggableValueModel<int> pluggable;
        // With true, the pluggable would delete a local variable.
        pluggable.setModel(&kept, false);
    }
    EXPECT_EQ(deleted, 2);
    kept.setValue(4); // would reach a dead observer if the pluggable had not detached
}
