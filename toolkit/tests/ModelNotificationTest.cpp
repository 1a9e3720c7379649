// The notification rules differ by model; one table holds them side by side.
#include "toolkit/TNumberPickerModel.h"
#include "toolkit/TPluggableSelectionModel.h"
#include "toolkit/TPluggableValueModel.h"
#include "toolkit/TSelectionModel.h"
#include "toolkit/TValueModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Halvex::ModelToolkit;
using namespace Halvex::SwToolkit;

namespace {

using Log = std::vector<std::string>;
using StringList = TSharedVector<std::string>;

// Logs every event under the name of its source; a source it does not know is logged as "?".
template <class Event>
struct Recorder : IObserver<const Event&>
{
    // Keeps references, so the log and the name table must outlive the recorder; Models declares
    // both ahead of its recorders.
    Recorder(Log& logP, const std::map<const void*, std::string>& namesP) : log(logP), names(namesP) {}
    void notify(const Event& eventP) override
    {
        auto it = names.find(eventP.source);
        std::string entry = it == names.end() ? "?" : it->second;
        // Decided at compile time for each event type: one without itemsChanged drops the branch
        // instead of failing to compile. A set flag shows as a trailing "+".
        if constexpr (requires { eventP.itemsChanged; }) {
            entry += eventP.itemsChanged ? "+" : "";
        }
        log.push_back(entry);
    }
    Log& log;
    const std::map<const void*, std::string>& names;
};

// Refusing a value does not silence the model: setting -3 keeps 5 but still logs an event.
struct RefuseNegative : IFunction1<bool, const int&>
{
    bool operator()(const int& valueP) override { return valueP >= 0; }
};

// Index 2 lies inside the three-item list, so its refusal comes from here and not from the range
// check.
struct RefuseTwo : IFunction1<bool, int>
{
    bool operator()(int indexP) override { return indexP != 2; }
};

// A full set of models with recorders attached. Members are constructed in the order they are
// declared, and later ones use earlier ones: the picker works on picked, the recorders on log and
// names. Member addresses are stored in names and handed to the models, so an instance has to stay
// where it was built.
struct Models
{
    RefuseNegative refuseNegative;
    RefuseTwo refuseTwo;
    TValueModel<int> value{5};
    TValueModel<double> number{1.0};
    TValueModel<StringList> list{makeSharedVector<std::string>({"a", "b"})};
    SelectionModel selection{{"a", "b", "c"}, 1};
    // Has no recorder and no name of its own, so its changes show up only through the pluggable
    // model.
    SelectionModel spare{{"x", "y"}, 1};
    PluggableSelectionModel pluggable;
    TPluggableValueModel<int> pluggableValue;
    TValueModel<int> picked{20};
    // Items run from 10 to 66 in 56 steps of 1, so the value 20 starts at index 10.
    TNumberPickerModel<int> picker{picked, 10, 66, 56};

    Log log;
    // An object and its base subobject can have different addresses, so each key is taken through
    // the interface whose events are recorded; otherwise the lookup could miss and log "?".
    std::map<const void*, std::string> names{
        {static_cast<const IValueModel<int>*>(&value), "value"},
        {static_cast<const IValueModel<double>*>(&number), "number"},
        {static_cast<const IValueModel<StringList>*>(&list), "list"},
        {static_cast<const ISelectionModel*>(&selection), "selection"},
        {static_cast<const ISelectionModel*>(&pluggable), "pluggable"},
        {static_cast<const IValueModel<int>*>(&pluggableValue), "pluggableValue"},
        {static_cast<const IValueModel<int>*>(&picked), "picked"},
        {static_cast<const ISelectionModel*>(&picker), "picker"},
    };
    Recorder<IValueModel<int>::Event> intRecorder{log, names};
    Recorder<IValueModel<double>::Event> doubleRecorder{log, names};
    Recorder<IValueModel<StringList>::Event> listRecorder{log, names};
    Recorder<ISelectionModel::Event> selectionRecorder{log, names};

    // Recorders are attached once all models exist, so nothing published during their construction
    // reaches the log. One recorder serves several models and tells them apart by event source.
    Models()
    {
        value.setValidator(&refuseNegative);
        selection.setValidator(&refuseTwo);
        value.attach(&intRecorder);
        number.attach(&doubleRecorder);
        list.attach(&listRecorder);
        selection.attach(&selectionRecorder);
        pluggable.attach(&selectionRecorder);
        pluggableValue.attach(&intRecorder);
        picked.attach(&intRecorder);
        picker.attach(&selectionRecorder);
    }
};

// Index and count, such as 1/3 for the second of three items and -1/3 for none selected.
std::string selectionState(const ISelection& selectionP)
{
    return std::to_string(selectionP.getSelection()) + "/" + std::to_string(selectionP.getCount());
}

} // namespace

TEST(ModelNotificationTest, WhoNotifiesWhenAndWithWhatResult)
{
    // After act has run, the log must equal events, order included, and the text from probe must
    // equal state.
    struct Case
    {
        const char* what;
        std::function<void(Models&)> act;
        Log events;
        std::function<std::string(Models&)> probe;
        std::string state;
    };
    const auto value = [](Models& m) { return std::to_string(m.value.getValue()); };
    const auto selection = [](Models& m) { return selectionState(m.selection); };
    // Shows value and index together, for example 13@3: the picker starts at 10, so item 3 is 13.
    const auto picker = [](Models& m) {
        return std::to_string(m.picked.getValue()) + "@" + std::to_string(m.picker.getSelection());
    };
    const std::vector<Case> cases = {
        {"value: the held value", [](Models& m) { m.value.setValue(5); }, {}, value, "5"},
        {"value: a different value", [](Models& m) { m.value.setValue(7); }, {"value"}, value, "7"},
        {"value: a refused value still notifies",
         [](Models& m) { m.value.setValue(-3); },
         {"value"},
         value,
         "5"},
        {"double: one bit off is a change",
         [](Models& m) { m.number.setValue(std::nextafter(1.0, 2.0)); },
         {"number"},
         [](Models& m) { return std::string(m.number.getValue() > 1.0 ? "changed" : "kept"); },
         "changed"},
        {"list: equal contents in another vector",
         [](Models& m) {
             // Lists are compared by contents and not by pointer, so this new vector counts as no
             // change.
             m.list.setValue(makeSharedVector<std::string>({"a", "b"}));
         },
         {},
         [](Models& m) { return std::to_string(m.list.getValue()->size()); },
         "2"},
        {"list: other contents",
         [](Models& m) { m.list.setValue(makeSharedVector<std::string>({"a"})); },
         {"list"},
         [](Models& m) { return std::to_string(m.list.getValue()->size()); },
         "1"},
        {"selection: the held index", [](Models& m) { m.selection.setSelection(1); }, {}, selection, "1/3"},
        {"selection: another index",
         [](Models& m) { m.selection.setSelection(0); },
         {"selection"},
         selection,
         "0/3"},
        {"selection: -1 clears",
         [](Models& m) { m.selection.setSelection(-1); },
         {"selection"},
         selection,
         "-1/3"},
        {"selection: -1 when none is selected",
         [](Models& m) {
             m.selection.setSelection(-1);
             // The first call goes from 1 to -1 and notifies; this one finds -1 already held and
             // stays silent.
             m.selection.setSelection(-1);
         },
         {"selection"},
         selection,
         "-1/3"},
        {"selection: index equal to the count",
         [](Models& m) { m.selection.setSelection(3); },
         {},
         selection,
         "1/3"},
        {"selection: -2", [](Models& m) { m.selection.setSelection(-2); }, {}, selection, "1/3"},
        {"selection: refused index is silent",
         [](Models& m) { m.selection.setSelection(2); },
         {},
         selection,
         "1/3"},
        {"selection: setItems unchanged still notifies",
         [](Models& m) {
             // Unlike setSelection, setItems publishes even when neither the items nor the index
             // differ.
             m.selection.setItems({"a", "b", "c"}, 1);
         },
         {"selection+"},
         selection,
         "1/3"},
        {"selection: setItems with the index equal to the new count",
         [](Models& m) {
             // Valid indexes are now 0 and 1, so 2 becomes -1. setSelection handles an index past
             // the end differently: it keeps the old one.
             m.selection.setItems({"x", "y"}, 2);
         },
         {"selection+"},
         selection,
         "-1/2"},
        {"pluggable selection: plugging in, then the inner model moves",
         [](Models& m) {
             // Passing false leaves ownership with Models, where spare is a plain member that must
             // not be deleted.
             m.pluggable.setModel(&m.spare, false);
             m.spare.setSelection(0);
         },
         {"pluggable+", "pluggable"},
         [](Models& m) { return selectionState(m.pluggable); },
         "0/2"},
        {"pluggable selection: unplugging",
         [](Models& m) {
             m.pluggable.setModel(&m.spare, false);
             m.pluggable.setModel(nullptr, false);
             // Once unplugged, spare is no longer followed, so this move adds no third event.
             m.spare.setSelection(0);
         },
         {"pluggable+", "pluggable+"},
         [](Models& m) { return selectionState(m.pluggable); },
         "-1/0"},
        {"pluggable value: plugging nothing still publishes",
         [](Models& m) { m.pluggableValue.setModel(nullptr, false); },
         {"pluggableValue"},
         [](Models& m) { return std::to_string(m.pluggableValue.getValue()); },
         "0"},
        {"pluggable value: the inner model's event comes with the pluggable as source",
         [](Models& m) {
             m.pluggableValue.setModel(&m.value, false);
             // This one change is logged twice, first by way of the pluggable and then for the
             // value model itself; the earlier pluggableValue entry stems from setModel.
             m.value.setValue(9);
         },
         {"pluggableValue", "pluggableValue", "value"},
         [](Models& m) { return std::to_string(m.pluggableValue.getValue()); },
         "9"},
        {"picker: selecting an item sets the value, whose event moves the picker",
         [](Models& m) { m.picker.setSelection(3); },
         {"picked", "picker"},
         picker,
         "13@3"},
        {"picker: selecting the item of the held value",
         [](Models& m) { m.picker.setSelection(10); },
         {},
         picker,
         "20@10"},
        {"picker: index out of range", [](Models& m) { m.picker.setSelection(57); }, {}, picker, "20@10"},
        {"picker: the value set by another path",
         [](Models& m) { m.picked.setValue(33); },
         {"picked", "picker"},
         picker,
         "33@23"},
        {"picker: publishes even when the selection stays",
         [](Models& m) {
             // Both values lie above the maximum of 66 and map to the last index, 56. The first
             // moves the picker there from 10, the second leaves it in place, yet each is followed
             // by a picker event.
             m.picked.setValue(70);
             m.picked.setValue(80);
         },
         {"picked", "picker", "picked", "picker"},
         picker,
         "80@56"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        // New models for each case mean an empty log and untouched start values, so the order of
        // the cases does not matter.
        Models models;
        testCase.act(models);
        EXPECT_EQ(models.log, testCase.events);
        EXPECT_EQ(testCase.probe(models), testCase.state);
    }
}
