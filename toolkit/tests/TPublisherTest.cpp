/*
 * Checks the order in which a publisher calls its observers, what changes to the list during a
 * pass do, and how member functions are wrapped as observers and functors. A Board holds one
 * publisher and recorders that write into one shared log, so the order of the log is the order of
 * the calls. An action set on a recorder runs inside its notify and can thus change the list,
 * start a nested pass or throw in the middle of a pass. The later tests use Target, whose sum
 * shows which wrapped methods ran and with what arguments.
 */
#include "toolkit/TPublisher.h"
#include "toolkit/TEvent.h"
#include "toolkit/TMemberFunction1.h"
#include "toolkit/TMemberFunctor.h"
#include "toolkit/TMemberObserverProxy.h"
#include "toolkit/TValueEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Halvex::SwToolkit;

namespace {

// Records its name into a shared log and may run an action during its notification.
struct Recorder : IObserver<int>
{
    Recorder(std::string nameP, std::vector<std::string>& logP) : name(std::move(nameP)), log(logP) {}
    void notify(int eventP) override
    {
        log.push_back(name + std::to_string(eventP));
        // The entry is logged before the action runs, so whatever a nested pass logs comes after
        // it.
        if (action) {
            action();
        }
    }
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> action;
};

// Three observers A, B, C attached in that order, and a spare D.
struct Board
{
    std::vector<std::string> log;
    TPublisher<int> publisher;
    // The recorders refer to the log of this board, so a copied board would still write into the
    // log of the original.
    Recorder a{"A", log}, b{"B", log}, c{"C", log}, d{"D", log};

    void attachAll()
    {
        publisher.attach(&a);
        publisher.attach(&b);
        publisher.attach(&c);
    }
};

// GoogleTest builds a new fixture for each TEST_F, so log and list start empty.
class PublisherTest : public ::testing::Test, public Board
{};

} // namespace

TEST_F(PublisherTest, ObserverAttachedLastHearsFirst)
{
    attachAll();
    publisher.notify(1);
    EXPECT_EQ(log, (std::vector<std::string>{"C1", "B1", "A1"}));
}

TEST_F(PublisherTest, DuplicateAttachIsNotifiedTwiceAndOneDetachRemovesBoth)
{
    publisher.attach(&a);
    publisher.attach(&a);
    publisher.notify(1);
    publisher.detach(&a);
    publisher.notify(2);
    publisher.detach(&b); // not attached: nothing happens
    // Both entries stem from the first pass. Had detach removed just one of the two attachments,
    // A2 would follow.
    EXPECT_EQ(log, (std::vector<std::string>{"A1", "A1"}));
    EXPECT_TRUE(publisher.empty());
}

TEST(PublisherPassTest, ChangesOfTheListDuringAPass)
{
    struct Case
    {
        const char* what;
        std::function<void(Board&)> arrange;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"attached during a pass hears only the next event",
         [](Board& t) { t.b.action = [&t] { t.publisher.attach(&t.d); }; },
         {"C1", "B1", "A1", "D2", "C2", "B2", "A2"}},
        {"detached by another before it is reached is skipped",
         [](Board& t) { t.c.action = [&t] { t.publisher.detach(&t.a); }; },
         {"C1", "B1", "C2", "B2"}},
        {"detaching itself does not disturb the pass",
         [](Board& t) { t.b.action = [&t] { t.publisher.detach(&t.b); }; },
         {"C1", "B1", "A1", "C2", "A2"}},
        {"detaching the one already called does not call it again",
         [](Board& t) { t.b.action = [&t] { t.publisher.detach(&t.c); }; },
         {"C1", "B1", "A1", "B2", "A2"}},
        {"a nested pass sees the same list",
         [](Board& t) {
             t.c.action = [&t] {
                 t.c.action = nullptr;
                 t.publisher.detach(&t.b);
                 // Runs to its end inside pass 1. B is already detached, so it logs C9 and A9, and
                 // then the outer pass goes on with A1.
                 t.publisher.notify(9);
             };
         },
         {"C1", "C9", "A9", "A1", "C2", "A2"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        Board t;
        t.attachAll();
        testCase.arrange(t);
        t.publisher.notify(1);
        // The second pass shows the lasting effect of the change. Actions are still set here: in
        // the first case B attaches D once more, which only a third pass would show.
        t.publisher.notify(2);
        EXPECT_EQ(t.log, testCase.expected);
    }
}

TEST_F(PublisherTest, ExceptionLeavesThePassAndTheListStaysUsable)
{
    attachAll();
    b.action = [this] {
        publisher.detach(&c);
        throw std::runtime_error("observer failed");
    };
    EXPECT_THROW(publisher.notify(1), std::runtime_error);
    b.action = nullptr;
    publisher.notify(2);
    // A1 is missing because the throw ended the first pass before A. C2 is missing because the
    // detach made before the throw still counts.
    EXPECT_EQ(log, (std::vector<std::string>{"C1", "B1", "B2", "A2"}));
}

TEST_F(PublisherTest, PublisherRelaysAsAnObserver)
{
    TPublisher<int> outer;
    publisher.attach(&a);
    // Works because a publisher is itself an observer of its event type, so publishers can be
    // chained.
    outer.attach(&publisher);
    outer.notify(5);
    EXPECT_EQ(log, (std::vector<std::string>{"A5"}));
}

namespace {

struct Payload
{
    int value;
    // Lets an observer write a reply to the sender although the event itself arrives as const.
    int* answer;
};
using PayloadEvent = TValueEvent<Payload>;

struct Target
{
    int sum = 0;
    void add(int valueP) { sum += valueP; }
    int addTwo(const int& aP, int bP)
    {
        sum += aP + bP;
        return sum;
    }
    void reset() { sum = 0; }
    bool isEven(int valueP) { return valueP % 2 == 0; }
    void onPayload(const PayloadEvent& eventP)
    {
        sum += eventP.getValue().value;
        *eventP.getValue().answer = 1;
    }
};

} // namespace

TEST(ValueEventTest, ConstructingTheEventNotifiesTheClassPublisherEachTime)
{
    Target target;
    TMemberObserverProxy<Target, const PayloadEvent&> proxy(target, &Target::onPayload);
    PayloadEvent::getPublisher().attach(&proxy);
    int answer = 0;
    PayloadEvent{Payload{3, &answer}};
    PayloadEvent{Payload{4, &answer}};
    // The class publisher is reached without an event object and outlives the local proxy, so the
    // proxy must be detached before it goes.
    PayloadEvent::getPublisher().detach(&proxy);
    PayloadEvent{Payload{100, &answer}};
    // 3 + 4; the event with 100 was constructed after the detach.
    EXPECT_EQ(target.sum, 7);
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(PayloadEvent::getPublisher().empty());
}

TEST(FunctorTest, FunctorsCallTheirMethodWithStoredCopies)
{
    Target target;
    int argument = 5;
    auto add = Functor(target, &Target::add, argument);
    auto addTwo = Functor(target, &Target::addTwo, argument, 2);
    argument = 1000; // the functor kept a copy
    FunctorAbs& first = add;
    first();
    addTwo();
    // 5 from add, then 5 + 2 from addTwo. The sum changes in target itself, so the functors work
    // on the original object and copy just the arguments.
    EXPECT_EQ(target.sum, 12);
    auto reset = Functor(target, &Target::reset);
    reset();
    EXPECT_EQ(target.sum, 0);

    // Unlike the functors above, this wrapper stores no argument: it takes one with each call and
    // returns the result of the method.
    TMemberFunction1<Target, bool, int> isEven(target, &Target::isEven);
    IFunction1<bool, int>& validator = isEven;
    EXPECT_TRUE(validator(4));
    EXPECT_FALSE(validator(3));
}
