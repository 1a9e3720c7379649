#pragma once

#include "core/io/FileFailure.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Halvex::Diving {

// What opening a plan document found besides its plans: why it was refused, or the depths it held
// beyond what the planner takes, with what they were taken as.
struct OpenReport
{
    struct ChangedDepth
    {
        std::string dive;
        double read;  // metres, as the document has it
        double taken; // metres
    };

    // A document of long dives can hold thousands of them; a few tell the user enough.
    static constexpr std::size_t MAX_CHANGED_DEPTHS = 5;

    FileFailure failure = FileFailure::NONE;
    // Each change once per dive, in document order, at most MAX_CHANGED_DEPTHS.
    std::vector<ChangedDepth> changedDepths;
    // True when there were more than the list holds.
    bool moreChangedDepths = false;
};

} // namespace Halvex::Diving
