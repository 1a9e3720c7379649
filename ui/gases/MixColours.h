#pragma once

#include "core/plan/DivePlan.h"

#include <QColor>

// The colour of each of a dive's eight gases, by index: the gas-plan tiles and tank gauges wear it.
struct MixColour
{
    int red;
    int green;
    int blue;
};

extern const MixColour mixColours[Halvex::Diving::DivePlan::NUMBER_OF_MIXTURES];

// An index beyond the eight gives grey.
QColor mixColour(int mixtureP);
