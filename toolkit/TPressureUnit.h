#pragma once

#include "toolkit/NullType.h"
#include "toolkit/TableUnit.h"

namespace Halvex::ModelToolkit {

// Base unit: the hectopascal, the same as the millibar.
template <class M = SwToolkit::NullType>
class TPressureUnit : public TableUnit
{
public:
    TPressureUnit() : TableUnit(ROWS) {}

private:
    static constexpr UnitRow ROWS[] = {
        {"hPa", 1.0L},
        {"bar", 1000.0L},
        {"psi", 68.94757L},
    };
};

} // namespace Halvex::ModelToolkit
