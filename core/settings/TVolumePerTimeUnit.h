#pragma once

#include "toolkit/NullType.h"
#include "toolkit/TableUnit.h"

namespace Halvex::Diving {

// Gas consumption rates. Base unit: the cubic metre per second.
template <class M = SwToolkit::NullType>
class TVolumePerTimeUnit : public ModelToolkit::TableUnit
{
public:
    TVolumePerTimeUnit() : TableUnit(ROWS) {}

private:
    // The consumption tables divers use take a cubic foot as 0.0283 m3, rounder than the volume unit's.
    static constexpr ModelToolkit::UnitRow ROWS[] = {
        {"m^3/s", 1.0L},
        {"cu ft/min", 0.0283L / 60.0L},
        {"l/min", 0.001L / 60.0L},
    };
};

using VolumePerTimeUnit = TVolumePerTimeUnit<SwToolkit::NullType>;

} // namespace Halvex::Diving
