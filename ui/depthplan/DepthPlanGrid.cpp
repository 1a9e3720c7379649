/*
 * Works on cell texts alone, without touching the table widget. After an edit, endOfEdit tidies
 * the rows in place and returns which table rows to drop, then completeRows turns the result into
 * numbers for the facade. toCells goes the other way, and insertLevel changes only the vector,
 * leaving the caller to insert the table row.
 */
#include "ui/depthplan/DepthPlanGrid.h"

#include <charconv>

namespace DepthPlanGrid {

namespace {

int toInt(const std::string& textP)
{
    int value = 0;
    // On failure or overflow value stays 0; "12m" reads as 12.
    std::from_chars(textP.data(), textP.data() + textP.size(), value);
    return value;
}

} // namespace

std::vector<std::size_t> endOfEdit(std::vector<Cells>& rowsP, const std::vector<std::string>& labelsP)
{
    std::vector<std::size_t> removed;
    bool incompleteMet = false;
    std::vector<Cells> kept;
    kept.reserve(rowsP.size() + 1);
    for (std::size_t i = 0; i < rowsP.size(); ++i) {
        Cells row = rowsP[i];
        if (!row.isComplete()) {
            if (incompleteMet) {
                // Prepending gives descending positions, such as {4, 2}, so removing one row
                // doesn't shift those still to go.
                removed.insert(removed.begin(), i);
                continue;
            }
            incompleteMet = true;
        } else if (!incompleteMet && row.gas.empty()) {
            if (kept.empty()) {
                if (!labelsP.empty()) {
                    row.gas = labelsP.front();
                }
            } else {
                // That row is already filled, so a gas carries down: A, empty, empty becomes A, A,
                // A.
                row.gas = kept.back().gas;
            }
        }
        kept.push_back(std::move(row));
    }
    if (!incompleteMet) {
        kept.emplace_back();
    }
    rowsP = std::move(kept);
    return removed;
}

std::vector<Halvex::Diving::IDepthPlanFacade::DepthPlanData> completeRows(const std::vector<Cells>& rowsP)
{
    std::vector<Halvex::Diving::IDepthPlanFacade::DepthPlanData> rows;
    for (const Cells& cells : rowsP) {
        if (cells.isComplete()) {
            rows.push_back({toInt(cells.depth), toInt(cells.time), cells.gas});
        }
    }
    return rows;
}

std::vector<Cells> toCells(const std::vector<Halvex::Diving::IDepthPlanFacade::DepthPlanData>& rowsP)
{
    std::vector<Cells> cells;
    cells.reserve(rowsP.size());
    for (const auto& row : rowsP) {
        // A zero becomes "0", not an empty text, so the row still counts as complete.
        cells.push_back({std::to_string(row.depth), std::to_string(row.time), row.mixture});
    }
    return cells;
}

std::optional<std::size_t> insertLevel(std::vector<Cells>& rowsP, std::optional<std::size_t> focusedP)
{
    if (rowsP.size() < 2 || !focusedP || *focusedP >= rowsP.size()) {
        return std::nullopt;
    }
    const std::size_t at = *focusedP;
    // With focus on 2, row 1 is copied to 2 and the old row 2 moves to 3.
    const Cells copy = rowsP[at == 0 ? 0 : at - 1];
    rowsP.insert(rowsP.begin() + static_cast<std::ptrdiff_t>(at), copy);
    return at;
}

} // namespace DepthPlanGrid
