/*
 * Checks the row rules of the depth-plan table on plain cell texts, with no widget involved.
 * endOfEdit and insertLevel change the vector they are given and return the row indexes concerned,
 * so their cases compare both the result and the changed rows. completeRows and toCells convert
 * between cell texts and the facade's numbers.
 */
#include "ui/depthplan/DepthPlanGrid.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using DepthPlanGrid::Cells;
using Row = Halvex::Diving::IDepthPlanFacade::DepthPlanData;

namespace {

const std::vector<std::string> LABELS{"Mix1: 21", "Mix2: 50"};
const Cells OPEN{};

// A row is incomplete while its depth or its time is empty. The topmost incomplete row is kept as
// the open one, and a new row is appended only when none is left: with row 0's depth emptied, row
// 0 takes that part and the open row 2 goes.
TEST(DepthPlanGrid, EndOfEditKeepsOneOpenRowFillsGasesAndDropsIncompleteRowsBelowTheFirst)
{
    const struct
    {
        const char* name;
        std::vector<Cells> rows;
        std::vector<std::string> labels;
        std::vector<Cells> expected;
        // Indexes into the rows as they stood before the removal, highest first: taking out 4
        // leaves 2 pointing at the same row, so they can be removed one by one.
        std::vector<std::size_t> removed;
    } cases[] = {
        {"an empty table gets its open row", {}, LABELS, {OPEN}, {}},
        {"a depth alone completes nothing", {{"30", "", ""}}, LABELS, {{"30", "", ""}}, {}},
        {"the first level takes the first gas",
         {{"30", "20", ""}},
         LABELS,
         {{"30", "20", "Mix1: 21"}, OPEN},
         {}},
        {"a later level takes the gas above it",
         {{"30", "20", "Mix2: 50"}, {"20", "5", ""}, OPEN},
         LABELS,
         {{"30", "20", "Mix2: 50"}, {"20", "5", "Mix2: 50"}, OPEN},
         {}},
        {"without gases the first level stays without one",
         {{"30", "20", ""}},
         {},
         {{"30", "20", ""}, OPEN},
         {}},
        {"an emptied first depth: the open row goes, the level below stays without a filled gas",
         {{"", "20", "Mix1: 21"}, {"25", "5", ""}, OPEN},
         LABELS,
         {{"", "20", "Mix1: 21"}, {"25", "5", ""}},
         {2}},
        {"every incomplete row below the first goes, last first",
         {{"30", "20", "Mix1: 21"}, {"", "", ""}, {"", "7", ""}, {"25", "5", "Mix1: 21"}, {"12", "", ""}},
         LABELS,
         {{"30", "20", "Mix1: 21"}, {"", "", ""}, {"25", "5", "Mix1: 21"}},
         {4, 2}},
    };
    for (const auto& c : cases) {
        std::vector<Cells> rows = c.rows;
        EXPECT_EQ(DepthPlanGrid::endOfEdit(rows, c.labels), c.removed) << c.name;
        EXPECT_EQ(rows, c.expected) << c.name;
    }
}

// A gas is not needed for a row to be complete: {"131", "5", ""} passes, while {"", "20", ""}
// lacks a depth and is skipped.
TEST(DepthPlanGrid, OnlyCompleteRowsReachTheFacade)
{
    const std::vector<Cells> rows{{"30", "20", "Mix1: 21"}, {"", "20", ""}, {"131", "5", ""}, OPEN};
    EXPECT_EQ(DepthPlanGrid::completeRows(rows), (std::vector<Row>{{30, 20, "Mix1: 21"}, {131, 5, ""}}));
    EXPECT_EQ(DepthPlanGrid::toCells({{30, 20, "Mix1: 21"}}), (std::vector<Cells>{{"30", "20", "Mix1: 21"}}));
}

TEST(DepthPlanGrid, InsertCopiesTheLevelAboveTheFocusedRowAboveIt)
{
    const std::vector<Cells> levels{{"30", "20", "A"}, {"25", "5", "B"}, {"20", "5", "C"}, OPEN};
    const struct
    {
        const char* name;
        std::vector<Cells> rows;
        std::optional<std::size_t> focused;
        // Where the copy lands, which is the focused index itself: with 2 focused, row 1 (25, 5,
        // B) is copied to 2 and the old row 2 moves to 3. Row 0 has no level above it and is
        // doubled itself. Empty when nothing was inserted.
        std::optional<std::size_t> at;
        std::vector<Cells> expected;
    } cases[] = {
        {"third row focused",
         levels,
         2,
         2,
         {{"30", "20", "A"}, {"25", "5", "B"}, {"25", "5", "B"}, {"20", "5", "C"}, OPEN}},
        {"first row focused",
         levels,
         0,
         0,
         {{"30", "20", "A"}, {"30", "20", "A"}, {"25", "5", "B"}, {"20", "5", "C"}, OPEN}},
        {"no focus", levels, std::nullopt, std::nullopt, levels},
        {"a single row", {OPEN}, 0, std::nullopt, {OPEN}},
    };
    for (const auto& c : cases) {
        std::vector<Cells> rows = c.rows;
        EXPECT_EQ(DepthPlanGrid::insertLevel(rows, c.focused), c.at) << c.name;
        EXPECT_EQ(rows, c.expected) << c.name;
    }
}

} // namespace
