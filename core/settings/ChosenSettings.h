#pragma once

#include "core/settings/SettingLimits.h"
#include "toolkit/IUnit.h"

namespace Halvex::Diving {

// The settings whose default depends on the unit system (both SACs, the maximum END and the descent
// speed). One of them is a default while it holds the default of its unit system and the user has not
// chosen that value: a switch of the unit system puts the other system's default in. Any other value is
// converted. These flags say which of them the user chose although the value is the default; a value
// other than the default says by itself that it was chosen.
struct ChosenSettings
{
    bool bottomSac = false;
    bool decoSac = false;
    bool maxEnd = false;
    bool descentRate = false;

    bool operator==(const ChosenSettings&) const = default;
};

// The base value is the default of the range, given in the unit, as far as the settings file can tell:
// the file keeps six significant digits.
bool holdsDefault(double baseP, const ModelToolkit::IUnit& unitP, const SettingLimits::Range<double>& rangeP);

} // namespace Halvex::Diving
