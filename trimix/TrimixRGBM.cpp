/*
 * Turns the dive history into one reduction factor per inert gas, where 1.0 means no reduction.
 * setSurfaceInterval fixes the repetitive and multi-day parts before a dive; each new maximum
 * depth then recomputes the reverse-profile part and the weighted sums. getFactor fades those sums
 * out toward slow compartments and mixes them by the gas breathed.
 */
#include "trimix/TrimixRGBM.h"

#include "trimix/TrimixAssert.h"
#include "trimix/TrimixMixture.h"

#include <cmath>

namespace {

// (minutes - centre)^2 as a double, so that no interval can overflow an int.
double squaredDistance(int minutesP, int centreP)
{
    const double distance = static_cast<double>(minutesP) - centreP;
    return distance * distance;
}

} // namespace

TrimixRGBM::TrimixRGBM()
{
    reset();
}

void TrimixRGBM::reset()
{
    previousMaxDepthM = 0.0;
    // No reverse-profile penalty: no depth can exceed this.
    maxDepthM = 1000.0;
    diveDaysM = 0;
    surfaceIntervalMinutesM = 0;
    repetitiveN2M = 1.0;
    reverseN2M = 1.0;
    multiDayN2M = 1.0;
    repetitiveHeM = 1.0;
    reverseHeM = 1.0;
    multiDayHeM = 1.0;
    factorN2M = 1.0;
    factorHeM = 1.0;
}

void TrimixRGBM::setSurfaceInterval(int secondsP, double previousMaxDepthP)
{
    previousMaxDepthM = previousMaxDepthP;
    const int minutes = secondsP / 60;
    surfaceIntervalMinutesM = minutes;
    if (minutes >= 4320) {
        // After three days the dive counts as a first dive.
        reset();
        return;
    }
    // From 36 hours the day count restarts, from 12 hours the dive counts as a further day, and
    // below that the count stays.
    if (minutes >= 2160) {
        diveDaysM = 0;
    } else if (minutes >= 720) {
        diveDaysM += 1;
    }
    // The reduction is strongest at 30 minutes, where the factor is 0.7, and fades on both sides.
    repetitiveN2M = 1 - 0.3 * std::exp(-squaredDistance(minutes, 30) / 1200);
    repetitiveHeM = 1 - 0.23 * std::exp(-squaredDistance(minutes, 20) / 150);
    multiDayN2M = 0.8 + 0.2 * std::exp(-diveDaysM / 7.0);
    multiDayHeM = 0.92 + 0.08 * std::exp(-0.5 * diveDaysM);
    // Being below every real depth, -1 makes the next update recompute the sums. Passing the
    // previous maximum gives no reverse penalty and leaves it as the depth to exceed.
    maxDepthM = -1.0;
    update(previousMaxDepthP);
    if (previousMaxDepthP <= 0) {
        maxDepthM = 1000.0;
    }
}

bool TrimixRGBM::updateMaximum(double depthP)
{
    maxDepthM = depthP;
    const double deeper = depthP - previousMaxDepthM;
    double reverse = 0;
    if (deeper > 0 && previousMaxDepthM > 0) {
        // 30 m after 20 m gives 1 - exp(-0.5), about 0.39.
        reverse = 1 - std::exp(-deeper / previousMaxDepthM);
    }
    const int minutes = surfaceIntervalMinutesM;
    reverseN2M = 1 - 0.4 * reverse * std::exp(-squaredDistance(minutes, 60) / 4000);
    reverseHeM = 1 - 0.32 * reverse * std::exp(-squaredDistance(minutes, 40) / 500);
    // The weights add up to 1, so three parts of 1.0 give exactly no reduction. At their lowest,
    // 0.7, 0.6 and 0.8, they still give 0.685, above the 0.5 asserted in getFactor.
    factorN2M = 0.45 * repetitiveN2M + 0.35 * reverseN2M + 0.2 * multiDayN2M;
    factorHeM = 0.45 * repetitiveHeM + 0.35 * reverseHeM + 0.2 * multiDayHeM;
    return true;
}

double TrimixRGBM::getFactor(double halfTimeN2P, double halfTimeHeP, const TrimixMixture& gasP) const
{
    // Linear from the full reduction at half-time 0 to none at 4800 s: a factor of 0.8 becomes 0.9
    // at 2400 s.
    const double fN2 = halfTimeN2P >= 4800 ? 1.0 : factorN2M + (1 - factorN2M) * halfTimeN2P / 4800;
    const double fHe = halfTimeHeP >= 1800 ? 1.0 : factorHeM + (1 - factorHeM) * halfTimeHeP / 1800;
    TRIMIX_ASSERT(fN2 > 0.5);
    TRIMIX_ASSERT(fHe > 0.5);
    const int nitrogen = gasP.getNitrogen();
    const int helium = TrimixMixture::adjustPercent(gasP.getHelium());
    // Pure oxygen has no inert gas to weight by, and the division below would be by zero.
    if (nitrogen + helium < 1) {
        return fN2;
    }
    const double f = (helium * fHe + nitrogen * fN2) / (nitrogen + helium);
    TRIMIX_ASSERT(f > 0.5);
    return f;
}
