#include "ui/chart/LabelBubblePlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

using Halvex::Diving::leaderLine;
using Halvex::Diving::placeLabelBubbles;

namespace {

const double DISTANCE = 14.0;
const QSizeF LABEL(90, 18);
const QRectF PLOT(0, 0, 400, 300);

// The 16 x 16 picture of a mark or point at that pixel.
QRectF picture(double xP, double yP)
{
    return QRectF(xP - 8, yP - 8, 16, 16);
}

double distance(const QRectF& labelP, QPointF switchP)
{
    return QLineF(QPointF(std::clamp(switchP.x(), labelP.left(), labelP.right()),
                          std::clamp(switchP.y(), labelP.top(), labelP.bottom())),
                  switchP)
        .length();
}

std::string text(const QRectF& rectP)
{
    return "(" + std::to_string(rectP.x()) + ", " + std::to_string(rectP.y()) + ", " +
           std::to_string(rectP.width()) + " x " + std::to_string(rectP.height()) + ")";
}

TEST(LabelBubblePlacement, LabelsStandNearTheirSwitchesClearOfEachOtherAndThePictures)
{
    const struct
    {
        const char* name;
        std::vector<QPointF> switches;
        std::vector<QRectF> others; // pictures besides those of the switches
        QRectF plot;
        std::vector<QPointF> places; // top left corners
        std::vector<QSizeF> sizes{}; // LABEL when none
    } cases[] = {
        {"a lone switch: centred above it", {{200, 150}}, {}, PLOT, {{155, 118}}},
        {"no room above: below", {{200, 20}}, {}, PLOT, {{155, 34}}},
        {"no room above or below: right", {{200, 20}}, {}, {0, 0, 400, 45}, {{214, 11}}},
        {"a deep stop's picture above: below", {{200, 150}}, {picture(200, 125)}, PLOT, {{155, 164}}},
        {"near the left edge: moved inside", {{20, 150}}, {}, PLOT, {{0, 118}}},
        {"near the right edge: moved inside", {{395, 150}}, {}, PLOT, {{310, 118}}},
        // The next switch up the ascent: the first label would cover its picture, the second the first.
        {"two switches close together", {{200, 150}, {215, 130}}, {}, PLOT, {{155, 164}, {170, 98}}},
        {"three switches at one spot: stacked",
         {{200, 150}, {200, 150}, {200, 150}},
         {},
         PLOT,
         {{155, 118}, {155, 164}, {214, 141}}},
        {"pictures all about: beside it a row up",
         {{200, 150}},
         {picture(200, 125), picture(200, 175), picture(225, 150), picture(175, 150)},
         PLOT,
         {{214, 121}}},
        {"the rows over and under taken: farther up",
         {{200, 150}},
         {QRectF(100, 118, 200, 52)},
         PLOT,
         {{155, 98}}},
        // With no free place, covering a picture is better than covering a label, and better than a
        // line through a label.
        {"a picture rather than a label",
         {{200, 150}, {200, 150}},
         {picture(260, 150), picture(140, 150)},
         {0, 110, 400, 50},
         {{155, 118}, {214, 141}}},
        {"a picture rather than a line through a label",
         {{10, 130}, {330, 170}},
         {QRectF(250, 132, 150, 70)},
         {0, 0, 400, 210},
         {{0, 98}, {310, 118}},
         {{380, 18}, {40, 18}}},
        // A label right beside another switch reads as that one's: farther, with its line.
        {"not beside another switch",
         {{200, 120}, {100, 150}},
         {QRectF(150, 60, 250, 51), QRectF(150, 134, 100, 18), picture(260, 120)},
         PLOT,
         {{155, 154}, {55, 118}}},
        // Every place covers the switch's picture: the first that covers the least.
        {"no free place at all", {{50, 20}}, {}, {0, 0, 100, 40}, {{10, 11}}},
        {"a plot too small for a label: above", {{50, 10}}, {}, {0, 0, 100, 15}, {{5, -22}}},
    };
    for (const auto& c : cases) {
        std::vector<QRectF> pictures = c.others;
        for (const QPointF& at : c.switches) {
            pictures.push_back(picture(at.x(), at.y()));
        }
        const std::vector<QSizeF> sizes =
            c.sizes.empty() ? std::vector<QSizeF>(c.switches.size(), LABEL) : c.sizes;
        const std::vector<QRectF> placed = placeLabelBubbles(c.switches, sizes, pictures, c.plot, DISTANCE);
        ASSERT_EQ(placed.size(), c.places.size()) << c.name;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i], QRectF(c.places[i], sizes[i]))
                << c.name << " #" << i << ": " << text(placed[i]);
        }
    }
}

// Labels of every width on a deco ascent: whatever the order, no label covers a picture or another
// label, and every one stays inside the plot.
TEST(LabelBubblePlacement, AStairOfSwitchesLeavesEveryLabelClear)
{
    const std::vector<QPointF> switches{{120, 260}, {160, 200}, {200, 160},
                                        {240, 130}, {290, 100}, {340, 75}};
    const std::vector<QSizeF> sizes{{130, 18}, {90, 18}, {96, 20}, {120, 18}, {90, 18}, {150, 20}};
    std::vector<QRectF> pictures;
    for (const QPointF& at : switches) {
        pictures.push_back(picture(at.x(), at.y()));
        pictures.push_back(picture(at.x() + 12, at.y() - 10)); // a deco stop beside each
    }
    const std::vector<QRectF> placed = placeLabelBubbles(switches, sizes, pictures, PLOT, DISTANCE);
    ASSERT_EQ(placed.size(), switches.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].size(), sizes[i]);
        EXPECT_TRUE(PLOT.contains(placed[i])) << i << ": " << text(placed[i]);
        for (const QRectF& other : pictures) {
            EXPECT_FALSE(placed[i].intersects(other))
                << i << ": " << text(placed[i]) << " covers " << text(other);
        }
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(placed[i].intersects(placed[j])) << i << " covers " << j;
        }
        // Within a few label heights of its switch, and nearer it than any other.
        EXPECT_LT(std::abs(placed[i].center().y() - switches[i].y()), 100) << i;
        for (std::size_t j = 0; j < switches.size(); ++j) {
            EXPECT_TRUE(j == i ||
                        distance(placed[i], switches[j]) > distance(placed[i], switches[i]) + DISTANCE / 2)
                << i << " stands by switch " << j;
        }
    }
    EXPECT_TRUE(placeLabelBubbles({}, {}, pictures, PLOT, DISTANCE).empty());
}

// A label beside its switch needs no line; one that had to move farther is tied to the rim of the
// switch's picture.
TEST(LabelBubblePlacement, ALeaderTiesALabelThatStandsFarther)
{
    const QPointF at(200, 150);
    const struct
    {
        const char* name;
        QRectF label;
        QLineF leader;
    } cases[] = {
        {"above", {155, 118, 90, 18}, {}},
        {"below", {155, 164, 90, 18}, {}},
        {"right", {214, 141, 90, 18}, {}},
        {"moved inside the plot", {130, 118, 90, 18}, {}},
        {"farther above", {155, 98, 90, 18}, {{200, 116}, {200, 142}}},
        {"farther below", {155, 184, 90, 18}, {{200, 184}, {200, 158}}},
        {"down to the right",
         {300, 200, 90, 18},
         {{300, 200}, {200 + 800 / std::sqrt(12500.0), 150 + 400 / std::sqrt(12500.0)}}},
    };
    for (const auto& c : cases) {
        const QLineF leader = leaderLine(c.label, at, DISTANCE, 8);
        EXPECT_EQ(leader.isNull(), c.leader.isNull()) << c.name;
        if (!c.leader.isNull()) {
            EXPECT_NEAR(leader.x1(), c.leader.x1(), 1e-9) << c.name;
            EXPECT_NEAR(leader.y1(), c.leader.y1(), 1e-9) << c.name;
            EXPECT_NEAR(leader.x2(), c.leader.x2(), 1e-9) << c.name;
            EXPECT_NEAR(leader.y2(), c.leader.y2(), 1e-9) << c.name;
        }
    }
}

} // namespace
