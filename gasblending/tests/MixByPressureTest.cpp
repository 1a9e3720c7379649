#include "gasblending/MixByPressure.h"

#include <gtest/gtest.h>

#include <utility>

using Halvex::Diving::mixByPressure;

TEST(MixByPressure, MixOfLeftoverAndFill)
{
    const struct
    {
        const char* name;
        double wanted;
        unsigned int fillO2, fillHe;
        double leftover;
        unsigned int leftoverO2, leftoverHe;
        int oxygen, helium;
    } cases[] = {
        {"shares are truncated, not rounded", 200, 32, 0, 50, 21, 35, 29, 8},
        {"leftover at the wanted pressure", 200, 32, 0, 200, 21, 35, 21, 35},
        {"leftover above the wanted pressure", 100, 32, 0, 200, 21, 35, 21, 35},
        {"empty cylinder", 200, 32, 10, 0, 21, 35, 32, 10},
        {"nothing wanted, nothing left", 0, 32, 10, 0, 21, 35, 21, 35},
        {"pressures in hPa", 200000, 32, 0, 50000, 21, 35, 29, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mixByPressure(c.wanted, c.fillO2, c.fillHe, c.leftover, c.leftoverO2, c.leftoverHe),
                  std::make_pair(c.oxygen, c.helium))
            << c.name;
    }
}

// Filling with the gas that is already in the cylinder must give that gas back, for every gas and every
// pair of whole pressures up to 360 bar, in bar and in the hPa the planner passes. Summed in plain double
// many of these come out a hair low and truncate one percent short (1 bar of 21 % filled to 9 bar).
TEST(MixByPressure, SameLeftoverAndFillGiveThatMix)
{
    int failures = 0;
    for (const double unit : {1.0, 1000.0}) {
        for (unsigned int oxygen = 0; oxygen <= 100; ++oxygen) {
            const unsigned int helium = 100 - oxygen;
            for (int wanted = 0; wanted <= 360; ++wanted) {
                for (int leftover = 0; leftover <= 360; ++leftover) {
                    const auto mix =
                        mixByPressure(wanted * unit, oxygen, helium, leftover * unit, oxygen, helium);
                    if (mix != std::make_pair(static_cast<int>(oxygen), static_cast<int>(helium)) &&
                        ++failures <= 5) {
                        ADD_FAILURE() << oxygen << "/" << helium << " from " << leftover << " to " << wanted
                                      << " (x" << unit << ") gives " << mix.first << "/" << mix.second;
                    }
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}
