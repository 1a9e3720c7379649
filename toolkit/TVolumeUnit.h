/*
 * Gives TableUnit the volume table behind its unit names and conversions.
 */
#pragma once

#include "toolkit/NullType.h"
#include "toolkit/TableUnit.h"

namespace Halvex::ModelToolkit {

// Base unit: the cubic metre.
template <class M = SwToolkit::NullType>
class TVolumeUnit : public TableUnit
{
public:
    TVolumeUnit() : TableUnit(ROWS) {}

private:
    // Row 0 must keep factor 1, since TableUnit returns values unchanged while it is selected.
    static constexpr UnitRow ROWS[] = {
        {"m^3", 1.0L},
        {"cu ft", 0.0283168466L},
        {"l", 0.001L},
    };
};

} // namespace Halvex::ModelToolkit
