/*
 * Drives the chart's editing logic with plain numbers in place of mouse events, then checks the
 * free functions for hits, tips, pictures and gas runs. The editor works in sequence: a press
 * records the button and point, drag steps may follow, and the release turns them into an outcome
 * that writes points, opens the menu or does nothing. After a right click the editor remembers the
 * point, and the menu calls act on it later. The plan goes in as an argument and comes back as a
 * new list, so outcomes don't build on one another unless a test passes the result on.
 */
#include "ui/chart/ChartEditor.h"
#include "ui/chart/ChartHitTest.h"
#include "ui/chart/MixtureRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Halvex::Diving;
using Button = ChartEditor::Button;
using Outcome = ChartEditor::Outcome;
using Points = ChartEditor::Points;

namespace {

// Axis ends in the units of the points, seconds and centimetres: 3000 is 50 min and 5000 is 50 m.
const double TIME_MAX = 3000;
const double DEPTH_MAX = 5000;

// Mix 1 and Mix 3 are primary; Mix 2 is not in the menu.
const ChartEditor::Names NAMES{"Mix 1 - 21%/35%", "", "Mix 3 - 50%", "", "", "", "", ""};

// Descent to 40 m by 2 min on Mix 1, the bottom until 25 min, 21 m at 30 min switching to Mix 3.
const Points PLAN{{120, 4000, 0}, {1500, 4000, -1}, {1800, 2100, 2}};

class ChartEditorTest : public ::testing::Test
{
protected:
    // Gives press and release the same point index, -1 for an empty spot.
    Outcome click(Button buttonP, ChartPoint atP, int pointP)
    {
        editor.press(buttonP, pointP);
        return editor.release(buttonP, atP, pointP, TIME_MAX, DEPTH_MAX, PLAN, NAMES);
    }

    // The release gets -1 as its point, so the outcome has to come from the index recorded by the
    // press. Needs at least one step, because the last one is also the place of release.
    Outcome drag(int pointP, std::vector<ChartPoint> stepsP)
    {
        editor.press(Button::LEFT, pointP);
        EXPECT_TRUE(editor.isDragging());
        for (ChartPoint step : stepsP) {
            editor.dragStep(step);
        }
        return editor.release(Button::LEFT, stepsP.back(), -1, TIME_MAX, DEPTH_MAX, PLAN, NAMES);
    }

    ChartEditor editor;
};

// A dragged point takes its place among the others by time and carries its gas along.
TEST_F(ChartEditorTest, ADraggedPointIsWrittenSortedWithItsGas)
{
    // Fractions are cut off, not rounded: 1900.7, 3000.9 is written as 1900, 3000. Negative values
    // become 0. At an equal time both points stay, here with the dragged one in front.
    const struct
    {
        const char* name;
        int point;
        ChartPoint to;
        Points points;
    } cases[] = {
        {"past the next one", 1, {1900.7, 3000.9}, {{120, 4000, 0}, {1800, 2100, 2}, {1900, 3000, -1}}},
        {"before the first", 2, {60, 900}, {{60, 900, 2}, {120, 4000, 0}, {1500, 4000, -1}}},
        {"above the surface and before the start",
         0,
         {-30, -250},
         {{0, 0, 0}, {1500, 4000, -1}, {1800, 2100, 2}}},
        {"onto another point's time", 2, {1500, 3000}, {{120, 4000, 0}, {1500, 3000, 2}, {1500, 4000, -1}}},
    };
    for (const auto& c : cases) {
        // The detour over 1000, 1000 must leave no trace in the written points.
        const Outcome outcome = drag(c.point, {{1000, 1000}, c.to});
        EXPECT_EQ(outcome.kind, Outcome::WRITE) << c.name;
        EXPECT_TRUE(outcome.clearStale) << c.name;
        EXPECT_EQ(outcome.points, c.points) << c.name;
    }
    // A step also returns the position held at 0, which keeps a point being dragged from being
    // drawn outside the axes.
    EXPECT_EQ(editor.dragStep({-5, -7}), (ChartPoint{0, 0}));
}

TEST_F(ChartEditorTest, ALeftClickOnAnEmptySpotWithinTheAxesAddsARunningPoint)
{
    // The new point gets gas -1, meaning it goes on with the gas of the point before it, here Mix
    // 1 from 120 s.
    const Outcome added = click(Button::LEFT, {720.4, 3000.6}, -1);
    EXPECT_EQ(added.kind, Outcome::WRITE);
    EXPECT_TRUE(added.clearStale);
    EXPECT_EQ(added.points, (Points{{120, 4000, 0}, {720, 3000, -1}, {1500, 4000, -1}, {1800, 2100, 2}}));

    const struct
    {
        const char* name;
        Button button;
        ChartPoint at;
    } nothing[] = {
        {"beyond the time axis", Button::LEFT, {TIME_MAX + 1, 1000}},
        {"below the depth axis", Button::LEFT, {600, DEPTH_MAX + 1}},
        {"left of the start", Button::LEFT, {-1, 1000}},
        {"above the surface", Button::LEFT, {600, -1}},
        {"right button", Button::RIGHT, {600, 1000}},
        {"middle button", Button::OTHER, {600, 1000}},
    };
    for (const auto& c : nothing) {
        EXPECT_EQ(click(c.button, c.at, -1).kind, Outcome::NOTHING) << c.name;
    }
    // Both axis ends still count as inside; the cases above fail just one unit further.
    EXPECT_EQ(click(Button::LEFT, {TIME_MAX, DEPTH_MAX}, -1).kind, Outcome::WRITE);
}

TEST_F(ChartEditorTest, OnlyAReleaseAfterAPressDoesSomething)
{
    EXPECT_EQ(editor.release(Button::LEFT, {600, 1000}, -1, TIME_MAX, DEPTH_MAX, PLAN, NAMES).kind,
              Outcome::NOTHING);
    EXPECT_EQ(click(Button::LEFT, {600, 1000}, -1).kind, Outcome::WRITE);
    // The release before this one used up the press, so a second release finds none.
    EXPECT_EQ(editor.release(Button::LEFT, {600, 1000}, -1, TIME_MAX, DEPTH_MAX, PLAN, NAMES).kind,
              Outcome::NOTHING);
    // A left click on a point without moving it changes nothing.
    EXPECT_EQ(click(Button::LEFT, {120, 4000}, 0).kind, Outcome::NOTHING);
    // The right button never drags.
    editor.press(Button::RIGHT, 0);
    EXPECT_FALSE(editor.isDragging());
}

// The menu of a point checks the entry of the gas breathed there; a gas without an entry checks none.
TEST_F(ChartEditorTest, ARightClickOnAPointOpensItsMenu)
{
    // The list maps a menu entry to a gas index: entry 1 stands for gas 2.
    EXPECT_EQ(ChartEditor::menuMixtures(NAMES), (std::vector<int>{0, 2}));
    const struct
    {
        const char* name;
        Points points;
        int point;
        // Position of the entry in the menu, not the gas index: gas 2 is checked as entry 1. A
        // running point is first traced back to the gas before it, so point 1 of the plan checks
        // entry 0.
        int checked;
    } cases[] = {
        {"first gas", PLAN, 0, 0},
        {"running point", PLAN, 1, 0},
        {"Mix 3", PLAN, 2, 1},
        {"a gas not in the menu", {{120, 4000, 1}}, 0, -1},
        {"a gas beyond the eight", {{120, 4000, 12}}, 0, -1},
    };
    for (const auto& c : cases) {
        editor.press(Button::RIGHT, c.point);
        const Outcome menu =
            editor.release(Button::RIGHT, {0, 0}, c.point, TIME_MAX, DEPTH_MAX, c.points, NAMES);
        EXPECT_EQ(menu.kind, Outcome::MENU) << c.name;
        EXPECT_EQ(menu.checkedEntry, c.checked) << c.name;
    }
}

TEST_F(ChartEditorTest, MenuEntriesSetTheGasOrDeleteThePoint)
{
    // Stops the test on failure, since the calls below rely on the point this click remembers.
    ASSERT_EQ(click(Button::RIGHT, {1500, 4000}, 1).kind, Outcome::MENU);

    const Outcome mix3 = editor.chooseMixture(1, PLAN, NAMES);
    EXPECT_EQ(mix3.kind, Outcome::WRITE);
    // A change of gas leaves the ascent and marks standing, unlike moving, adding or deleting a
    // point.
    EXPECT_FALSE(mix3.clearStale);
    EXPECT_EQ(mix3.points, (Points{{120, 4000, 0}, {1500, 4000, 2}, {1800, 2100, 2}}));
    // With two entries, 2 is the first index past the end.
    EXPECT_EQ(editor.chooseMixture(2, PLAN, NAMES).kind, Outcome::NOTHING);
    EXPECT_EQ(editor.chooseMixture(-1, PLAN, NAMES).kind, Outcome::NOTHING);

    // Choosing a gas did not forget the point, so the same menu target, index 1, is removed here.
    const Outcome deleted = editor.deletePoint(PLAN);
    EXPECT_EQ(deleted.kind, Outcome::WRITE);
    EXPECT_TRUE(deleted.clearStale);
    EXPECT_EQ(deleted.points, (Points{{120, 4000, 0}, {1800, 2100, 2}}));

    // The points got fewer meanwhile: the entry does nothing.
    const Points shorter{{120, 4000, 0}};
    // The remembered index 1 lies past the end of a list of one.
    EXPECT_EQ(editor.chooseMixture(0, shorter, NAMES).kind, Outcome::NOTHING);
    EXPECT_EQ(editor.deletePoint(shorter).kind, Outcome::NOTHING);

    // The only point may go.
    ASSERT_EQ(click(Button::RIGHT, {120, 4000}, 0).kind, Outcome::MENU);
    const Outcome empty = editor.deletePoint(shorter);
    EXPECT_EQ(empty.kind, Outcome::WRITE);
    EXPECT_TRUE(empty.points.empty());
}

TEST(ChartHitTest, APointIsHitAnywhereOnItsPictureTheNearestFirst)
{
    // A hit reaches 8 to each side, edge included, measured per axis: 118, 108 is 8 off both ways
    // from the second point and hits, while 119, 100 is 9 off and misses. Between two candidates
    // the nearer wins: 104 is 4 from the first and 6 from the second.
    const std::vector<ChartPoint> points{{100, 100}, {110, 100}, {300, 50}};
    const struct
    {
        ChartPoint at;
        int hit;
    } cases[] = {
        {{100, 100}, 0}, {{104, 100}, 0},   {{106, 100}, 1}, {{118, 108}, 1}, {{119, 100}, -1},
        {{300, 58}, 2},  {{300, 58.5}, -1}, {{92, 92}, 0},   {{0, 0}, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hitPoint(points, c.at), c.hit) << c.at.x << "," << c.at.y;
    }
    EXPECT_EQ(hitPoint({}, {0, 0}), -1);
}

// Overlapping icons show all their texts, the hovered one first, then backwards, then forwards.
TEST(ChartHitTest, MarkTipsGatherTheTextsOfOverlappingMarks)
{
    const std::vector<ChartPoint> at{{100, 300}, {200, 200}, {205, 208}, {210, 204}, {211, 212}, {230, 200}};
    const std::vector<std::string> texts{"Deco",        "Mix 2 - 50%", "Deep stop 21m 50 2min",
                                         "ICD warning", "END",         "CNS"};
    EXPECT_EQ(markTip(at, texts, 2), "Deep stop 21m 50 2min\nMix 2 - 50%\nICD warning\nEND");
    // Overlap is measured from the hovered mark alone and isn't passed along: "END" lies 11 and 12
    // away from this one and stays out, though it overlaps the mark at index 2.
    EXPECT_EQ(markTip(at, texts, 1), "Mix 2 - 50%\nDeep stop 21m 50 2min\nICD warning");
    EXPECT_EQ(markTip(at, texts, 4), "END\nICD warning\nDeep stop 21m 50 2min");
    EXPECT_EQ(markTip(at, texts, 0), "Deco");
    EXPECT_EQ(markTip(at, texts, 5), "CNS");
    // An index outside the list, including the -1 for no mark, gives an empty tip.
    EXPECT_EQ(markTip(at, texts, 6), "");
    EXPECT_EQ(markTip(at, texts, -1), "");
}

TEST(ChartHitTest, MarkPicturesByKindNoneOutsideTheEvents)
{
    const struct
    {
        int kind;
        MarkImage image;
    } cases[] = {
        {1, MarkImage::GAS_CHANGE}, {2, MarkImage::ASCENT_WARNING}, {3, MarkImage::DECO_STOP},
        {6, MarkImage::DEEP_STOP},  {4, MarkImage::WARNING},        {12, MarkImage::WARNING},
        {0, MarkImage::NONE},       {13, MarkImage::NONE},          {-1, MarkImage::NONE},
    };
    // Kinds 4 and 12 share the general warning picture, while 0 and 13 fall outside the events.
    for (const auto& c : cases) {
        EXPECT_EQ(markImage(c.kind), c.image) << c.kind;
    }
}

// Each segment takes the colour of the gas breathed from its first point.
TEST(MixtureRuns, TheLineIsCutWhereTheGasChanges)
{
    const struct
    {
        const char* name;
        Points points;
        // A run holds the gas, then its first and last point. Neighbouring runs share the point of
        // the switch, so the line has no gap: gas 0 covers points 0 to 2 and gas 3 covers 2 to 4.
        // The last point's own gas colours nothing, and a single point gives no run. A running
        // point after gas 9 inherits it, so points 1 to 3 stay undrawn.
        std::vector<MixtureRun> runs;
    } cases[] = {
        {"one gas", {{0, 0, 0}, {120, 4000, 0}, {1500, 4000, 0}}, {{0, 0, 2}}},
        {"running points",
         {{0, 0, -1}, {120, 4000, -1}, {1500, 4000, 3}, {1600, 2100, -1}, {1700, 600, -1}},
         {{0, 0, 2}, {3, 2, 4}}},
        {"switch and back",
         {{0, 0, 1}, {1, 100, 2}, {2, 200, 1}, {3, 300, 1}},
         {{1, 0, 1}, {2, 1, 2}, {1, 2, 3}}},
        {"a gas beyond the eight draws nothing",
         {{0, 0, 0}, {1, 100, 9}, {2, 200, -1}, {3, 300, 0}, {4, 0, 0}},
         {{0, 0, 1}, {0, 3, 4}}},
        {"one point", {{0, 0, 0}}, {}},
        {"no points", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mixtureRuns(c.points), c.runs) << c.name;
    }
    EXPECT_EQ(breathedMixture(PLAN, 1), 0);
    // With no gas set at or before the point, the first gas is assumed.
    EXPECT_EQ(breathedMixture({{0, 0, -1}, {1, 0, -1}}, 1), 0);
}

} // namespace
