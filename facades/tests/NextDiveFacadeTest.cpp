/*
 * Drives the dive list's commands and models through the facade and checks them against the series
 * underneath. Append, insert and remove act on the selected dive's place or the end, and the tests
 * then compare names, intervals in seconds and the current dive with what the two models show.
 * Changes also go the other way: values set on the series or a dive must reach the models, and
 * rows or selections set on the models must reach the series or be put back. Removal of a dive
 * that holds a plan passes through a popup whose answer decides the outcome, so those tests stand
 * in for the window. The fixture owns one series and one facade, both new for each test.
 */
#include "facades/NextDiveFacade.h"
#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "testsupport/PopupLog.h"
#include "testsupport/ValueNotes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Halvex::Diving {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of the
// row's type; in the anonymous namespace below it would not be found, and a failed comparison
// would not print rows in this form.
void PrintTo(const INextDiveFacade::DiveSeriesData& rowP, std::ostream* outP)
{
    *outP << "{" << rowP.hours << " h " << rowP.minutes << " min \"" << rowP.name << "\"}";
}

} // namespace Halvex::Diving

using namespace Halvex::Diving;
using Row = INextDiveFacade::DiveSeriesData;
using Halvex::SwToolkit::makeSharedVector;

namespace {

// A series with as many dives as asked for, the facade over it, and the last dive current.
class NextDiveFacadeTest : public ::testing::Test
{
protected:
    // A new series already holds one dive, so grow(1) appends nothing and grow(3) appends two.
    // Each append selects the new dive, which is why tests that grow to two or more start with the
    // last one current. A count below the present size removes nothing.
    void grow(std::size_t countP)
    {
        while (serie.getPlans().size() < countP) {
            facade.getAppendCommand()();
        }
    }

    // Returns a copy, so rows kept from before a change can be compared with those after it.
    std::vector<Row> rows() { return *facade.getDiveSeries().getValue(); }
    // Read from the series and not from the rows, so that a test can tell a wrong row from a wrong
    // dive.
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const std::shared_ptr<DivePlan>& plan : serie.getPlans()) {
            result.push_back(plan->getName());
        }
        return result;
    }
    // The stored seconds, which may hold a part of a minute that the rows leave out.
    std::vector<std::uint32_t> intervals() const
    {
        std::vector<std::uint32_t> result;
        for (const std::shared_ptr<DivePlan>& plan : serie.getPlans()) {
            result.push_back(plan->getSurfaceInterval());
        }
        return result;
    }
    // An index outside the series throws from at(), which fails the test instead of reading past
    // the end.
    std::shared_ptr<DivePlan> dive(std::size_t indexP) const { return serie.getPlans().at(indexP); }
    // The models must show the series after every step: a row per dive, the current dive selected.
    void expectShowsSerie()
    {
        const std::vector<Row> shown = rows();
        // A failed ASSERT leaves only this helper, not the test that called it; it keeps the loop
        // below from indexing past either list.
        ASSERT_EQ(shown.size(), serie.getPlans().size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].name, dive(i)->getName()) << i;
            // Integer division drops the seconds before comparing: an interval of 5459 s counts as
            // 5400 s, which matches a row of 1 h 30 min.
            EXPECT_EQ((shown[i].hours * 60 + shown[i].minutes) * 60, dive(i)->getSurfaceInterval() / 60 * 60)
                << i;
        }
        // A selection of -1 would turn into a huge index here and throw, so this also checks that
        // the selection is within the series.
        EXPECT_EQ(dive(static_cast<std::size_t>(facade.getSelectedDive().getValue())),
                  serie.getCurrentPlan());
    }

    // Declared before the facade, which is built over it: members are constructed in this order
    // and destroyed in reverse, so the series outlives the facade.
    DivePlanSerie serie{""};
    NextDiveFacade facade{serie};
};

TEST_F(NextDiveFacadeTest, AppendAndInsertNumberTheDivesInSeriesOrder)
{
    ASSERT_EQ(rows(), (std::vector<Row>{{0, 0, "Dive 1"}}));

    facade.getAppendCommand()();
    EXPECT_EQ(rows(), (std::vector<Row>{{0, 0, "Dive 1"}, {3, 0, "Dive 2"}}));
    EXPECT_EQ(intervals(), (std::vector<std::uint32_t>{0, 10800}));
    EXPECT_EQ(facade.getSelectedDive().getValue(), 1);
    EXPECT_EQ(serie.getCurrentPlan(), dive(1));

    const std::shared_ptr<DivePlan> first = dive(0);
    facade.getSelectedDive().setValue(0);
    ASSERT_EQ(serie.getCurrentPlan(), first);
    // Insertion takes the selected place: the new dive becomes index 0 with the default 10800 s,
    // and the former first moves to index 1, renamed to "Dive 2" but keeping its interval of 0.
    facade.getInsertCommand()();
    EXPECT_EQ(names(), (std::vector<std::string>{"Dive 1", "Dive 2", "Dive 3"}));
    EXPECT_EQ(dive(1), first);
    EXPECT_EQ(intervals(), (std::vector<std::uint32_t>{10800, 0, 10800}));
    EXPECT_EQ(facade.getSelectedDive().getValue(), 0);
    EXPECT_EQ(serie.getCurrentPlan(), dive(0));
    expectShowsSerie();
}

struct RemoveCase
{
    std::size_t dives;
    int selected;
    std::vector<std::string> names;
    // The index stays where it was unless the last dive went: of three dives, removing index 1
    // leaves 1 selected, removing index 2 falls back to 1.
    int selectedAfter;
};

// The parameter interface is added without a second test base, because the fixture already derives
// from ::testing::Test.
class RemoveTest : public NextDiveFacadeTest, public ::testing::WithParamInterface<RemoveCase>
{};

// The selected dive goes and the numbers close the gap; the dive that takes its place is current.
TEST_P(RemoveTest, RemovesTheSelectedDiveAndRenumbers)
{
    const RemoveCase& c = GetParam();
    grow(c.dives);
    // Holding the old dives keeps them alive, so a fresh dive cannot be allocated at a removed
    // one's address and be mistaken for it in the loop below.
    const std::vector<std::shared_ptr<DivePlan>> before = serie.getPlans();
    facade.getSelectedDive().setValue(c.selected);

    facade.getRemoveCommand()();

    EXPECT_EQ(names(), c.names);
    EXPECT_EQ(facade.getSelectedDive().getValue(), c.selectedAfter);
    for (const std::shared_ptr<DivePlan>& plan : serie.getPlans()) {
        EXPECT_NE(plan, before[static_cast<std::size_t>(c.selected)]);
    }
    expectShowsSerie();
}

INSTANTIATE_TEST_SUITE_P(NextDiveFacade, RemoveTest,
                         ::testing::Values(RemoveCase{3, 1, {"Dive 1", "Dive 2"}, 1},
                                           RemoveCase{3, 2, {"Dive 1", "Dive 2"}, 1},
                                           RemoveCase{3, 0, {"Dive 1", "Dive 2"}, 0},
                                           RemoveCase{1, 0, {"Dive 1"}, 0}));

TEST_F(NextDiveFacadeTest, TheOnlyDiveRemovedLeavesAFreshDiveWithoutInterval)
{
    // An interval other than 0 makes the replacement visible: if the old dive were kept, 600 would
    // remain.
    dive(0)->setSurfaceInterval(600);
    facade.getRemoveCommand()();
    EXPECT_EQ(rows(), (std::vector<Row>{{0, 0, "Dive 1"}}));
    EXPECT_EQ(intervals(), (std::vector<std::uint32_t>{0}));
}

enum class Holds
{
    NOTHING,
    LEVELS,
    LOGGED_PROFILE
};

struct QuestionCase
{
    const char* name;
    std::size_t dives;
    Holds holds;
    std::optional<std::int32_t> answer; // none: nobody answers (no window)
    bool asked;
    bool removed;
};

class RemoveQuestionTest : public NextDiveFacadeTest, public ::testing::WithParamInterface<QuestionCase>
{};

// No undo brings a removed dive back: one that holds levels or a logged profile goes only when the
// user says OK to the question; Cancel, or no answer at all, keeps it as it was. An empty dive goes
// without a question, the only one too.
TEST_P(RemoveQuestionTest, ADiveWithAPlanGoesOnlyWhenTheUserSaysSo)
{
    const QuestionCase& c = GetParam();
    grow(c.dives);
    // The middle dive of three, the last of two, the only one of one: 3 / 2 = 1, 2 / 2 = 1, 1 / 2
    // = 0.
    const std::size_t selected = c.dives / 2;
    facade.getSelectedDive().setValue(static_cast<int>(selected));
    const std::shared_ptr<DivePlan> target = dive(selected);
    const std::vector<PlanSample> levels{{0, 30.0, nullptr}, {1200, 30.0, nullptr}};
    if (c.holds == Holds::LEVELS) {
        target->setSamples(levels);
    } else if (c.holds == Holds::LOGGED_PROFILE) {
        target->setProfileSamples({{0, 0.0}, {60, 12.0}});
    }
    // Taken before the command, since a removal renumbers the dives and the question has to carry
    // the name the dive had when asked about.
    const std::vector<std::string> namesBefore = names();
    PopupLog popups;
    popups.answer = c.answer;

    facade.getRemoveCommand()();

    // Must be an ASSERT: front() below is undefined on an empty list.
    ASSERT_EQ(popups.shown.size(), c.asked ? 1u : 0u);
    if (c.asked) {
        const Popup& question = popups.shown.front();
        EXPECT_EQ(question.type, Popup::CONFIRMATION);
        EXPECT_EQ(question.buttons, Popup::OK | Popup::CANCEL);
        EXPECT_EQ(question.defaultButton, Popup::CANCEL);
        EXPECT_EQ(question.text, "Delete " + namesBefore[selected] + " and its plan? This cannot be undone.");
    }
    // Looks for the dive itself and not its name, because after "Dive 2" of three is removed the
    // former third dive bears that name.
    const bool kept = std::count(serie.getPlans().begin(), serie.getPlans().end(), target) == 1;
    EXPECT_EQ(kept, !c.removed);
    if (kept) {
        EXPECT_EQ(names(), namesBefore);
        EXPECT_EQ(serie.getCurrentPlan(), target);
        if (c.holds == Holds::LEVELS) {
            EXPECT_EQ(target->getSamples(), levels);
        }
    } else {
        // Three dives become two, but one stays one, since a fresh empty dive replaces the last
        // one removed.
        EXPECT_EQ(serie.getPlans().size(), std::max<std::size_t>(c.dives - 1, 1));
        if (c.dives == 1) {
            EXPECT_TRUE(serie.getCurrentPlan()->getSamples().empty());
        }
    }
    expectShowsSerie();
}

// The final argument names each case in the test's output; GoogleTest needs these names to be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    NextDiveFacade, RemoveQuestionTest,
    ::testing::Values(
        QuestionCase{"EmptyDive", 3, Holds::NOTHING, std::nullopt, false, true},
        QuestionCase{"OnlyEmptyDive", 1, Holds::NOTHING, std::nullopt, false, true},
        QuestionCase{"LevelsOk", 3, Holds::LEVELS, Popup::ANSWER_OK, true, true},
        QuestionCase{"LevelsCancel", 3, Holds::LEVELS, Popup::ANSWER_CANCEL, true, false},
        QuestionCase{"LevelsUnanswered", 3, Holds::LEVELS, std::nullopt, true, false},
        QuestionCase{"OnlyDiveWithLevelsOk", 1, Holds::LEVELS, Popup::ANSWER_OK, true, true},
        QuestionCase{"OnlyDiveWithLevelsCancel", 1, Holds::LEVELS, Popup::ANSWER_CANCEL, true, false},
        QuestionCase{"LoggedProfileCancel", 2, Holds::LOGGED_PROFILE, Popup::ANSWER_CANCEL, true, false}),
    [](const auto& infoP) { return std::string(infoP.param.name); });

// Posted work runs while the question is open: a second removal asked for then does nothing, and OK
// removes the one dive asked about.
TEST_F(NextDiveFacadeTest, ARemovalWhileTheQuestionIsOpenDoesNothing)
{
    // Leaves index 2 current, so the command asks about the target. Three dives are needed to show
    // a second removal: one too many would leave a single dive.
    grow(3);
    const std::shared_ptr<DivePlan> target = dive(2);
    target->setSamples({{0, 30.0, nullptr}, {1200, 30.0, nullptr}});
    int questions = 0;
    // Plays the window. It asks for another removal before it writes the answer, so that the
    // second command runs while the first still waits for its reply.
    struct Again
    {
        void asked(const PopupEvent& eventP)
        {
            ++*count;
            facade->getRemoveCommand()();
            *eventP.getValue().answer = Popup::ANSWER_OK;
        }
        NextDiveFacade* facade;
        int* count;
    } again{&facade, &questions};
    // Declared after the object it calls, so it is destroyed first and cannot deliver an event to
    // a dead receiver.
    const Halvex::SwToolkit::TSubscription<Again, const PopupEvent&> answering(PopupEvent::getPublisher(),
                                                                               again, &Again::asked);
    facade.getRemoveCommand()();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Dive 1", "Dive 2"}));
    EXPECT_EQ(std::count(serie.getPlans().begin(), serie.getPlans().end(), target), 0);
}

// An imported log's name follows the dive's number, also when the number changes.
TEST_F(NextDiveFacadeTest, ImportNameFollowsTheNumber)
{
    grow(2);
    dive(1)->setImportName("Wreck 12.08.");
    EXPECT_EQ(dive(1)->getName(), "Dive 2 - Wreck 12.08.");
    EXPECT_EQ(rows().at(1).name, "Dive 2 - Wreck 12.08.");

    // Inserting in front moves the imported dive from number 2 to 3; only the number in its name
    // may change.
    facade.getSelectedDive().setValue(0);
    facade.getInsertCommand()();
    EXPECT_EQ(names(), (std::vector<std::string>{"Dive 1", "Dive 2", "Dive 3 - Wreck 12.08."}));

    dive(2)->setImportName("");
    EXPECT_EQ(dive(2)->getName(), "Dive 3");
    expectShowsSerie();
}

// Names given elsewhere (a document's own) stay until the facade renumbers; the rows follow them.
TEST_F(NextDiveFacadeTest, RowsFollowNamesAndIntervalsSetElsewhere)
{
    grow(2);
    dive(0)->setName("Morning");
    dive(1)->setSurfaceInterval(5400 + 59);
    EXPECT_EQ(rows(), (std::vector<Row>{{0, 0, "Morning"}, {1, 30, "Dive 2"}}));

    // Selected through the series this time; growing left index 1 selected, so 0 shows that the
    // model follows.
    serie.setCurrentPlan(dive(0));
    EXPECT_EQ(facade.getSelectedDive().getValue(), 0);
}

TEST_F(NextDiveFacadeTest, EditedIntervalsAreWrittenBackInWholeMinutes)
{
    grow(3);
    // The 30 s are not shown, and writing the rows back drops them: this dive's row is not edited,
    // yet its interval goes from 10830 to 10800. The edited row gives (1 * 60 + 5) * 60 = 3900.
    dive(1)->setSurfaceInterval(10800 + 30);
    ASSERT_EQ(rows().at(1), (Row{3, 0, "Dive 2"}));

    std::vector<Row> edited = rows();
    edited[2].hours = 1;
    edited[2].minutes = 5;
    facade.getDiveSeries().setValue(makeSharedVector(edited));

    EXPECT_EQ(intervals(), (std::vector<std::uint32_t>{0, 10800, 3900}));
    expectShowsSerie();

    // The same values again: no dive changes, nobody hears of it.
    Halvex::TestSupport::ValueNotes<INextDiveFacade::DiveSeries> notified(facade.getDiveSeries());
    // A new vector with equal contents, so the check holds only if values are compared and not
    // pointers.
    facade.getDiveSeries().setValue(makeSharedVector(rows()));
    EXPECT_EQ(notified.count, 0);
    EXPECT_EQ(intervals(), (std::vector<std::uint32_t>{0, 10800, 3900}));
}

// What no view of the series sets is not taken: the models show the series again.
TEST_F(NextDiveFacadeTest, SelectionOrRowsThatDoNotFitTheSeriesArePutBack)
{
    grow(2);
    const std::shared_ptr<DivePlan> current = serie.getCurrentPlan();
    // With two dives the valid selections are 0 and 1; these are one below, one above and far
    // above.
    for (const int selected : {-1, 2, 99}) {
        facade.getSelectedDive().setValue(selected);
        EXPECT_EQ(facade.getSelectedDive().getValue(), 1) << selected;
        EXPECT_EQ(serie.getCurrentPlan(), current) << selected;
    }

    const std::vector<Row> shown = rows();
    // One row for two dives is refused as a whole: even the 1 h for the first dive is not taken.
    facade.getDiveSeries().setValue(makeSharedVector(std::vector<Row>{{1, 0, "Dive 1"}}));
    EXPECT_EQ(rows(), shown);
    EXPECT_EQ(intervals(), (std::vector<std::uint32_t>{0, 10800}));

    // With the right number of rows, the interval is taken but the name is not. The 75 min need
    // not be below an hour: they are stored as 4500 s and come back as 1 h 15 min.
    std::vector<Row> renamed = shown;
    renamed[1].name = "Other";
    renamed[1].hours = 0;
    renamed[1].minutes = 75;
    facade.getDiveSeries().setValue(makeSharedVector(renamed));
    EXPECT_EQ(intervals(), (std::vector<std::uint32_t>{0, 4500}));
    EXPECT_EQ(rows().at(1), (Row{1, 15, "Dive 2"}));
}

} // namespace
