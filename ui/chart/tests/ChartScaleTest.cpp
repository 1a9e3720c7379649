#include "ui/chart/ChartScale.h"
#include "toolkit/TLengthUnit.h"
#include "ui/chart/ProfileAverage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Halvex::Diving;

namespace {

const int FEET = 5;

// The axes fit the content plus a margin, between the bars' limits, and never shrink by themselves.
TEST(ChartScale, ScaleBarsGrowToTheContentAndNeverShrink)
{
    const struct
    {
        const char* name;
        double content;
        ScaleBar bar;
        int position;
    } cases[] = {
        {"empty time axis", 0, TIME_SCALE, 1500},
        {"empty depth axis", 0, DEPTH_SCALE, 2000},
        {"50 minutes", 3000.7, TIME_SCALE, 3100},
        {"45 m", 4500, DEPTH_SCALE, 4600},
        {"shorter plan keeps the scale", 900, {1200, 36000, 3100}, 3100},
        {"below the minimum", 1000, {1200, 36000, 1200}, 1200},
        {"beyond 600 minutes", 50000, TIME_SCALE, 36000},
        {"beyond 120 m", 15000, DEPTH_SCALE, 12000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(grownPosition(c.content, c.bar), c.position) << c.name;
    }
}

TEST(ChartScale, TickStepsKeepLabelsApart)
{
    const std::vector<double> depthMultiples{1, 2, 5, 10, 20, 50};
    const struct
    {
        double range;
        double pixels;
        double desired;
        double step;
    } cases[] = {
        {2000, 400, 100, 100},     // 20 m over 400 px: every metre
        {12000, 400, 100, 1000},   // 120 m: every 10 m
        {12000, 40, 100, 5000},    // nothing fits: the largest
        {0, 400, 100, 100},        // no range yet
        {6096, 400, 152.4, 304.8}, // 200 ft: every 10 ft
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(tickStep(c.range, c.pixels, c.desired, 18, depthMultiples), c.step) << c.range;
    }
    EXPECT_EQ(tickValues(500, 100), (std::vector<double>{0, 100, 200, 300, 400, 500}));
    EXPECT_EQ(tickValues(2000, 152.4 * 4).size(), 4u);
    EXPECT_TRUE(tickValues(500, 0).empty());
}

// Qt Charts cuts a label to "..." when its share of the chart's contents is less than its text and a
// margin: the step is the first of 1, 2, 5, 10 ... metres or five feet whose labels all fit.
TEST(ChartScale, DepthLabelStepLeavesEveryLabelWhole)
{
    Halvex::ModelToolkit::LengthUnit unit;
    const struct
    {
        const char* name;
        double range;
        double pixels;
        double fontHeight;
        int system;
        double step;
    } cases[] = {
        {"60 m in the window of a first start", 6100, 297, 13.97, 0, 1000},
        {"a fresh chart", 2000, 297, 13.97, 0, 200},
        {"a fresh chart in a large font", 2000, 297, 22.12, 0, 500},
        {"just room for every 2 m", 2000, 288, 13.97, 0, 200},
        {"a font a pixel higher", 2000, 288, 14.01, 0, 500},
        {"120 m in a tall chart", 12000, 640, 13.97, 0, 500},
        {"120 m a little lower", 12000, 600, 13.97, 0, 1000},
        {"no room at all", 12000, 40, 13.97, 0, 5000},
        {"200 ft in the window of a first start", 6100, 297, 13.97, FEET, 762},
        {"65 ft in a large chart", 2000, 400, 13.97, FEET, 152.4},
    };
    for (const auto& c : cases) {
        unit.setSelection(c.system);
        EXPECT_DOUBLE_EQ(depthLabelStep(c.range, c.pixels, c.fontHeight, unit), c.step) << c.name;
        const double labels = static_cast<double>(tickValues(c.range, c.step).size());
        if (c.step != depthTickStep(unit) * 50) {
            EXPECT_GE(c.pixels / (labels + 1), std::ceil(c.fontHeight) + LABEL_MARGIN) << c.name;
        }
    }
}

// Time labels by the width of the widest one: 5, 10, 15, 30, 60, 120 or 240 minutes apart.
TEST(ChartScale, TimeLabelStepLeavesEveryLabelWhole)
{
    const struct
    {
        double range;
        double pixels;
        double labelWidth;
        double step;
    } cases[] = {
        {1500, 300, 15.5, 300},  // a fresh chart: every 5 minutes
        {11700, 700, 23, 600},   // 195 minutes: every 10
        {36000, 300, 23, 7200},  // 600 minutes in a narrow chart: every 2 hours
        {36000, 1300, 23, 1800}, // and in a wide one: every half hour
        {36000, 20, 23, 14400},  // no room at all: the largest
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(timeLabelStep(c.range, c.pixels, c.labelWidth), c.step)
            << c.range << " over " << c.pixels;
    }
}

// Four minor ticks in each labelled step, up to the end of the axis.
TEST(ChartScale, MinorTicksBetweenTheLabelledOnes)
{
    const struct
    {
        double max;
        double step;
        int count;
        std::size_t ticks;
        double last;
    } cases[] = {
        {1500, 300, 4, 20, 1440}, {1550, 300, 4, 20, 1440}, {1620, 300, 4, 22, 1620},
        {600, 600, 4, 4, 480},    {3000, 600, 1, 5, 2700},
    };
    for (const auto& c : cases) {
        const std::vector<double> ticks = minorTickValues(c.max, c.step, c.count);
        ASSERT_EQ(ticks.size(), c.ticks) << c.max << " by " << c.step;
        EXPECT_DOUBLE_EQ(ticks.back(), c.last) << c.max << " by " << c.step;
        for (double tick : ticks) {
            EXPECT_NE(std::fmod(tick, c.step), 0.0) << tick << " is a labelled tick";
        }
    }
    EXPECT_EQ(minorTickValues(1500, 300, 4)[0], 60);
    EXPECT_TRUE(minorTickValues(1500, 300, 0).empty());
    EXPECT_TRUE(minorTickValues(1500, 0, 4).empty());
}

// Labels read in the length unit; the depth ticks are 1 m or 5 ft apart at the least.
TEST(ChartScale, AxisLabelsInTheLengthUnitAndWholeMinutes)
{
    Halvex::ModelToolkit::LengthUnit unit;
    EXPECT_DOUBLE_EQ(depthTickStep(unit), 100);
    const struct
    {
        double value;
        const char* metres;
        const char* feet;
    } cases[] = {
        {0, "0", "0"}, {100, "1", "3"}, {152.4, "2", "5"}, {4572, "46", "150"}, {12000, "120", "394"}};
    for (const auto& c : cases) {
        unit.setSelection(0);
        EXPECT_EQ(depthLabel(c.value, unit), c.metres) << c.value;
        unit.setSelection(FEET);
        EXPECT_EQ(depthLabel(c.value, unit), c.feet) << c.value;
    }
    EXPECT_DOUBLE_EQ(depthTickStep(unit), 152.4);

    EXPECT_EQ(timeLabel(0), "0");
    EXPECT_EQ(timeLabel(299.9), "4");
    EXPECT_EQ(timeLabel(300), "5");
    EXPECT_EQ(timeLabel(36000), "600");
}

TEST(ChartScale, ArrowKeysMoveTheCursorAMinuteButNotPastTheAxis)
{
    const struct
    {
        double cursor;
        int direction;
        double moved;
    } cases[] = {
        {600, 1, 660},  {1460, 1, 1500}, {1500, 1, 1500}, {1440, 1, 1500},
        {600, -1, 540}, {30, -1, 0},     {0, -1, 0},      {60, -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cursorStep(c.cursor, c.direction, 0, 1500), c.moved) << c.cursor << " " << c.direction;
    }
    EXPECT_EQ(cursorSecond(-3.5), 0u);
    EXPECT_EQ(cursorSecond(59.9), 59u);
}

TEST(ProfileAverage, PeriodKeepsAboutOnePointPerFourPixels)
{
    const struct
    {
        std::size_t count;
        double lastPixel;
        int period;
    } cases[] = {
        {0, 0, 1},       {19, 100, 1},  {20, 150, 2},       {3600, 800, 19},
        {3600, 151, 98}, {360, 800, 3}, {36000, 1000, 145}, {10, 1000, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(averagePeriod(c.count, c.lastPixel), c.period) << c.count << " over " << c.lastPixel;
    }
}

TEST(ProfileAverage, RunsAreAveragedWhereTheyLieAndTheEndsKept)
{
    // Down to 20 m by second 4, noisy at the bottom, up by second 10.
    const std::vector<Halvex::Diving::ProfileSample> dive{
        {0, 0}, {2, 1000}, {4, 2000}, {5, 2100}, {6, 1900}, {7, 2100}, {8, 1900}, {9, 1000}, {10, 0}};
    EXPECT_EQ(averagedProfile(dive, 3),
              (std::vector<ChartPoint>{{0, 0}, {11.0 / 3, 5100.0 / 3}, {7, 5900.0 / 3}, {9, 1000}, {10, 0}}));
    const std::vector<ChartPoint> raw = averagedProfile(dive, 1);
    ASSERT_EQ(raw.size(), dive.size());
    EXPECT_EQ(raw[3], (ChartPoint{5, 2100}));
    EXPECT_EQ(averagedProfile(dive, 0).size(), dive.size());
    EXPECT_EQ(averagedProfile(dive, 100),
              (std::vector<ChartPoint>{{0, 0}, {41.0 / 7, 12000.0 / 7}, {10, 0}}));
    EXPECT_TRUE(averagedProfile({}, 3).empty());
    EXPECT_EQ(averagedProfile({{5, 300}}, 3), (std::vector<ChartPoint>{{5, 300}}));
}

} // namespace
