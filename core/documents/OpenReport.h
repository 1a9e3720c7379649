#pragma once

#include "core/io/FileFailure.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Halvex::Diving {

// What opening a plan document found besides its plans: why it was refused, or the depths and gases it
// held beyond what the planner takes, with what they were taken as.
struct OpenReport
{
    struct ChangedDepth
    {
        std::string dive;
        double read;  // metres, as the document has it
        double taken; // metres
    };

    struct ChangedGas
    {
        std::string dive;
        std::size_t mixture; // 0 to 7, the gas's place in the dive
        int readOxygen;      // percent, as the document has them
        int readHelium;
        int takenOxygen;
        int takenHelium;
    };

    // A document of long dives can hold thousands of them; a few tell the user enough.
    static constexpr std::size_t MAX_CHANGED_DEPTHS = 5;
    // The eight gases of one dive.
    static constexpr std::size_t MAX_CHANGED_GASES = 8;

    FileFailure failure = FileFailure::NONE;
    // Each change once per dive, in document order, at most MAX_CHANGED_DEPTHS.
    std::vector<ChangedDepth> changedDepths;
    // True when there were more than the list holds.
    bool moreChangedDepths = false;
    // Each gas changed, in document order, at most MAX_CHANGED_GASES.
    std::vector<ChangedGas> changedGases;
    bool moreChangedGases = false;
};

} // namespace Halvex::Diving
