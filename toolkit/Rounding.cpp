#include "toolkit/Rounding.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace Halvex::SwToolkit {

namespace {

// "Not at least min" rather than "below min", so that a NaN gives min.
template <class T>
T clampValue(T valueP, T minP, T maxP)
{
    if (!(valueP >= minP)) {
        return minP;
    }
    if (valueP > maxP) {
        return maxP;
    }
    return valueP;
}

} // namespace

int toWholeNumber(double valueP)
{
    if (std::isnan(valueP)) {
        return 0;
    }
    if (valueP >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (valueP <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(valueP);
}

int nearestWhole(double valueP)
{
    return toWholeNumber(RoundTo(valueP, 0));
}

int wholeLimit(double valueP)
{
    const double ROUNDING_NOISE = 1.0e-6;
    return toWholeNumber(std::floor(valueP + ROUNDING_NOISE));
}

double RoundTo(double valueP, int eP)
{
    const bool negative = valueP < 0.0;
    if (negative) {
        valueP = -valueP;
    }
    // Exact for every exponent the planner uses; a power kept in a double cannot wrap to 0.
    double power = 1.0;
    for (int n = std::abs(eP); n > 0; --n) {
        power *= 10.0;
    }
    const double step = eP < 0 ? 1.0 / power : power;
    const double quotient = valueP / step + 0.5;
    // NaN and quotients beyond the 64-bit range have no integer to round to: converting them would be
    // undefined, so such a value comes back as it was.
    if (!(quotient < 9223372036854775808.0)) {
        return negative ? -valueP : valueP;
    }
    const double result = static_cast<double>(static_cast<std::int64_t>(quotient)) * step;
    // A small negative value that rounds to zero gives 0, not -0, which a text field would show as "-0".
    return negative && result != 0.0 ? -result : result;
}

double clamp(double valueP, double minP, double maxP)
{
    return clampValue(valueP, minP, maxP);
}

unsigned int clamp(unsigned int valueP, unsigned int minP, unsigned int maxP)
{
    return clampValue(valueP, minP, maxP);
}

} // namespace Halvex::SwToolkit
