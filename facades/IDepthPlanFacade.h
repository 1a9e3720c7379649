#pragma once

#include "toolkit/FunctorAbs.h"
#include "toolkit/IValueModel.h"
#include "toolkit/NullType.h"
#include "toolkit/TModelFacadeBase.h"
#include "toolkit/TSharedVector.h"

#include <string>

namespace Halvex::Diving {

// The current dive's plan as the depth-plan table shows it: one row per level with its maximum depth in
// the length unit shown, its bottom time in minutes and the label of its gas. The page writes edited
// rows into the rows model and runs the apply command; the facade turns them into plan samples with
// the travel between the levels, and rebuilds the rows when the simulated plan comes back. The facade
// never publishes its own event: the page follows the models.
class IDepthPlanFacade : public Adapters::TModelFacadeBase<SwToolkit::NullType>
{
public:
    struct DepthPlanData
    {
        int depth = 0; // whole metres or feet
        int time = 0;  // whole minutes
        // "Mix2: 32"; empty for a level whose gas is not a primary one.
        std::string mixture;

        bool operator==(const DepthPlanData&) const = default;
    };
    using Rows = SwToolkit::TSharedVector<DepthPlanData>;
    using Names = SwToolkit::TSharedVector<std::string>;

    virtual ModelToolkit::IValueModel<Rows>& getRows() = 0;
    // The labels a level may take: the current plan's primary gases in index order.
    virtual ModelToolkit::IValueModel<Names>& getMixtureNames() = 0;
    virtual SwToolkit::FunctorAbs& getApplyCommand() = 0;
    // The deepest depth the table accepts, in the length unit shown.
    virtual ModelToolkit::IValueModel<int>& getMaxDepthLimit() = 0;
    // Counts the dives the rows have shown: it changes, before the rows do, whenever they begin to show
    // another dive (another dive of the series, a new or an opened plan).
    virtual ModelToolkit::IValueModel<int>& getDiveShown() = 0;
};

} // namespace Halvex::Diving
