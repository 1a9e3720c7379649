#pragma once

#include "toolkit/FunctorAbs.h"
#include "toolkit/IValueModel.h"
#include "toolkit/NullType.h"
#include "toolkit/TModelFacadeBase.h"
#include "toolkit/TSharedVector.h"

#include <cstdint>
#include <string>

namespace Halvex::Diving {

// The dives planned one after another: a row per dive with its name and the surface interval before
// it, the selected dive (always the current one) and the commands that insert, append and remove a
// dive. A view selects a dive by setting the selected index, and edits intervals by setting the rows
// to a new list of one row per dive, in series order; anything else is put back as the series is.
class INextDiveFacade : public Adapters::TModelFacadeBase<SwToolkit::NullType>
{
public:
    struct DiveSeriesData
    {
        std::uint32_t hours = 0;
        std::uint32_t minutes = 0; // 0 to 59
        std::string name;

        bool operator==(const DiveSeriesData& otherP) const = default;
    };
    using DiveSeries = SwToolkit::TSharedVector<DiveSeriesData>;

    virtual ModelToolkit::IValueModel<DiveSeries>& getDiveSeries() = 0;
    virtual ModelToolkit::IValueModel<int>& getSelectedDive() = 0;
    // Removes the selected dive; one that holds levels or a logged profile only when the user confirms
    // the question it raises as a popup.
    virtual SwToolkit::FunctorAbs& getRemoveCommand() = 0;
    // A new dive at the selected position.
    virtual SwToolkit::FunctorAbs& getInsertCommand() = 0;
    // A new dive after the last one.
    virtual SwToolkit::FunctorAbs& getAppendCommand() = 0;
};

} // namespace Halvex::Diving
