#pragma once

#include <QColor>

// The colour of each of a dive's eight gases, by index: the gas-plan tiles and tank gauges wear it.
struct MixColour
{
    int red;
    int green;
    int blue;
};

extern const MixColour mixColours[8];

// An index beyond the eight gives grey.
QColor mixColour(int mixtureP);
