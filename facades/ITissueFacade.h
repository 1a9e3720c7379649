#pragma once

#include "toolkit/IValueModel.h"
#include "toolkit/NullType.h"
#include "toolkit/TModelFacadeBase.h"

#include <cstdint>

namespace Halvex::Diving {

// The loads of the nine tissue compartments at the selected second, for the tissue chart. The facade
// never publishes its own event: the chart follows the loads model, which changes only when a byte of
// the record does.
class ITissueFacade : public Adapters::TModelFacadeBase<SwToolkit::NullType>
{
public:
    static constexpr int COMPARTMENTS = 9;

    // Percent of each compartment's tolerated overpressure in use, fastest first, split into the
    // nitrogen and the helium part (each truncated, so they add up to the load or one less). Above 100
    // a compartment is beyond its tolerated pressure; the load is at most 255.
    struct TissueSetData
    {
        std::uint8_t nitrogen[COMPARTMENTS];
        std::uint8_t helium[COMPARTMENTS];

        bool operator==(const TissueSetData& otherP) const = default;
    };

    virtual ModelToolkit::IValueModel<TissueSetData>& getTissueLoads() = 0;
};

} // namespace Halvex::Diving
