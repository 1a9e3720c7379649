/*
 * Gives TableUnit the speed table that its unit names and conversions come from.
 */
#pragma once

#include "toolkit/NullType.h"
#include "toolkit/TableUnit.h"

namespace Halvex::ModelToolkit {

// Base unit: metres per second.
template <class M = SwToolkit::NullType>
class TSpeedUnit : public TableUnit
{
public:
    TSpeedUnit() : TableUnit(ROWS) {}

private:
    // 120 ft/min times 0.3048/60 gives 0.6096 m/s in toBase.
    static constexpr UnitRow ROWS[] = {
        {"m/s", 1.0L},
        {"m/min", 1.0L / 60.0L},
        {"ft/min", 0.3048L / 60.0L},
    };
};

} // namespace Halvex::ModelToolkit
