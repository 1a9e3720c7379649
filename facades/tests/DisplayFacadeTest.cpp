#include "facades/DisplayFacade.h"
#include "core/simulation/DepthSampleContainer.h"
#include "facades/tests/TrimixDiveFixture.h"
#include "toolkit/ITextModel.h"
#include "toolkit/TSharedVector.h"
#include "trimix/TrimixOxygen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

using namespace Halvex::Diving;
using Halvex::Diving::Testing::TrimixDiveFixture;
using Halvex::ModelToolkit::ITextModel;

namespace {

const int METRIC = 0;
const int IMPERIAL = 1;

std::string text(ITextModel& modelP)
{
    return ITextModel::getString(modelP);
}

class DisplayFacadeTest : public TrimixDiveFixture
{
protected:
    ~DisplayFacadeTest() override { display.reset(); }

    void build() { display = std::make_unique<DisplayFacade>(samples, units); }

    void select(std::uint32_t secondP) { samples.getSelectedSecond().setValue(secondP); }

    // Depth, ceiling and both fields as the display shows them: "value caption" each, "|" between.
    std::string face()
    {
        return text(display->getDepth()) + " " + text(display->getDepthUnit()) + "|" +
               text(display->getCeiling()) + " " + text(display->getCeilingCaption()) + "|" +
               text(display->getLeftValue()) + " " + text(display->getLeftCaption()) + "|" +
               text(display->getRightValue()) + " " + text(display->getRightCaption());
    }

    // Both fields one mode on, as a click on each does.
    void switchModes()
    {
        for (auto* mode : {&display->getLeftMode(), &display->getRightMode()}) {
            mode->setValue((mode->getValue() + 1) % 3);
        }
    }

    std::unique_ptr<DisplayFacade> display;
};

// The dive at the selected second: at the surface, descending, on the bottom in decompression, at a
// stop on the deco gas and after the end. The ceiling reads at least 3.0 of the display's unit, and the
// dive time stays at the dive's length once it is over.
TEST_F(DisplayFacadeTest, TheDiveAtTheSelectedSecondInBothUnitSystems)
{
    planTrimixDive();
    build();
    const struct
    {
        std::uint32_t second;
        const char* metric;
        const char* imperial;
    } cases[] = {
        {0, "0 DEPTH M| |232 BAR|0 DIVE TIME", "0 DEPTH FT| |3365 PSI|0 DIVE TIME"},
        {119, "24 DEPTH M| |228 BAR|1 DIVE TIME", "78 DEPTH FT| |3300 PSI|1 DIVE TIME"},
        {120, "24 DEPTH M| |227 BAR|2 DIVE TIME", "79 DEPTH FT| |3299 PSI|2 DIVE TIME"},
        {400, "40 DEPTH M|3.0 CEILING|204 BAR|6 DIVE TIME", "131 DEPTH FT|3.0 CEILING|2963 PSI|6 DIVE TIME"},
        {500, "40 DEPTH M|3.0 CEILING|196 BAR|8 DIVE TIME", "131 DEPTH FT|4.8 CEILING|2837 PSI|8 DIVE TIME"},
        {900, "40 DEPTH M|4.8 CEILING|161 BAR|15 DIVE TIME",
         "131 DEPTH FT|15.8 CEILING|2333 PSI|15 DIVE TIME"},
        {1800, "15 DEPTH M|6.0 CEILING|218 BAR|30 DIVE TIME",
         "51 DEPTH FT|19.7 CEILING|3159 PSI|30 DIVE TIME"},
        {5000, "0 DEPTH M| |136 BAR|54 DIVE TIME", "0 DEPTH FT| |1979 PSI|54 DIVE TIME"},
    };
    ASSERT_GT(samples.getCeiling(400), 0);
    ASSERT_LT(samples.getCeiling(400), 0.3048);
    ASSERT_EQ(samples.getDiveTime() / 60, 54u);
    for (int system : {METRIC, IMPERIAL}) {
        settings.getUnit().setValue(system);
        for (const auto& c : cases) {
            select(c.second);
            EXPECT_EQ(face(), system == METRIC ? c.metric : c.imperial) << c.second;
        }
    }
}

// A pressure half-way between two whole units reads as the gas plan page reads it: halves away from
// zero, not to the even neighbour.
TEST_F(DisplayFacadeTest, ATankPressureRoundsAsEveryPageRoundsIt)
{
    current()->setMixture(0, PlannerMixture(PlannerMixture::PRIMARY, 21, 0,
                                            Cylinder("", Cylinder::BOTTOM, BOTTOM_SIZE, 200500)));
    edit(20, 600);
    build();
    select(0);
    EXPECT_EQ(text(display->getLeftValue()), "201");
}

TEST_F(DisplayFacadeTest, FieldsCycleThroughTheirModes)
{
    planTrimixDive();
    build();
    select(1800);
    EXPECT_EQ(face(), "15 DEPTH M|6.0 CEILING|218 BAR|30 DIVE TIME");
    switchModes();
    EXPECT_EQ(face(), "15 DEPTH M|6.0 CEILING|50 MIX|1.30 PO2");
    select(900);
    EXPECT_EQ(face(), "40 DEPTH M|4.8 CEILING|21/35 MIX|1.10 PO2");
    settings.getUnit().setValue(IMPERIAL);
    select(1800);
    EXPECT_EQ(face(), "51 DEPTH FT|19.7 CEILING|50 MIX|1.30 PO2");
    switchModes();
    EXPECT_EQ(face(), "51 DEPTH FT|19.7 CEILING|131 MAX|13 OLF%");
    switchModes();
    EXPECT_EQ(face(), "51 DEPTH FT|19.7 CEILING|3159 PSI|30 DIVE TIME");

    // Only the three modes are taken.
    for (int mode : {3, -1}) {
        display->getLeftMode().setValue(mode);
        display->getRightMode().setValue(mode);
        EXPECT_EQ(display->getLeftMode().getValue(), 0) << mode;
        EXPECT_EQ(display->getRightMode().getValue(), 0) << mode;
    }
    EXPECT_EQ(face(), "51 DEPTH FT|19.7 CEILING|3159 PSI|30 DIVE TIME");
}

// A new unit system shows at once, not at the next second or result: no figure stands under the other
// system's caption. The oxygen partial pressure is in bar in both systems.
TEST_F(DisplayFacadeTest, ANewUnitSystemShowsAtOnce)
{
    planTrimixDive();
    build();
    select(1800);
    display->getRightMode().setValue(1);
    const struct
    {
        int system;
        const char* face;
    } cases[] = {
        {IMPERIAL, "51 DEPTH FT|19.7 CEILING|3159 PSI|1.30 PO2"},
        {METRIC, "15 DEPTH M|6.0 CEILING|218 BAR|1.30 PO2"},
    };
    for (const auto& c : cases) {
        settings.getUnit().setValue(c.system);
        EXPECT_EQ(face(), c.face) << c.system;
    }
}

// The oxygen toxicity is the whole percent that the profile table and the events take: the larger of
// OTU and CNS, each with its fraction cut off, never one more where the fraction is a half or above.
TEST_F(DisplayFacadeTest, OxygenToxicityShowsTheWholePercentOfTheTable)
{
    planTrimixDive();
    build();
    display->getRightMode().setValue(2);
    int wouldRoundUp = 0;
    for (std::uint32_t second = 0; second <= samples.getDiveTime(); second += 30) {
        select(second);
        const TrimixOxygen& oxygen = samples.getTrimixData(second).getOxygen();
        const int whole = std::max(static_cast<int>(oxygen.cnsM), static_cast<int>(oxygen.otuM));
        EXPECT_EQ(text(display->getRightValue()), std::to_string(whole)) << second;
        wouldRoundUp += std::lround(std::max(oxygen.cnsM, oxygen.otuM)) > whole ? 1 : 0;
    }
    EXPECT_GT(wouldRoundUp, 0) << "no second of the dive tells the two rules apart";
}

// Whole minutes, and a time to the surface of none (failed, or not yet known) as unknown rather than 0.
TEST_F(DisplayFacadeTest, AscentTimeFollowsTheContainersAscentModelsOnly)
{
    planTrimixDive();
    build();
    EXPECT_EQ(text(display->getAscentTime()), "- -");
    EXPECT_EQ(text(display->getAscentTimeCaption()), "ASC TIME");
    const struct
    {
        std::int32_t seconds;
        bool noDeco;
        const char* time;
        const char* caption;
    } cases[] = {
        {59, true, "0", "NO DEC TIME"}, {60, true, "1", "NO DEC TIME"}, {0, true, "0", "NO DEC TIME"},
        {0, false, "- -", "ASC TIME"},  {125, false, "2", "ASC TIME"},  {6000, true, "100", "NO DEC TIME"},
        {0, false, "- -", "ASC TIME"},
    };
    for (const auto& c : cases) {
        samples.ascentTimeDone(c.seconds, c.noDeco);
        EXPECT_EQ(text(display->getAscentTime()), c.time) << c.seconds << " " << c.noDeco;
        EXPECT_EQ(text(display->getAscentTimeCaption()), c.caption) << c.seconds << " " << c.noDeco;
    }
    display->update(900);
    EXPECT_EQ(text(display->getAscentTime()), "- -");
}

// A plan without levels (all deleted, or a dive just added) has no time to the surface and none without
// decompression: the display shows none, whatever the container's ascent models still hold from the
// plan before, and whatever answer comes meanwhile. Levels entered again show none until the time for
// them comes.
TEST_F(DisplayFacadeTest, AnEmptyPlanShowsNoAscentTime)
{
    planTrimixDive();
    build();
    const struct
    {
        const char* name;
        std::function<void()> empty;
    } ways[] = {
        {"every level deleted",
         [this] {
             samples.getSamples().setValue(Halvex::SwToolkit::makeSharedVector(std::vector<PlanSample>{}));
             settle();
         }},
        {"a dive added",
         [this] {
             serie.insertPlan(static_cast<std::uint32_t>(serie.getPlans().size()), "", 3600);
             settle();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        samples.ascentTimeDone(1320, false);
        ASSERT_EQ(text(display->getAscentTime()), "22");
        way.empty();
        EXPECT_EQ(text(display->getAscentTime()), "- -");
        samples.ascentTimeDone(600, true);
        EXPECT_EQ(text(display->getAscentTime()), "- -");
        EXPECT_EQ(text(display->getAscentTimeCaption()), "NO DEC TIME");

        edit(40, 1500);
        EXPECT_EQ(text(display->getAscentTime()), "- -");
        samples.ascentTimeDone(1320, false);
        EXPECT_EQ(text(display->getAscentTime()), "22");
    }
}

} // namespace
