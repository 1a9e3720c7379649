#pragma once

// Oxygen-toxicity doses of a dive, CNS and OTU, each in percent of its limit (100 is the limit).
class TrimixOxygen
{
public:
    TrimixOxygen() = default;

    // ppO2P in millibar: the caller passes the breathed value minus 5 mbar.
    void add(int secondsP, double ppO2P);
    void surfaceDecay(int secondsP);
    void clear();
    double getMax() const;

    double cnsM = 0.0;
    double otuM = 0.0;
};
