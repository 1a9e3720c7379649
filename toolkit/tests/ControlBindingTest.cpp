/*
 * Exercises the bindings between controls and models on fake controls, without a display. A test
 * typically builds a model and a control, connects them with a binding and pushes a change in from
 * one end. A model setter has to show in the control at once, while a control's field is set by
 * hand and then reported through handleEvent. Check boxes add a second stage, in which the edit
 * stays pending until a commit event for its scope arrives. Models and controls are declared
 * before their bindings, so the bindings are destroyed first.
 */
#include "FakeControls.h"

#include "toolkit/CommitEvent.h"
#include "toolkit/TBooleanEditAdapter.h"
#include "toolkit/TBooleanModelAdapter.h"
#include "toolkit/TButtonAdapter.h"
#include "toolkit/TModelValueAdapter.h"
#include "toolkit/TNumberPickerModel.h"
#include "toolkit/TPluggableSelectionModel.h"
#include "toolkit/TSelectionModel.h"
#include "toolkit/TSelectionModelAdapter.h"
#include "toolkit/TSpinnerAdapter.h"
#include "toolkit/TTextModel.h"
#include "toolkit/TTextModelAdapter.h"
#include "toolkit/TValueModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Halvex::Adapters;
using namespace Halvex::ModelToolkit;
using Halvex::SwToolkit::FunctorAbs;
using Halvex::SwToolkit::IFunction1;
using namespace FakeControls;

namespace {

struct Refuse : IFunction1<bool, int>
{
    explicit Refuse(int indexP) : refused(indexP) {}
    bool operator()(int indexP) override { return indexP != refused; }
    int refused;
};

struct OnlyFalse : IFunction1<bool, const bool&>
{
    bool operator()(const bool& valueP) override { return !valueP; }
};

// Constructing the event is what delivers it: a binding that refuses stores its control through
// the pointer in CommitData, so the result can be read straight afterwards. Null means that no
// binding refused. With commitP false the bindings of the scope drop their edits instead of
// writing them.
const void* commit(int scopeP, bool commitP = true)
{
    const void* failed = nullptr;
    CommitEvent event(CommitData{commitP, scopeP, &failed});
    return failed;
}

const EventParam NO_PARAM(nullptr);

} // namespace

TEST(SelectionModelAdapterTest, FillsTheControlAndFollowsTheModel)
{
    SelectionModel model({"P-2", "P-1", "P0", "P1", "P2"}, 2);
    ListControl group;
    TSelectionModelAdapter<ListControl, SelectionProperty> binding(group, model);
    EXPECT_EQ(group.items, (std::vector<std::string>{"P-2", "P-1", "P0", "P1", "P2"}));
    EXPECT_EQ(group.index, 2);

    // A plain selection change moves the index only; fills stays at the 1 from construction.
    model.setSelection(4);
    EXPECT_EQ(group.index, 4);
    EXPECT_EQ(group.fills, 1);

    // The fake's setItems resets the index to -1, so an index of 1 afterwards shows that the
    // selection is written after the items.
    model.setItems({"A0", "A1", "A2"}, 1);
    EXPECT_EQ(group.fills, 2);
    EXPECT_EQ(group.items, (std::vector<std::string>{"A0", "A1", "A2"}));
    EXPECT_EQ(group.index, 1);

    // Now the other direction: the index is changed as a user would do it, and the event carries
    // it to the model.
    group.index = 0;
    binding.handleEvent(NO_PARAM);
    EXPECT_EQ(model.getSelection(), 0);
}

TEST(SelectionModelAdapterTest, RefusedIndexPutsTheControlBack)
{
    SelectionModel model({"off", "primary", "secondary"}, 1);
    Refuse refuse(2);
    // The validator is set after construction with item 1 selected, so only the later click on
    // item 2 meets it.
    model.setValidator(&refuse);
    ListControl group;
    TSelectionModelAdapter<ListControl, SelectionProperty> binding(group, model);

    group.index = 2; // the user clicks item 2
    binding.handleEvent(NO_PARAM);
    EXPECT_EQ(model.getSelection(), 1);
    EXPECT_EQ(group.index, 1);
}

TEST(SelectionModelAdapterTest, DetachesWhenDestroyed)
{
    SelectionModel model({"a", "b"}, 0);
    ListControl group;
    {
        TSelectionModelAdapter<ListControl, SelectionProperty> binding(group, model);
    }
    // With the binding gone, the model may change without touching the control, which keeps the
    // index 0 it was given at construction.
    model.setSelection(1);
    EXPECT_EQ(group.index, 0);
}

class SpinnerAdapterTest : public ::testing::Test
{
protected:
    using Spinner = TSpinnerAdapter<SpinEdit, SpinProperty>;

    // The spin edit reports every change to the binding, as the control's change event would.
    void wire(Spinner& spinnerP)
    {
        // Called after the spinner is built, so the changes made while the binding first fills the
        // control are not reported. The handler reaches the spinner through m_bound, so the
        // spinner must stay alive as long as m_spin can still change.
        m_bound = &spinnerP;
        m_spin.onChange = [this] {
            if (m_bound != nullptr) {
                m_bound->handleEvent(EventParam(&m_spin));
            }
        };
    }

    SpinEdit m_spin;
    Spinner* m_bound = nullptr;
};

TEST_F(SpinnerAdapterTest, RangeIncrementAndTypedValue)
{
    TValueModel<double> heading(90.0);
    // The last argument counts steps, not items: 360 steps from 0 to 360 give an increment of 1.
    TNumberPickerModel<double> picker(heading, 0.0, 360.0, 360);
    Spinner spinner(m_spin, picker);
    wire(spinner);
    EXPECT_EQ(m_spin.minimum, 0.0);
    EXPECT_EQ(m_spin.maximum, 360.0);
    EXPECT_EQ(m_spin.increment, 1.0);
    EXPECT_EQ(m_spin.value, 90.0);

    // Typed 12.5, then the control is left.
    m_spin.value = 12.5;
    // 12.5 lies midway between two items and settles on the lower one. The snapped 12 goes to the
    // model and also back into the control, replacing what was typed.
    spinner.handleEvent(NO_PARAM);
    EXPECT_EQ(picker.getSelection(), 12);
    EXPECT_EQ(heading.getValue(), 12.0);
    EXPECT_EQ(m_spin.value, 12.0);

    heading.setValue(300.0);
    EXPECT_EQ(m_spin.value, 300.0);
}

// A value between two items (stored, or converted from other units) shows as an item; committing the
// control on that item leaves the value alone, and a typed value that snaps to it shows the item again.
TEST_F(SpinnerAdapterTest, ControlLeftOnItsItemKeepsAValueBetweenItems)
{
    TValueModel<double> ppo2(1.45);
    // Eleven steps from 0.5 to 1.6 are 0.1 each, so 1.45 falls between item 9 (1.4) and item 10
    // (1.5) and shows as the lower.
    TNumberPickerModel<double> picker(ppo2, 0.5, 1.6, 11);
    Spinner spinner(m_spin, picker);
    wire(spinner);
    ASSERT_DOUBLE_EQ(m_spin.value, 1.4);

    // 1.43 is 9.3 steps above 0.5 and snaps to item 9, the one already selected. The model
    // therefore keeps 1.45, and only the control's text is put back to 1.4.
    for (const double typed : {1.4, 1.43}) {
        m_spin.value = typed;
        spinner.handleEvent(NO_PARAM);
        EXPECT_EQ(ppo2.getValue(), 1.45) << typed;
        EXPECT_DOUBLE_EQ(m_spin.value, 1.4) << typed;
    }

    // Item 10 differs from the selected item 9, so this commit does write and 1.45 is replaced.
    m_spin.value = 1.5;
    spinner.handleEvent(NO_PARAM);
    EXPECT_DOUBLE_EQ(ppo2.getValue(), 1.5);
}

TEST_F(SpinnerAdapterTest, IndexOfAControlValue)
{
    TValueModel<double> ppo2(1.4);
    TNumberPickerModel<double> picker(ppo2, 0.5, 1.6, 11);
    Spinner spinner(m_spin, picker);
    EXPECT_DOUBLE_EQ(m_spin.increment, 0.1);
    struct Case
    {
        double value;
        int index;
    };
    // Counted in steps of 0.1 from 0.5: 0.64 is 1.4 steps up and gives 1, while 0.59999999 is a
    // hair short of one step and must still give 1 rather than 0. Values outside the range clamp
    // to the first or last index, 0 or 11.
    for (const Case& c : {Case{0.4, 0}, Case{0.5, 0}, Case{0.6, 1}, Case{0.64, 1}, Case{0.59999999, 1},
                          Case{1.4, 9}, Case{1.6, 11}, Case{2.0, 11}, Case{-1.0, 0}}) {
        EXPECT_EQ(spinner.indexOf(c.value), c.index) << c.value;
    }
    // Round trip: floating-point error in an item's value must not push it onto a neighbouring
    // index.
    for (int i = 0; i < picker.getCount(); ++i) {
        EXPECT_EQ(spinner.indexOf(spinner.valueAt(i)), i) << i;
    }
    // Indexes outside 0 to 11 clamp as well, giving the values at the two ends.
    EXPECT_EQ(spinner.valueAt(-1), 0.5);
    EXPECT_EQ(spinner.valueAt(12), 1.6);
}

TEST_F(SpinnerAdapterTest, NewItemsReRangeWithoutFeedingTheControlBack)
{
    TValueModel<double> depth(100.0);
    TNumberPickerModel<double> metres(depth, 0.0, 120.0, 120);
    // metres lives on the stack and is passed with false; the two models made with new below are
    // passed with true and are not deleted here.
    PluggableSelectionModel pluggable(&metres, false);
    Spinner spinner(m_spin, pluggable);
    wire(spinner);
    EXPECT_EQ(m_spin.value, 100.0);

    // A narrower range clamps the control's value on the way; that value must not reach the model.
    auto* narrow = new TNumberPickerModel<double>(depth, 0.0, 50.0, 50);
    // In the fake, lowering the maximum to 50 cuts the value from 100 to 50 and fires onChange. If
    // the binding passed that on, depth would become 50 without any user action.
    pluggable.setModel(narrow, true);
    EXPECT_EQ(depth.getValue(), 100.0);
    EXPECT_EQ(m_spin.minimum, 0.0);
    EXPECT_EQ(m_spin.maximum, 50.0);
    EXPECT_EQ(m_spin.value, 50.0);

    // A range lying wholly above the old one.
    auto* high = new TNumberPickerModel<double>(depth, 200.0, 300.0, 100);
    // depth is still 100, now below the range, so the control shows the first item, 200. The fake
    // moves one bound along when the other crosses it, and each such step fires onChange too.
    pluggable.setModel(high, true);
    EXPECT_EQ(depth.getValue(), 100.0);
    EXPECT_EQ(m_spin.minimum, 200.0);
    EXPECT_EQ(m_spin.maximum, 300.0);
    EXPECT_EQ(m_spin.value, 200.0);

    // After the switch the user's changes flow again.
    m_spin.setValue(250.0);
    // 250 is item 50 of the new range; the change reached the model through onChange and the
    // handler set by wire.
    EXPECT_EQ(depth.getValue(), 250.0);
}

TEST_F(SpinnerAdapterTest, GaugeTakesWholeNumbers)
{
    TValueModel<double> load(0.0);
    TNumberPickerModel<double> picker(load, 0.0, 7.5, 3); // 0, 2.5, 5, 7.5
    Gauge gauge;
    // The fake gauge stores integers by truncation, so the maximum 7.5 becomes 7 and the item 2.5
    // shows as 2.
    TSpinnerAdapter<Gauge, GaugeProperty> binding(gauge, picker);
    EXPECT_EQ(gauge.minimum, 0);
    EXPECT_EQ(gauge.maximum, 7);
    load.setValue(2.5);
    EXPECT_EQ(gauge.progress, 2);
}

TEST_F(SpinnerAdapterTest, FewerThanTwoItemsPinTheControl)
{
    // The value comes from the item's text, "4". With one item there is no step to derive, so both
    // bounds sit at 4, the increment is 0 and any control value maps to index 0.
    SelectionModel single({"4"}, 0);
    Spinner spinner(m_spin, single);
    EXPECT_EQ(m_spin.minimum, 4.0);
    EXPECT_EQ(m_spin.maximum, 4.0);
    EXPECT_EQ(m_spin.increment, 0.0);
    EXPECT_EQ(m_spin.value, 4.0);
    EXPECT_EQ(spinner.indexOf(9.0), 0);

    // With no items at all, an event from the control must select nothing: the index stays -1 and
    // the value 0.
    SelectionModel empty;
    SpinEdit other;
    Spinner none(other, empty);
    none.handleEvent(NO_PARAM);
    EXPECT_EQ(other.value, 0.0);
    EXPECT_EQ(empty.getSelection(), -1);
}

namespace {

// A check box bound to a flag for scope 0; click() is the user's tick, which stays pending.
struct CheckBoxEdit
{
    explicit CheckBoxEdit(bool valueP) : flag(valueP), binding(box, flag, 0) {}
    void click(bool checkedP)
    {
        box.checked = checkedP;
        binding.handleEvent(NO_PARAM);
    }

    // flag and box are declared before binding, because it is built on them and detaches from the
    // model when destroyed.
    TValueModel<bool> flag;
    CheckBox box;
    TBooleanEditAdapter<CheckBox, CheckedProperty> binding;
};

struct OnlyTrue : IFunction1<bool, const bool&>
{
    bool operator()(const bool& valueP) override { return valueP; }
};

} // namespace

TEST(BooleanEditAdapterTest, EditReachesTheModelOnlyOnCommitOfItsScope)
{
    CheckBoxEdit edit(false);
    EXPECT_FALSE(edit.box.checked);

    edit.click(true);
    EXPECT_FALSE(edit.flag.getValue());
    EXPECT_TRUE(edit.binding.getPending());

    // Scope 1 is not this binding's scope, so the edit stays pending; null only says that no
    // control refused.
    EXPECT_EQ(commit(1), nullptr);
    EXPECT_FALSE(edit.flag.getValue());
    EXPECT_EQ(commit(0), nullptr);
    EXPECT_TRUE(edit.flag.getValue());
    EXPECT_TRUE(edit.box.checked);
}

TEST(BooleanEditAdapterTest, ModelChangeBeforeTheCommitResetsTheBox)
{
    CheckBoxEdit edit(false);
    edit.click(true);

    // The flag changes twice and ends at its old value, so comparing values at commit time would
    // not reveal the change. The notification itself has to drop the pending edit, and the commit
    // then leaves the flag false.
    edit.flag.setValue(true);
    edit.flag.setValue(false);
    EXPECT_FALSE(edit.box.checked);
    EXPECT_FALSE(edit.binding.getPending());
    commit(0);
    EXPECT_FALSE(edit.flag.getValue());
}

TEST(BooleanEditAdapterTest, RefusedValuesNeverBecomePending)
{
    CheckBoxEdit edit(false);
    OnlyFalse onlyFalse;
    // The validator is in place before the click, so the refusal happens at the click: the box is
    // put back and nothing waits for a commit.
    edit.flag.setValidator(&onlyFalse);
    edit.click(true);
    EXPECT_FALSE(edit.box.checked);
    EXPECT_FALSE(edit.binding.getPending());
}

TEST(BooleanEditAdapterTest, RefusedCommitNamesTheControlAndKeepsTheUsersValue)
{
    CheckBoxEdit edit(true);
    edit.click(false);

    // The model starts refusing after the edit was taken.
    OnlyTrue onlyTrue;
    edit.flag.setValidator(&onlyTrue);
    // A refusal at commit time differs from one at the click: the box keeps the user's false, so
    // that it can be corrected, while the model keeps true.
    EXPECT_EQ(commit(0), &edit.box);
    EXPECT_TRUE(edit.flag.getValue());
    EXPECT_FALSE(edit.box.checked);
    // Still pending: the next commit is refused and reported again instead of passing silently.
    EXPECT_EQ(commit(0), &edit.box);
    // Without the validator the same pending false goes through, with no new click needed.
    edit.flag.setValidator(nullptr);
    EXPECT_EQ(commit(0), nullptr);
    EXPECT_FALSE(edit.flag.getValue());
    // A sender that does not ask for the failed control.
    edit.flag.setValue(true);
    edit.click(false);
    edit.flag.setValidator(&onlyTrue);
    // The null pointer leaves the binding nowhere to store its control, so it must test the
    // pointer before writing. The refusal itself still holds and the flag stays true.
    CommitEvent event(CommitData{true, 0, nullptr});
    EXPECT_TRUE(edit.flag.getValue());
}

TEST(BooleanEditAdapterTest, CommitFalseReloadsFromTheModel)
{
    CheckBoxEdit edit(false);
    edit.click(true);
    // Here false selects the discarding kind of commit: the box is reloaded from the flag and the
    // user's tick is lost.
    commit(0, false);
    EXPECT_FALSE(edit.box.checked);
    EXPECT_FALSE(edit.binding.getPending());
    EXPECT_FALSE(edit.flag.getValue());
}

TEST(BooleanEditAdapterTest, DetachesFromTheModelAndTheCommitEvent)
{
    TValueModel<bool> flag(false);
    CheckBox box;
    {
        TBooleanEditAdapter<CheckBox, CheckedProperty> binding(box, flag, 0);
    }
    // The publisher is shared by all commit events, so an entry left behind would make the commit
    // at the end call a destroyed binding. The check also relies on no other binding being alive.
    EXPECT_TRUE(CommitEvent::getPublisher().empty());
    flag.setValue(true);
    EXPECT_FALSE(box.checked);
    commit(0);
}

TEST(BooleanModelAdapterTest, WritesTheModelIntoTheProperty)
{
    TValueModel<bool> warning(true);
    Label label;
    // Two bindings share one model and one label, each writing its own property. The label starts
    // with bold false, so the true seen next was written at construction.
    TBooleanModelAdapter<Label, BoldProperty> bold(label, warning);
    TBooleanModelAdapter<Label, VisibleProperty> visible(label, warning);
    EXPECT_TRUE(label.bold);
    EXPECT_TRUE(label.visible);
    warning.setValue(false);
    EXPECT_FALSE(label.bold);
    EXPECT_FALSE(label.visible);
}

TEST(TextModelAdapterTest, CaptionAndHint)
{
    TextModel name("Dive 1");
    TextModel hint("");
    // The label starts with the hint "stale" and showHint true, so the checks below show that even
    // an empty text is written at construction. An empty hint also switches showHint off.
    Label label;
    TTextModelAdapter<Label, CaptionProperty> caption(label, name);
    TTextModelAdapter<Label, HintProperty> tip(label, hint);
    EXPECT_EQ(label.caption, "Dive 1");
    EXPECT_EQ(label.hint, "");
    EXPECT_FALSE(label.showHint);

    hint.setText("CNS 80 %");
    EXPECT_EQ(label.hint, "CNS 80 %");
    EXPECT_TRUE(label.showHint);
    hint.setText("");
    EXPECT_EQ(label.hint, "");
    EXPECT_FALSE(label.showHint);

    name.setText("Dive 2");
    EXPECT_EQ(label.caption, "Dive 2");
}

TEST(ModelValueAdapterTest, ColourBothWays)
{
    TValueModel<int> colour(0x8080FF);
    Label label;
    TModelValueAdapter<Label, FontColorProperty, int> binding(label, colour);
    EXPECT_EQ(label.fontColor, 0x8080FF);
    colour.setValue(0xFFFFFF);
    EXPECT_EQ(label.fontColor, 0xFFFFFF);
    // Setting the field does not notify anyone; the model takes the colour only when the event is
    // handled.
    label.fontColor = 0x00C0C0;
    binding.handleEvent(NO_PARAM);
    EXPECT_EQ(colour.getValue(), 0x00C0C0);
}

TEST(ButtonAdapterTest, RunsTheCommandOncePerEvent)
{
    struct Count : FunctorAbs
    {
        void operator()() override { ++runs; }
        int runs = 0;
    } apply;
    Button table;
    TButtonAdapter<Button> binding(table, apply);
    // A count of 1 after the first event also shows that building the binding did not run the
    // command.
    binding.handleEvent(EventParam(&table));
    EXPECT_EQ(apply.runs, 1);
    binding.handleEvent(EventParam(&table));
    EXPECT_EQ(apply.runs, 2);
}
