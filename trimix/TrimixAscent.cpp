/*
 * Simulates a diver's depth in time steps. step either descends, recording the greatest depth, or
 * ascends and then checks the holds in a fixed order: remaining ceiling, 180-second stop, deep
 * stop, target. The first that applies fixes the depth and ends the step. Every path runs
 * updateDeepStops last, which plans the next deep stop from the new depth for later steps to obey.
 */
#include "trimix/TrimixAscent.h"

#include "trimix/TrimixAssert.h"
#include "trimix/TrimixTissueSet.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int STOP_180_SECONDS = 180;
constexpr double NO_DEEP_STOP_LIMIT = 1000.0;

// Deep-stop time by the number of deep stops already completed; the last entry for all later ones.
constexpr int DEEP_STOP_SECONDS[] = {60, 120, 120, 180};
constexpr int DEEP_STOP_ENTRIES = sizeof(DEEP_STOP_SECONDS) / sizeof(DEEP_STOP_SECONDS[0]);

} // namespace

TrimixAscent::TrimixAscent()
{
    reset();
}

void TrimixAscent::reset()
{
    depthM = 0;
    maxDepthM = 0;
    stop180RemainingM = stop180OnM ? STOP_180_SECONDS : 0;
    clearDeepStops();
}

// Setting the same value again keeps the countdown where it is; only a change restarts or cancels
// it.
void TrimixAscent::setStop180(bool onP)
{
    if (onP != stop180OnM) {
        stop180OnM = onP;
        stop180RemainingM = onP ? STOP_180_SECONDS : 0;
    }
}

void TrimixAscent::clearDeepStops()
{
    deepStopDepthM = 0;
    deepStopRemainingM = 0;
    deepStopCountM = 0;
    deepStopLimitM = NO_DEEP_STOP_LIMIT;
    atDeepStopM = false;
}

void TrimixAscent::setDescentSpeed(double speedP)
{
    TRIMIX_ASSERT((speedP > 0) && (speedP <= MAX_DESCENT_SPEED));
    descentSpeedM = speedP;
}

void TrimixAscent::setLastStopDepth(double depthP)
{
    TRIMIX_ASSERT((depthP >= 3) && (depthP <= 6));
    lastStopDepthM = depthP;
}

bool TrimixAscent::step(const TrimixTissueSet& tissuesP, double targetDepthP, int secondsP)
{
    return step(tissuesP.ceilingM, targetDepthP, secondsP);
}

bool TrimixAscent::step(double ceilingP, double targetDepthP, int secondsP)
{
    atDeepStopM = false;

    if (depthM < targetDepthP) {
        depthM += secondsP * descentSpeedM;
        if (depthM >= targetDepthP) {
            depthM = targetDepthP;
            updateMaximum(ceilingP);
            return false;
        }
        updateMaximum(ceilingP);
        return true;
    }

    // Follow the ceiling with a margin of 0.6 m; below it the diver is sent up to it at once.
    const double stop = ceilingP > 0 ? ceilingP + 0.6 : 0;
    // A diver shallower than the stop gets a negative move, so he is put down on it within the
    // step whatever the ascent speed: at 10 m with a ceiling of 12 m, stop is 12.6 and move is
    // -2.6.
    const double move = std::min(depthM - stop, secondsP * ascentSpeedM);
    depthM -= move;

    if (depthM <= lastStopDepthM && stop > 0) {
        depthM = lastStopDepthM;
        updateDeepStops(ceilingP);
        return true;
    }
    // Reached only once the ceiling is gone, so the 180 s start after it. The remainder may end
    // below zero: steps of 50 s leave 130, 80, 30, -20.
    if (depthM <= lastStopDepthM && maxDepthM >= 10 && stop180RemainingM > 0) {
        stop180RemainingM -= secondsP;
        depthM = lastStopDepthM;
        updateDeepStops(ceilingP);
        return true;
    }
    if (deepStopDepthM != 0 && depthM <= deepStopDepthM) {
        depthM = deepStopDepthM;
        deepStopRemainingM -= secondsP;
        atDeepStopM = true;
        if (deepStopRemainingM <= 0) {
            deepStopCountM += 1;
            // Cleared before updateDeepStops runs, so that a shallower stop can be planned next,
            // with the time for the new count.
            deepStopDepthM = 0;
        }
        updateDeepStops(ceilingP);
        return true;
    }
    if (depthM <= targetDepthP) {
        depthM = targetDepthP;
        updateDeepStops(ceilingP);
        return false;
    }
    updateDeepStops(ceilingP);
    return true;
}

void TrimixAscent::updateMaximum(double ceilingP)
{
    if (depthM > maxDepthM) {
        maxDepthM = depthM;
    }
    updateDeepStops(ceilingP);
}

void TrimixAscent::updateDeepStops(double ceilingP)
{
    if (depthM >= deepStopLimitM) {
        // Back down 10 m or more below the shallowest depth since the first completed deep stop.
        clearDeepStops();
    }
    if (ceilingP > 0 || depthM >= 20) {
        const double distance = depthM - ceilingP;
        if (distance >= 10) {
            // At 60 m with a ceiling of 20 m the candidate is 40 m. Only a deeper candidate
            // replaces a planned stop, so the stop does not move up as the diver rises.
            const double candidate = depthM - distance / 2;
            if (candidate > deepStopDepthM && candidate >= 10) {
                deepStopDepthM = candidate;
                deepStopRemainingM = DEEP_STOP_SECONDS[std::min(deepStopCountM, DEEP_STOP_ENTRIES - 1)];
                if (maxDepthM > 75) {
                    // A greatest depth of 90 m adds 15 * 60 / 22.5 = 40 s.
                    deepStopRemainingM += static_cast<int>(std::trunc((maxDepthM - 75) * 60 / 22.5));
                }
            }
        }
    }
    if (deepStopCountM > 0) {
        deepStopLimitM = std::min(deepStopLimitM, depthM + 10);
    }
}
