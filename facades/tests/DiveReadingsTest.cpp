#include "facades/DiveReadings.h"
#include "toolkit/TLengthUnit.h"

#include <gtest/gtest.h>

using namespace Halvex::Diving;

namespace {

const int METRES = 0;
const int FEET = 5;

// A depth shows as the nearest whole unit, halves away from the surface; a limit as the whole unit on
// its safe side, even where the conversion leaves a hair of noise below a whole unit.
TEST(DiveReadings, DepthsRoundToTheNearestWholeUnitAndLimitsTowardTheSurface)
{
    const struct
    {
        int unit;
        double metres;
        int depth;
        int limit;
    } cases[] = {
        {METRES, 53.636, 54, 53},   {METRES, 12.5, 13, 12}, {METRES, 40.0, 40, 40}, {METRES, 0.4, 0, 0},
        {FEET, 49.6824, 163, 163},  {FEET, 6.0, 20, 19},    {FEET, 3.048, 10, 10},  {FEET, 0.1667, 1, 0},
        {FEET, 120.0912, 394, 394}, {METRES, -0.4, 0, -1},
    };
    Halvex::ModelToolkit::LengthUnit length;
    for (const auto& c : cases) {
        length.setSelection(c.unit);
        EXPECT_EQ(wholeDepth(length, c.metres), c.depth) << c.metres << " unit " << c.unit;
        EXPECT_EQ(limitDepth(length, c.metres), c.limit) << c.metres << " unit " << c.unit;
    }
}

} // namespace
