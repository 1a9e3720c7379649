#pragma once

#include "facades/IDepthPlanFacade.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The editing rules of the depth-plan table, on the texts of its cells. A level's number is its
// position and is not kept. A row is complete when it has a depth and a bottom time.
namespace DepthPlanGrid {

struct Cells
{
    std::string depth;
    std::string time;
    std::string gas;

    bool isComplete() const { return !depth.empty() && !time.empty(); }
    bool operator==(const Cells&) const = default;
};

// After every change of the table: from the top, complete rows without a gas take the first label
// (the first row) or the gas of the row above; below the first incomplete row, other incomplete rows
// go and complete ones are left as they are; without any incomplete row an open row is appended.
// Returns the positions of the rows removed, last first.
std::vector<std::size_t> endOfEdit(std::vector<Cells>& rowsP, const std::vector<std::string>& labelsP);

// The complete rows, top to bottom, as the facade takes them; a depth or time that is no number reads
// as 0.
std::vector<Halvex::Diving::IDepthPlanFacade::DepthPlanData> completeRows(const std::vector<Cells>& rowsP);

std::vector<Cells> toCells(const std::vector<Halvex::Diving::IDepthPlanFacade::DepthPlanData>& rowsP);

// Where a new level goes, a copy of the level above the focused row (of the focused row itself when it
// is the first), inserted above the focused row; nothing with fewer than two rows or no focus.
std::optional<std::size_t> insertLevel(std::vector<Cells>& rowsP, std::optional<std::size_t> focusedP);

} // namespace DepthPlanGrid
