/*
 * Tests how a view adapter carries control events to toolkit models, facade events to update
 * listeners, and commits to edit bindings, with fake controls as the view. A dispatch test sets a
 * control's state by hand and then calls the static handleEvent, which finds the binding by
 * control address and event kind. The tests declare the facade and the controls before the
 * adapter, so both outlive the bindings that refer to them.
 */
#include "FakeControls.h"

#include "toolkit/CommitEvent.h"
#include "toolkit/TBooleanEditAdapter.h"
#include "toolkit/TButtonAdapter.h"
#include "toolkit/TModelFacadeBase.h"
#include "toolkit/TSelectionModel.h"
#include "toolkit/TSelectionModelAdapter.h"
#include "toolkit/TValueModel.h"
#include "toolkit/ViewAdapterBase.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Halvex::Adapters;
using namespace Halvex::ModelToolkit;
using Halvex::SwToolkit::FunctorAbs;
using namespace FakeControls;

namespace {

struct CountRuns : FunctorAbs
{
    void operator()() override { ++runs; }
    int runs = 0;
};

// A facade with one choice, one flag and one command, as the configuration facade has many.
struct Facade : ModelFacadeBase
{
    void fire() { publish(Event{1, 2}); }

    SelectionModel mode{{"Metric", "Imperial"}, 0};
    TValueModel<bool> flag{false};
    CountRuns apply;
};

struct Controls
{
    ListControl combo;
    CheckBox check;
    Button ok;
};

// The adapter a frame would own: its bindings are members, registered under {control, kind}.
class Adapter : public ViewAdapterBase
{
public:
    Adapter(Controls& controlsP, Facade& facadeP)
        : ViewAdapterBase(facadeP), m_mode(controlsP.combo, facadeP.mode),
          m_flag(controlsP.check, facadeP.flag, 0), m_ok(controlsP.ok, facadeP.apply)
    {
        // The member bindings are already built when the body runs, so each key gets a finished
        // one. The button binding sits under the check box with COMMAND, which gives that control
        // two entries and leaves controls.ok with none; the tests of dispatch and of unregistered
        // events count on both.
        registerHandler(&controlsP.combo, EventHandlerMap::EDIT, m_mode);
        registerHandler(&controlsP.check, EventHandlerMap::EDIT, m_flag);
        registerHandler(&controlsP.check, EventHandlerMap::COMMAND, m_ok);
    }

private:
    TSelectionModelAdapter<ListControl, SelectionProperty> m_mode;
    TBooleanEditAdapter<CheckBox, CheckedProperty> m_flag;
    TButtonAdapter<Button> m_ok;
};

// Writes its id to a shared log, so the log shows the order of updates as well as their number.
// The log is held by reference and must outlive it.
struct CountUpdates : IUpdate
{
    explicit CountUpdates(std::vector<int>& logP, int idP) : log(logP), id(idP) {}
    void update() override { log.push_back(id); }
    std::vector<int>& log;
    int id;
};

} // namespace

TEST(ViewAdapterTest, EventBeforeTheAdapterExistsDoesNothing)
{
    Controls controls;
    ViewAdapterBase::handleEvent(nullptr, &controls.combo, EventHandlerMap::EDIT);
    SUCCEED();
}

TEST(ViewAdapterTest, DispatchReachesTheBindingOfControlAndKind)
{
    Facade facade;
    Controls controls;
    Adapter adapter(controls, facade);

    controls.combo.index = 1;
    ViewAdapterBase::handleEvent(&adapter, &controls.combo, EventHandlerMap::EDIT);
    EXPECT_EQ(facade.mode.getSelection(), 1);

    // The same control, two kinds, two bindings.
    controls.check.checked = true;
    ViewAdapterBase::handleEvent(&adapter, &controls.check, EventHandlerMap::EDIT);
    EXPECT_EQ(facade.apply.runs, 0);
    ViewAdapterBase::handleEvent(&adapter, &controls.check, EventHandlerMap::COMMAND);
    EXPECT_EQ(facade.apply.runs, 1);
    // The edit event did not write the model: the flag stays false until a commit, as the commit
    // test below shows.
    EXPECT_FALSE(facade.flag.getValue());
}

TEST(ViewAdapterTest, UnregisteredEventLeavesOneNullEntry)
{
    Facade facade;
    Controls controls;
    Adapter adapter(controls, facade);
    const auto before = adapter.getHandlerMap().size();
    // Two rounds with the same key: the first leaves an entry without a handler and the second
    // finds it, so the map grows by one and not by two.
    for (int i = 0; i < 2; ++i) {
        ViewAdapterBase::handleEvent(&adapter, &controls.ok, EventHandlerMap::COMMAND);
    }
    EXPECT_EQ(adapter.getHandlerMap().size(), before + 1);
    const auto it = adapter.getHandlerMap().find({&controls.ok, EventHandlerMap::COMMAND});
    ASSERT_NE(it, adapter.getHandlerMap().end());
    EXPECT_EQ(it->second, nullptr);
    EXPECT_EQ(facade.apply.runs, 0);
}

TEST(ViewAdapterTest, KeysKeepTheWholeControlAddress)
{
    if (sizeof(void*) < 8) {
        GTEST_SKIP() << "needs 64-bit addresses";
    }
    // Two controls whose addresses share their low 32 bits.
    const auto low = static_cast<std::uintptr_t>(0x1000);
    // first is 0x100001000 and second 0x200001000. Keys cut to 32 bits would see 0x1000 for both,
    // and the map would end with two entries in place of three. The addresses are only compared,
    // never dereferenced.
    const void* first = reinterpret_cast<const void*>(low | (std::uintptr_t{1} << 32));
    const void* second = reinterpret_cast<const void*>(low | (std::uintptr_t{2} << 32));
    EventHandlerMap map;
    map[{first, EventHandlerMap::EDIT}] = nullptr;
    map[{second, EventHandlerMap::EDIT}] = nullptr;
    map[{first, EventHandlerMap::COMMAND}] = nullptr;
    EXPECT_EQ(map.size(), 3u);
    // The address decides before the kind: a lower address with kind 4 sorts ahead of a higher one
    // with kind 1.
    EXPECT_TRUE((EventHandlerMap::Key{first, 4} < EventHandlerMap::Key{second, 1}));
    EXPECT_TRUE((EventHandlerMap::Key{first, 1} < EventHandlerMap::Key{first, 4}));
}

TEST(ViewAdapterTest, FacadeEventsUpdateUntilTheAdapterGoes)
{
    Facade facade;
    Controls controls;
    std::vector<int> log;
    // Declared outside the block, so both are still alive if the second fire were to reach them.
    CountUpdates a(log, 1), b(log, 2);
    {
        Adapter adapter(controls, facade);
        adapter.getUpdateContainer().add(a);
        adapter.getUpdateContainer().add(b);
        facade.fire();
        EXPECT_EQ(log, (std::vector<int>{1, 2}));
    }
    facade.fire();
    EXPECT_EQ(log.size(), 2u);
    // The bindings went with the adapter: the models reach no dead control.
    facade.mode.setSelection(1);
    facade.flag.setValue(true);
    EXPECT_EQ(controls.combo.index, 0);
    EXPECT_FALSE(controls.check.checked);
}

TEST(ViewAdapterTest, CommitReachesTheEditBindingsOfEveryOpenAdapter)
{
    Facade dialogFacade, pageFacade;
    Controls dialog, page;
    Adapter dialogAdapter(dialog, dialogFacade);
    Adapter pageAdapter(page, pageFacade);
    dialog.check.checked = true;
    ViewAdapterBase::handleEvent(&dialogAdapter, &dialog.check, EventHandlerMap::EDIT);
    page.check.checked = true;
    ViewAdapterBase::handleEvent(&pageAdapter, &page.check, EventHandlerMap::EDIT);

    const void* failed = nullptr;
    // Building the event is enough: nothing else is called between it and the checks, yet both
    // flags have changed.
    CommitEvent event(CommitData{true, 0, &failed});
    EXPECT_TRUE(dialogFacade.flag.getValue());
    EXPECT_TRUE(pageFacade.flag.getValue());
    EXPECT_EQ(failed, nullptr);
}

TEST(EventParamTest, CarriesOnlyTheSender)
{
    int control = 0;
    const EventParam param(&control);
    const void* sender = nullptr;
    EXPECT_TRUE(param.get(sender));
    EXPECT_EQ(sender, &control);
    int i = 7;
    double d = 7.0;
    // A failed get must leave its argument alone, hence the 7 set beforehand.
    EXPECT_FALSE(param.get(i));
    EXPECT_FALSE(param.get(d));
    EXPECT_EQ(i, 7);
}
