#pragma once

class TrimixMixture;

// Bubble-model factors that lower the tolerated tensions of the fast compartments after a short
// surface interval, on consecutive diving days and on a dive deeper than the previous one.
class TrimixRGBM
{
public:
    TrimixRGBM();
    TrimixRGBM(const TrimixRGBM& otherP) = default;
    TrimixRGBM& operator=(const TrimixRGBM& otherP) = default;

    void reset();
    void setSurfaceInterval(int secondsP, double previousMaxDepthP);
    // True when depthP is a new maximum of this dive and the factors were recomputed. Asked every
    // simulated second, and nearly always false: that answer is inline.
    bool update(double depthP) { return !(depthP <= maxDepthM) && updateMaximum(depthP); }
    // Bubble factor of one compartment, given its nitrogen and helium on-gassing half-times.
    double getFactor(double halfTimeN2P, double halfTimeHeP, const TrimixMixture& gasP) const;

    double previousMaxDepthM;
    double maxDepthM;
    int diveDaysM;
    int surfaceIntervalMinutesM;
    double repetitiveN2M;
    double reverseN2M;
    double multiDayN2M;
    double repetitiveHeM;
    double reverseHeM;
    double multiDayHeM;
    double factorN2M;
    double factorHeM;

private:
    bool updateMaximum(double depthP);
};
