/*
 * Supplies TableUnit with a fixed table of length units, each row a name and its size in metres.
 */
#pragma once

#include "toolkit/NullType.h"
#include "toolkit/TableUnit.h"

namespace Halvex::ModelToolkit {

// Base unit: the metre.
template <class M = SwToolkit::NullType>
class TLengthUnit : public TableUnit
{
public:
    TLengthUnit() : TableUnit(ROWS) {}

private:
    // One km is 1000 base units, one inch 0.0254.
    static constexpr UnitRow ROWS[] = {
        {"m", 1.0L},     {"km", 1000.0L},   {"cm", 0.01L},       {"mm", 0.001L},     {"yrd", 0.9144L},
        {"ft", 0.3048L}, {"inch", 0.0254L}, {"mile", 1609.344L}, {"nmile", 1852.0L},
    };
};

using LengthUnit = TLengthUnit<SwToolkit::NullType>;

} // namespace Halvex::ModelToolkit
