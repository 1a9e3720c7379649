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

// Beside its gas a depth within the gas's MOD reads no deeper than the MOD does; a depth beyond it reads
// as it is.
TEST(DiveReadings, ABreathedDepthReadsNoDeeperThanItsMod)
{
    const struct
    {
        int unit;
        double metres;
        double mod;
        int depth;
    } cases[] = {
        {FEET, 6.0, 6.0, 19},        // oxygen at 1.6 bar, switched to at its MOD: 19.69 ft
        {METRES, 6.0, 6.0, 6},       //
        {FEET, 21.0, 21.3725, 69},   // nitrox 50 at 1.6 bar: 68.9 ft within 70.1 ft
        {METRES, 21.0, 21.3725, 21}, //
        {FEET, 5.9, 6.0, 19},        // 19.36 ft
        {FEET, 3.0, 6.0, 10},        // well within: to the nearest foot
        {METRES, 60.0, 53.636, 60},  // air at 1.4 bar beyond its MOD: as it is
        {FEET, 60.0, 53.636, 197},   //
        {FEET, 6.0000000001, 6.0, 19},
    };
    Halvex::ModelToolkit::LengthUnit length;
    for (const auto& c : cases) {
        length.setSelection(c.unit);
        EXPECT_EQ(breathedDepth(length, c.metres, c.mod), c.depth) << c.metres << " unit " << c.unit;
    }
}

} // namespace
