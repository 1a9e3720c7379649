/*
 * Checks the rectangles that placeMarkPictures gives the marks of a chart, and the helper
 * coveringPictures that reports rectangles lying over one another. A table of cases feeds one
 * parameterized test, which compares the whole returned list with the expected one; a second table
 * does the same for the reported texts. Both tables write a picture as the pixel of its centre,
 * with y growing downward, so a smaller y stands higher.
 */
#include "ui/chart/MarkPlacement.h"
#include "ui/chart/tests/ChartTextsFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Halvex::Diving::placeMarkPictures;

namespace {

const QRectF PLOT(0, 0, 400, 300);
const QSizeF PICTURE(16, 16);
const QSizeF ASCENT_WARNING(18, 18);

// Turns a centre into the rectangle around it: at(100, 100) spans 92 to 108 both ways, and at(100,
// 83) spans 75 to 91 in height, which leaves one pixel between the two.
QRectF at(double xP, double yP, QSizeF sizeP = PICTURE)
{
    return QRectF(QPointF(xP - sizeP.width() / 2, yP - sizeP.height() / 2), sizeP);
}

// Marks, sizes and expected run in parallel, one entry per mark in the same order. Marks are
// centres, while points are finished rectangles. The name becomes part of the test's name, so it
// may hold only letters, digits and underscores.
struct PlacementCase
{
    const char* name;
    std::vector<QPointF> marks;
    std::vector<QSizeF> sizes;
    std::vector<QRectF> points;
    QRectF plot;
    std::vector<QRectF> expected;
};

class MarkPlacementTest : public ::testing::TestWithParam<PlacementCase>
{};

// The x of each expected picture is that of its mark: a picture may move up or down, but not along
// the time axis.
TEST_P(MarkPlacementTest, PicturesStandClearOfEachOtherAtTheirSecond)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(placeMarkPictures(c.marks, c.sizes, c.points, c.plot), c.expected);
}

// Steps are the picture's height plus one pixel, 17 for a height of 16. In the half covered case
// the second picture spans 96 to 112; a step up gives 79 to 95, still over the first one's 92, and
// a step down gives 113 to 129, which is clear.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkPlacementTest,
    ::testing::Values(
        PlacementCase{"AloneOnItsEvent", {{100, 100}}, {PICTURE}, {}, PLOT, {at(100, 100)}},
        PlacementCase{"ApartBothOnTheirEvents",
                      {{100, 100}, {116, 100}},
                      {PICTURE, PICTURE},
                      {},
                      PLOT,
                      {at(100, 100), at(116, 100)}},
        // The deco starts and a limit is passed at the same second: the later one stands above, a third
        // below.
        PlacementCase{"SameSecondStacked",
                      {{100, 100}, {100, 100}, {100, 100}},
                      {PICTURE, PICTURE, PICTURE},
                      {},
                      PLOT,
                      {at(100, 100), at(100, 83), at(100, 117)}},
        // One picture's height above still covers a part of the first one: below is nearer then.
        PlacementCase{"HalfCoveredMovesToTheNearestClearPlace",
                      {{100, 100}, {108, 104}},
                      {PICTURE, PICTURE},
                      {},
                      PLOT,
                      {at(100, 100), at(108, 121)}},
        PlacementCase{"ClearOfThePlansPoint", {{100, 100}}, {PICTURE}, {at(100, 100)}, PLOT, {at(100, 83)}},
        PlacementCase{"ByItsOwnHeight",
                      {{100, 100}, {100, 100}},
                      {ASCENT_WARNING, PICTURE},
                      {},
                      PLOT,
                      {at(100, 100, ASCENT_WARNING), at(100, 83)}},
        // No room above the surface: below then.
        PlacementCase{"AtTheSurfaceBelow",
                      {{100, 8}, {100, 8}},
                      {PICTURE, PICTURE},
                      {},
                      PLOT,
                      {at(100, 8), at(100, 25)}},
        PlacementCase{"AboveAPointAndAMarkFurtherUp",
                      {{100, 100}, {100, 100}},
                      {PICTURE, PICTURE},
                      {at(100, 83)},
                      PLOT,
                      {at(100, 100), at(100, 117)}},
        PlacementCase{"NoRoomStaysOnItsEvent",
                      {{100, 10}, {100, 10}},
                      {PICTURE, PICTURE},
                      {},
                      QRectF(0, 0, 400, 20),
                      {at(100, 10), at(100, 10)}},
        PlacementCase{"OutsideThePlotStaysAndTakesNoRoom",
                      {{500, 100}, {500, 100}, {390, 100}},
                      {PICTURE, PICTURE, PICTURE},
                      {},
                      PLOT,
                      {at(500, 100), at(500, 100), at(390, 100)}}),
    [](const auto& infoP) { return std::string(infoP.param.name); });

// The check of the chart's screenshots finds every picture that lies over another one.
TEST(CoveringPictures, FindsPicturesOverOneAnother)
{
    // A fault names the later picture first. The corner case overlaps by 2 x 2 pixels only: 106 to
    // 108 across and 92 to 94 down.
    const struct
    {
        const char* name;
        std::vector<QRectF> pictures;
        std::vector<std::string> faults;
    } cases[] = {
        {"apart", {at(100, 100), at(140, 100)}, {}},
        {"edge to edge", {at(100, 100), at(116, 100), at(100, 116)}, {}},
        {"warning over the deco start", {at(100, 100), at(100, 100)}, {"picture 1 covers picture 0"}},
        {"a corner over a point", {at(100, 100), at(150, 50), at(114, 86)}, {"picture 2 covers picture 0"}},
        {"one over two",
         {at(100, 100), at(116, 100), at(108, 100)},
         {"picture 2 covers picture 0", "picture 2 covers picture 1"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(coveringPictures(c.pictures), c.faults) << c.name;
    }
}

} // namespace
