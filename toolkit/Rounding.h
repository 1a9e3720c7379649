#pragma once

#include <concepts>

namespace Halvex::SwToolkit {

// The one rounding rule of the planner: valueP rounded to a multiple of 10^eP, halves away from zero
// for both signs (eP = 0 whole units, -2 two decimals, 2 hundreds).
double RoundTo(double valueP, int eP);

// Truncated toward zero; a value outside the int range saturates (a plain cast would be undefined)
// and NaN gives 0.
int toWholeNumber(double valueP);

// The nearest whole number, halves away from zero (RoundTo to units), saturating as toWholeNumber: the
// one way a quantity shows in whole units (3364.88 psi, 232 bar, reads 3365).
int nearestWhole(double valueP);

// A limit (a maximum operating depth) in whole units, rounded toward the surface so that it never shows
// beyond itself: the whole units not above it. A millionth of a unit of rounding noise from the unit
// conversions does not cost a whole unit (3.048 m is 10 ft). Saturates as toWholeNumber does.
int wholeLimit(double valueP);

// min is tested first: a value that is not >= min (NaN included) gives min, even when min > max.
double clamp(double valueP, double minP, double maxP);
// Compares as 32-bit unsigned, so a negative int passed in counts as a huge value.
unsigned int clamp(unsigned int valueP, unsigned int minP, unsigned int maxP);

// Callers pass ints (pressures, counts); without this they would be ambiguous between the two above.
template <std::integral V, std::integral L, std::integral H>
unsigned int clamp(V valueP, L minP, H maxP)
{
    return clamp(static_cast<unsigned int>(valueP), static_cast<unsigned int>(minP),
                 static_cast<unsigned int>(maxP));
}

} // namespace Halvex::SwToolkit
