/*
 * Holds the fixed table of gas colours and turns a gas index into a QColor.
 */
#include "ui/gases/MixColours.h"

#include <iterator>

const MixColour mixColours[Halvex::Diving::DivePlan::NUMBER_OF_MIXTURES] = {
    {77, 197, 214},  {165, 242, 243}, {188, 221, 17},  {241, 250, 192},
    {203, 203, 156}, {161, 103, 153}, {240, 140, 140}, {238, 238, 223}};

QColor mixColour(int mixtureP)
{
    // Guards the table: with eight entries, 7 is the last valid index, while -1 and 8 give grey.
    if (mixtureP < 0 || mixtureP >= static_cast<int>(std::size(mixColours))) {
        return QColor(192, 192, 192);
    }
    const MixColour& colour = mixColours[mixtureP];
    return QColor(colour.red, colour.green, colour.blue);
}
