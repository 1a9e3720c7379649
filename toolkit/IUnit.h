#pragma once

#include "toolkit/NullType.h"
#include "toolkit/TSelectionModelAbs.h"

namespace Halvex::ModelToolkit {

// A unit model: a selection over the names of the units of one kind of quantity, and the conversion
// between the fixed internal unit (index 0) and the selected one. Clients that show a converted value
// observe the unit and convert again when it publishes.
class IUnit : public TSelectionModelAbs<SwToolkit::NullType>
{
public:
    // From the internal unit to the selected one.
    virtual double fromBase(double valueP) const = 0;
    // From the selected unit to the internal one.
    virtual double toBase(double valueP) const = 0;
};

} // namespace Halvex::ModelToolkit
