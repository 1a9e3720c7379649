#pragma once

class TrimixTissueSet;

// Moves the simulated diver one time step toward a target depth and holds him where he must wait:
// below the ceiling, at deep stops halfway between depth and ceiling, at the last stop depth while a
// ceiling remains, and for 180 s at the last stop depth after a dive to 10 m or more.
class TrimixAscent
{
public:
    static constexpr double MAX_DESCENT_SPEED = 2.0 / 3.0;

    TrimixAscent();
    TrimixAscent(const TrimixAscent& otherP) = default;
    TrimixAscent& operator=(const TrimixAscent& otherP) = default;

    void reset();
    void setStop180(bool onP);
    void clearDeepStops();
    void setDescentSpeed(double speedP);
    void setLastStopDepth(double depthP);
    // False when the target was reached in this step; true while on the way or held at a stop.
    // Reads the tissue set's ceiling only.
    bool step(const TrimixTissueSet& tissuesP, double targetDepthP, int secondsP);
    // The same with the tissue set's ceiling given.
    bool step(double ceilingP, double targetDepthP, int secondsP);

    bool stop180OnM = true;
    double descentSpeedM = 1.0 / 6.0;
    double ascentSpeedM = 1.0 / 6.0;
    double lastStopDepthM = 3.0;
    double depthM = 0.0;
    double maxDepthM = 0.0;
    int stop180RemainingM = 0;
    double deepStopDepthM = 0.0;
    int deepStopRemainingM = 0;
    int deepStopCountM = 0;
    double deepStopLimitM = 1000.0;
    bool atDeepStopM = false;

private:
    void updateMaximum(double ceilingP);
    void updateDeepStops(double ceilingP);
};
