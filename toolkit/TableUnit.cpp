#include "toolkit/TableUnit.h"

#include "toolkit/StringConversion.h"

namespace Halvex::ModelToolkit {

void TableUnit::setSelection(int indexP)
{
    if (!isValid(indexP)) {
        return;
    }
    m_selection = indexP;
    publish(false);
}

unsigned int TableUnit::getText(int indexP, char* bufferP, unsigned int sizeP) const
{
    return copyString(bufferP, sizeP, isValid(indexP) ? m_rows[indexP].name : "unknown");
}

// Both conversions run in long double and round once to double: in double, 3.048 m times the
// reciprocal of 0.3048 shows as 9.999999999999998 ft instead of 10.
double TableUnit::fromBase(double valueP) const
{
    if (m_selection == 0) {
        return valueP;
    }
    return static_cast<double>(static_cast<long double>(valueP) * (1.0L / m_rows[m_selection].factor));
}

double TableUnit::toBase(double valueP) const
{
    if (m_selection == 0) {
        return valueP;
    }
    return static_cast<double>(static_cast<long double>(valueP) * m_rows[m_selection].factor);
}

} // namespace Halvex::ModelToolkit
