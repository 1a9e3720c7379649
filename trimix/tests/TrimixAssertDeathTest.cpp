/*
 * Confirms that out-of-range arguments stop the process and that valid ones pass.
 */
#include "trimix/TrimixAscent.h"
#include "trimix/TrimixMixture.h"
#include "trimix/TrimixTissueSet.h"

#include <gtest/gtest.h>

namespace {

// The range checks end the process in every build type, with the checked expression as message.
TEST(TrimixAssertDeathTest, RangeChecksEndTheProcessWithTheExpression)
{
    // This style reruns the test program for each death check instead of continuing in a bare
    // fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The expected message is a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(TrimixMixture(7, 0),
                 "\\(oxygenPercentP >= MINIMUM_OXYGEN_PRECENT\\) && \\(oxygenPercentP <= 100\\)");
    EXPECT_DEATH(TrimixMixture(21, 93),
                 "\\(heliumPercentP >= 0\\) && \\(heliumPercentP <= MAXIMUM_HELIUM_PRECENT\\)");
    // A fresh gas has altitude factor 0 until setAltitude is called, so inert gas pressures cannot
    // be asked for yet.
    EXPECT_DEATH(TrimixMixture().getPHe(10), "altitudeFactorM > 0.5");
    EXPECT_DEATH(TrimixAscent().setDescentSpeed(0.7),
                 "\\(speedP > 0\\) && \\(speedP <= MAX_DESCENT_SPEED\\)");
    EXPECT_DEATH(TrimixTissueSet().setConservatism(5), "conservatismP < CONSERVATISM_LEVELS");
    EXPECT_DEATH(TrimixTissueSet().step(1, -0.5), "depthMetersP >= 0");
}

TEST(TrimixAssertDeathTest, AnAltitudeFactorAfterSetAltitudeIsAccepted)
{
    TrimixMixture gas(21, 35);
    gas.setAltitude(0);
    // Helium 35 counts as 36, times 10 m of surface pressure plus 10 m of depth: 720 mbar.
    EXPECT_EQ(gas.getPHe(10), 36 * 20);
}

} // namespace
