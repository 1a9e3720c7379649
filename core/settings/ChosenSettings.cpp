/*
 * Compares two base values as the settings file would write them, so differences lost in rounding
 * count as equal.
 */
#include "core/settings/ChosenSettings.h"

#include "core/io/XmlAttribute.h"

namespace Halvex::Diving {

bool holdsDefault(double baseP, const ModelToolkit::IUnit& unitP, const SettingLimits::Range<double>& rangeP)
{
    const bool classic = true;
    return formatValue(baseP, classic) == formatValue(unitP.toBase(rangeP.defaultValue), classic);
}

} // namespace Halvex::Diving
