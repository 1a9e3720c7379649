/*
 * Checks the texts and colours that the properties facade publishes against the settings, the
 * current plan and the simulation results behind them. The fixture owns the settings, the plan
 * series, the unit manager and the sample container, and a test calls build() at the moment the
 * facade is to start listening. Changes are then made on those objects, and the facade's models
 * are read again with no further call on the facade. Simulations run on a worker, so a test that
 * needs a result calls complete() to run the posted completion on its own thread.
 */
#include "facades/PropertiesFacade.h"
#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/plan/UpdateDivePlan.h"
#include "core/settings/DiveUnitManager.h"
#include "core/settings/FathomixSettings.h"
#include "core/simulation/DepthSampleContainer.h"
#include "testsupport/CommaLocale.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/TempDir.h"
#include "toolkit/ITextModel.h"
#include "toolkit/TSharedVector.h"
#include "toolkit/TValueModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using Halvex::ModelToolkit::ITextModel;
using Halvex::ModelToolkit::TValueModel;
using Halvex::TestSupport::CommaLocale;
using Halvex::TestSupport::FakeMainThread;
using Halvex::TestSupport::TempDir;

namespace {

// The one configuration colour that the reserve colours are expected to pass on; the other values
// tried give 0.
const int LIGHT_RED = 0x8080FF;
const int WHITE = 0xFFFFFF;

std::string text(ITextModel& modelP)
{
    return ITextModel::getString(modelP);
}

// Counts the notifications of one text model while it lives.
class TextCount : public ITextModel::Observer
{
public:
    // The model keeps this object's address until the destructor detaches it, hence no copies; the
    // model has to outlive the counter.
    explicit TextCount(ITextModel& modelP) : m_model(modelP) { m_model.attach(this); }
    ~TextCount() { m_model.detach(this); }
    TextCount(const TextCount&) = delete;
    TextCount& operator=(const TextCount&) = delete;

    void notify(const ITextModel::Event&) override { ++count; }

    int count = 0;

private:
    ITextModel& m_model;
};

// Default settings (no file), a plan series without a default-gas file, the unit manager and the
// container as the root builds them, and two colour models standing in for the configuration's
// applied reserve colours. The test runs the posted simulation completions as the main thread would.
class PropertiesFacadeTest : public ::testing::Test
{
protected:
    // Left to each test and not done in SetUp, so that a plan, setting or colour changed before
    // the call is what the facade finds when built. A second call builds the new facade before the
    // old one is destroyed.
    void build()
    {
        facade = std::make_unique<PropertiesFacade>(settings, units, serie, samples, bottom, deco);
    }

    std::shared_ptr<DivePlan> current() const { return serie.getCurrentPlan(); }
    // Gives the address of an element of the plan's mixtures, as PlanSample takes its gas by
    // pointer. The index is not checked.
    const PlannerMixture* gas(const std::shared_ptr<DivePlan>& planP, std::size_t indexP = 0) const
    {
        return &planP->getMixtures()[indexP];
    }

    // An edit of the depth plan: the container simulates it on its worker.
    void edit(const std::vector<PlanSample>& samplesP)
    {
        // Returns before the run is done: maximum depth and dive time keep their old texts until
        // complete() has run.
        samples.getSamples().setValue(Halvex::SwToolkit::makeSharedVector(samplesP));
    }

    // Runs the completion the simulation worker posts, as the main thread would.
    void complete()
    {
        // A failed ASSERT leaves only this function, so the pending work is then not run and the
        // calling test goes on.
        ASSERT_TRUE(mainThread.waitForPosted(1));
        mainThread.runPending();
    }

    // Members are built in this order and destroyed in reverse. The settings need the folder,
    // units and samples need the settings, samples also need the series, and the facade comes last
    // so that it goes before everything it was built from.
    FakeMainThread mainThread;
    TempDir folder;
    FathomixSettings settings{folder.file("FathomixSettings.xml")};
    DivePlanSerie serie{""};
    DiveUnitManager units{settings};
    DepthSampleContainer samples{settings, serie};
    TValueModel<int> bottom{WHITE};
    TValueModel<int> deco{WHITE};
    std::unique_ptr<PropertiesFacade> facade;
};

TEST(PropertiesFacadeDiveTime, HoursMinutesAndSecondsOfAtLeastTwoDigits)
{
    // Hours neither wrap at 24 nor stop at two digits. 3725 s is 1 h, 2 min and 5 s; the largest
    // 32-bit value is 1193046 h with 1695 s left, which is 28 min and 15 s.
    const struct
    {
        unsigned int seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},
        {59, "00:00:59"},
        {60, "00:01:00"},
        {3725, "01:02:05"},
        {359999, "99:59:59"},
        {360000, "100:00:00"},
        {4294967295u, "1193046:28:15"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PropertiesFacade::formatDiveTime(c.seconds), c.text) << c.seconds;
    }
}

// Each text sits on its own setting and unit; switching the unit system re-formats them all without a
// call on the facade.
TEST_F(PropertiesFacadeTest, SettingTextsInBothUnitSystems)
{
    build();
    struct Case
    {
        const char* name;
        // A reference to the facade's own model, so that later reads of the row show what the same
        // model has become, without asking the facade again.
        ITextModel& model;
        const char* metric;
        const char* imperial;
    };
    // The defaults are converted and then rounded: 25 l is 0.883 cu ft, 25 m is 82.02 ft and 12
    // m/min is 39.37 ft/min. Rows without a length or volume read the same in both systems.
    const Case cases[] = {
        {"max depth", facade->getMaxDepth(), "0 m", "0 ft"},
        {"personal mode", facade->getPersonalMode(), "P0", "P0"},
        {"altitude mode", facade->getAltitudeMode(), "A0", "A0"},
        {"bottom SAC", facade->getBottomSac(), "25 l/min", "0.88 cu ft/min"},
        {"deco SAC", facade->getDecoSac(), "25 l/min", "0.88 cu ft/min"},
        {"max ppO2 bottom", facade->getMaxPpo2Bottom(), "1.4", "1.4"},
        {"max ppO2 deco", facade->getMaxPpo2Deco(), "1.6", "1.6"},
        {"reserve bottom", facade->getGasReserveBottom(), "33 %", "33 %"},
        {"reserve deco", facade->getGasReserveDeco(), "25 %", "25 %"},
        {"max END", facade->getMaxEnd(), "25 m", "82 ft"},
        {"gas switch stop", facade->getGasSwitchStop(), "1 min", "1 min"},
        {"descent rate", facade->getDescentRate(), "12 m/min", "39 ft/min"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(c.model), c.metric) << c.name;
    }

    TextCount sacNotes(facade->getBottomSac());
    TextCount endNotes(facade->getMaxEnd());
    // Unit 1 is the imperial system, 0 the metric one.
    settings.getUnit().setValue(1);
    // A missing notification fails; how many there are is left open.
    EXPECT_GE(sacNotes.count, 1);
    EXPECT_GE(endNotes.count, 1);
    for (const Case& c : cases) {
        EXPECT_EQ(text(c.model), c.imperial) << c.name;
    }

    settings.getUnit().setValue(0);
    for (const Case& c : cases) {
        EXPECT_EQ(text(c.model), c.metric) << c.name;
    }
}

// Catches a text wired to the wrong setting: each change shows in its own text only.
TEST_F(PropertiesFacadeTest, EachSettingChangeShowsInItsOwnText)
{
    build();
    struct Case
    {
        const char* name;
        // Run when the loop reaches its row, not when the table is built, so the rows after it
        // still show their defaults.
        std::function<void()> change;
        ITextModel& model;
        const char* text;
    };
    // The settings hold SI units, the texts do not: 0.02 / 60 m³/s is 20 l/min, 120 s is 2 min,
    // 0.3 m/s is 18 m/min, and 30.4 m is rounded to 30. The modes are set by list position, not by
    // the number shown: position 4 of the personal modes reads P2.
    const Case cases[] = {
        {"personal mode", [&] { settings.getPersonalMode().setSelection(4); }, facade->getPersonalMode(),
         "P2"},
        {"altitude mode", [&] { settings.getAltitudeMode().setSelection(2); }, facade->getAltitudeMode(),
         "A2"},
        {"bottom SAC", [&] { settings.getBottomSAC().setValue(0.02 / 60); }, facade->getBottomSac(),
         "20 l/min"},
        {"deco SAC", [&] { settings.getDecoSAC().setValue(0.018 / 60); }, facade->getDecoSac(), "18 l/min"},
        {"max ppO2 bottom", [&] { settings.getMaxPPO2Bottom().setValue(1.2); }, facade->getMaxPpo2Bottom(),
         "1.2"},
        {"max ppO2 deco", [&] { settings.getMaxPPO2Deco().setValue(1.5); }, facade->getMaxPpo2Deco(), "1.5"},
        {"reserve bottom", [&] { settings.getGasReserveBottom().setValue(40); },
         facade->getGasReserveBottom(), "40 %"},
        {"reserve deco", [&] { settings.getGasReserveDeco().setValue(12); }, facade->getGasReserveDeco(),
         "12 %"},
        {"max END", [&] { settings.getMaxEND().setValue(30.4); }, facade->getMaxEnd(), "30 m"},
        {"gas switch stop", [&] { settings.getGasSwitchStop().setValue(120); }, facade->getGasSwitchStop(),
         "2 min"},
        {"descent rate", [&] { settings.getDescentRate().setValue(0.3); }, facade->getDescentRate(),
         "18 m/min"},
    };
    for (const Case& c : cases) {
        // Taken anew for each row, because the changes of the rows before it stay in force.
        std::vector<std::string> before;
        for (const Case& other : cases) {
            before.push_back(text(other.model));
        }
        c.change();
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            // c refers into the array, so comparing addresses finds the changed row itself.
            if (&cases[i] == &c) {
                EXPECT_EQ(text(c.model), c.text) << c.name;
            } else {
                EXPECT_EQ(text(cases[i].model), before[i]) << cases[i].name << " after " << c.name;
            }
        }
    }
}

TEST_F(PropertiesFacadeTest, NumbersUseTheUsersDecimalSeparator)
{
    build();
    // The locale changes after build(), so the text has to be formatted with the separator in
    // force when it is read, not with the one from construction.
    const CommaLocale comma(false);
    EXPECT_EQ(text(facade->getMaxPpo2Bottom()), "1,4");
    settings.getUnit().setValue(1);
    EXPECT_EQ(text(facade->getBottomSac()), "0,88 cu ft/min");
}

TEST_F(PropertiesFacadeTest, ReserveColoursFlagOnlyTheConfigurationsWarningColour)
{
    // LIGHT_RED - 1 gives 0, so the colour must match exactly; a range of similar reds would not
    // do.
    const struct
    {
        int configuration;
        int font;
    } cases[] = {{LIGHT_RED, LIGHT_RED}, {WHITE, 0}, {0, 0}, {LIGHT_RED - 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configuration);
        bottom.setValue(c.configuration);
        // With only the bottom model set to the tested colour, a facade that read one model for
        // both would show it at deco as well.
        deco.setValue(WHITE);
        build();
        EXPECT_EQ(facade->getGasReserveBottomColor().getValue(), c.font);
        EXPECT_EQ(facade->getGasReserveDecoColor().getValue(), 0);

        // And when the configuration's OK changes them later, each colour follows its own model.
        bottom.setValue(WHITE);
        EXPECT_EQ(facade->getGasReserveBottomColor().getValue(), 0);
        deco.setValue(c.configuration);
        EXPECT_EQ(facade->getGasReserveDecoColor().getValue(), c.font);
        EXPECT_EQ(facade->getGasReserveBottomColor().getValue(), 0);
        bottom.setValue(c.configuration);
        EXPECT_EQ(facade->getGasReserveBottomColor().getValue(), c.font);
        // Gone before the next round prepares the two models, so that the next facade is tested on
        // what it reads when built.
        facade.reset();
    }
}

// Rounded once, in the unit shown: a level entered as 163 ft is 49.68 m, which whole metres would make
// 50 m and so 164 ft.
TEST_F(PropertiesFacadeTest, MaxDepthIsTheCurrentPlansDeepestSampleInWholeUnitsShown)
{
    build();
    // 44.5 m becomes 45 m and is 145.997 ft, shown as 146; 44.49 m becomes 44 m but is 145.96 ft
    // and still shows 146. 119.5 m is 392.06 ft, whereas the rounded 120 m would give 394.
    const struct
    {
        double depth;
        const char* metric;
        const char* imperial;
    } cases[] = {
        {44.5, "45 m", "146 ft"},   {44.49, "44 m", "146 ft"},        {0.4, "0 m", "1 ft"},
        {119.5, "120 m", "392 ft"}, {163 * 0.3048, "50 m", "163 ft"}, {394 * 0.3048, "120 m", "394 ft"},
    };
    for (const auto& c : cases) {
        // The round before left the unit at 1.
        settings.getUnit().setValue(0);
        // The deepest sample is the second of three, so taking the first would give half the depth
        // and taking the last 0.
        current()->setSamples({PlanSample(600, c.depth / 2, gas(current())),
                               PlanSample(1200, c.depth, nullptr), PlanSample(1300, 0, nullptr)});
        EXPECT_EQ(text(facade->getMaxDepth()), c.metric) << c.depth;
        settings.getUnit().setValue(1);
        EXPECT_EQ(text(facade->getMaxDepth()), c.imperial) << c.depth;
    }
}

TEST_F(PropertiesFacadeTest, MaxDepthFollowsOnlySampleChangesOfTheCurrentPlan)
{
    const std::shared_ptr<DivePlan> first = current();
    const std::shared_ptr<DivePlan> second = serie.insertPlan(1, "", 3600);
    // insertPlan() makes the new plan the current one, so the first has to be set back.
    serie.setCurrentPlan(first);
    // The runs of the empty dives would store their empty samples again.
    while (samples.isSimulating()) {
        complete();
    }
    build();
    EXPECT_EQ(text(facade->getMaxDepth()), "0 m");

    {
        // Samples changed behind the facade's back: only a change that concerns depths reads them again.
        UpdateDivePlan silent(*first);
        first->setSamples({PlanSample(1200, 30, gas(first))});
    }
    // The guard has gone by now, but a rename concerns no depth: the 30 m already stored in the
    // plan must still not show.
    first->setName("Renamed");
    EXPECT_EQ(text(facade->getMaxDepth()), "0 m");
    // An edit reaches the plan when its run completes.
    edit({PlanSample(1200, 31, gas(first))});
    EXPECT_EQ(text(facade->getMaxDepth()), "0 m");
    // More than one run may be due, so completions are run until the container is idle.
    while (samples.isSimulating()) {
        complete();
    }
    EXPECT_EQ(text(facade->getMaxDepth()), "31 m");

    // Deeper than the 31 m shown, so a facade that listened to any plan would give itself away.
    second->setSamples({PlanSample(1200, 40, gas(second))});
    EXPECT_EQ(text(facade->getMaxDepth()), "31 m");
    second->setProfileSamples({ProfileSample(0, 0), ProfileSample(600, 50), ProfileSample(1200, 0)});
    EXPECT_EQ(text(facade->getMaxDepth()), "31 m");

    serie.setCurrentPlan(second);
    // Switching plans reads the depth again, and the second plan gives the 50 m of its profile,
    // not the 40 m of its samples.
    EXPECT_EQ(text(facade->getMaxDepth()), "50 m");
    serie.setCurrentPlan(first);
    EXPECT_EQ(text(facade->getMaxDepth()), "31 m");
}

TEST_F(PropertiesFacadeTest, DiveTimeIsSetAgainWhenASimulationCompletes)
{
    build();
    EXPECT_EQ(text(facade->getDiveTime()), "00:00:00");
    TextCount notes(facade->getDiveTime());

    edit({PlanSample(1200, 30, gas(current()))});
    EXPECT_EQ(notes.count, 0);
    EXPECT_EQ(text(facade->getDiveTime()), "00:00:00");

    complete();
    EXPECT_EQ(notes.count, 1);
    // The exact time is for the simulation to decide, so the test fixes only a lower bound, 1200 +
    // 180 + 180 = 1560 s, and compares the text with the container's own value.
    const unsigned int diveTime = samples.getDiveTime();
    // 20 minutes at 30 m on air and at least the ascent at 10 m/min and the 3 minutes at 3 m.
    EXPECT_GE(diveTime, 1200u + 180 + 180);
    EXPECT_EQ(text(facade->getDiveTime()), PropertiesFacade::formatDiveTime(diveTime));
    EXPECT_EQ(text(facade->getMaxDepth()), "30 m");
}

TEST_F(PropertiesFacadeTest, AnImportedProfileGivesTheDiveTimeOfItsLastSample)
{
    build();
    edit({PlanSample(1200, 30, gas(current()))});
    complete();
    // Keeps the test meaningful: if the simulated dive already took 2400 s, the text below would
    // not show where its time came from.
    ASSERT_NE(samples.getDiveTime(), 2400u);

    current()->setProfileSamples(
        {ProfileSample(0, 0), ProfileSample(60, 12.5), ProfileSample(1800, 18.5), ProfileSample(2400, 0)});
    // The planned samples went to 30 m, yet the profile's deepest sample counts: 18.5 m, rounded
    // to 19. This needs no completed run, unlike the dive time.
    EXPECT_EQ(text(facade->getMaxDepth()), "19 m");
    // Setting a profile posts a completion too, and that is when the dive time is set.
    complete();
    // The container keeps a time of its own; the text comes from the profile's last sample, 2400 s
    // or 40 minutes.
    EXPECT_NE(samples.getDiveTime(), 2400u);
    EXPECT_EQ(text(facade->getDiveTime()), "00:40:00");
}

} // namespace
