/*
 * Checks that a subscription ties an observer's attachment to its own lifetime: constructing it
 * attaches a member function to a publisher or a model, destroying it detaches again. The scopes
 * in the tests end the subscription while the publisher and the listener live on.
 */
#include "toolkit/TSubscription.h"
#include "toolkit/TPublisher.h"
#include "toolkit/TValueModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Halvex::SwToolkit;

namespace {

struct Listener
{
    void heard(int eventP) { events.push_back(eventP); }
    std::vector<int> events;
};

} // namespace

TEST(TSubscriptionTest, HearsWhileItLivesAndDetachesWhenItGoes)
{
    TPublisher<int> publisher;
    Listener listener;
    {
        TSubscription<Listener, int> subscription(publisher, listener, &Listener::heard);
        publisher.notify(1);
        EXPECT_FALSE(publisher.empty());
    }
    EXPECT_TRUE(publisher.empty());
    publisher.notify(2);
    EXPECT_EQ(listener.events, std::vector<int>{1});
}

TEST(TSubscriptionTest, ASubscriptionGoingDuringAPassIsNotCalledAgain)
{
    TPublisher<int> publisher;
    Listener second;
    auto later = std::make_unique<TSubscription<Listener, int>>(publisher, second, &Listener::heard);
    // Attached last, so it hears first and drops the other one in the middle of the pass.
    struct Dropper
    {
        // Destroys the other subscription while the publisher is still walking through its list.
        void heard(int) { victim.reset(); }
        std::unique_ptr<TSubscription<Listener, int>>& victim;
    } dropper{later};
    TSubscription<Dropper, int> dropping(publisher, dropper, &Dropper::heard);
    publisher.notify(7);
    EXPECT_TRUE(second.events.empty());
}

TEST(TSubscriptionTest, WorksOnModels)
{
    Halvex::ModelToolkit::TValueModel<int> model(1);
    struct Watcher
    {
        void changed(const Halvex::ModelToolkit::IValueModel<int>::Event&) { ++count; }
        int count = 0;
    } watcher;
    {
        // The event type is spelled as a const reference, matching the parameter of changed.
        TSubscription<Watcher, const Halvex::ModelToolkit::IValueModel<int>::Event&> subscription(
            model, watcher, &Watcher::changed);
        model.setValue(2);
    }
    model.setValue(3);
    // Setting 2 is heard; setting 3 comes after the subscription's scope has ended.
    EXPECT_EQ(watcher.count, 1);
}
