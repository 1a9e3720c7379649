#pragma once

#include "toolkit/NullType.h"
#include "toolkit/TableUnit.h"

namespace Halvex::ModelToolkit {

// Base unit: the second. A year is 365 days.
template <class M = SwToolkit::NullType>
class TTimeUnit : public TableUnit
{
public:
    TTimeUnit() : TableUnit(ROWS) {}

private:
    static constexpr UnitRow ROWS[] = {
        {"s", 1.0L}, {"min", 60.0L}, {"h", 3600.0L}, {"d", 86400.0L}, {"a", 31536000.0L},
    };
};

} // namespace Halvex::ModelToolkit
