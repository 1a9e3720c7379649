#pragma once

#include <cmath>

// Oxygen-toxicity doses of a dive, CNS and OTU, each in percent of its limit (100 is the limit).
class TrimixOxygen
{
public:
    TrimixOxygen() = default;

    // ppO2P in millibar: the caller passes the breathed value minus 5 mbar. Every simulated second
    // adds, hence inline.
    void add(int secondsP, double ppO2P)
    {
        // The row is trunc(ppO2) / 100 in whole numbers. A ppO2 truncates to at least the table's
        // end exactly when it is at least that whole number, so the compare needs no truncation; below
        // it the int conversion truncates and cannot overflow, and no ppO2 indexes below the table.
        if (ppO2P >= TABLE_ROWS * 100) {
            cnsM += secondsP / 3.0;
            otuM += secondsP * 0.67 / 60;
            return;
        }
        const int row = ppO2P > 0 ? static_cast<int>(ppO2P) / 100 : 0;
        cnsM += secondsP * CNS_PER_SECOND[row];
        otuM += secondsP * OTU_PER_SECOND[row];
    }
    void surfaceDecay(int secondsP);
    void clear();
    double getMax() const;

    double cnsM = 0.0;
    double otuM = 0.0;

private:
    static constexpr int TABLE_ROWS = 16;
    // Dose per second by whole 0.1-bar steps of ppO2; the figures are the usual per-minute rates.
    static constexpr double CNS_PER_SECOND[TABLE_ROWS] = {
        0.0,       0.0,       0.0,       0.0,       0.0,       0.14 / 60, 0.18 / 60, 0.22 / 60,
        0.28 / 60, 0.33 / 60, 0.42 / 60, 0.47 / 60, 0.55 / 60, 0.67 / 60, 0.83 / 60, 2.22 / 60,
    };
    static constexpr double OTU_PER_SECOND[TABLE_ROWS] = {
        0.0,       0.0,       0.0,       0.0,       0.0,       0.09 / 60, 0.16 / 60, 0.22 / 60,
        0.28 / 60, 0.33 / 60, 0.39 / 60, 0.44 / 60, 0.49 / 60, 0.54 / 60, 0.59 / 60, 0.64 / 60,
    };
};
