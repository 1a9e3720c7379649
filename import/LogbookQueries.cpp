/*
 * Each query makes one pass over a single table through readRows, naming the columns it needs, and
 * filters the rows inside the visitor, where rowP[i] holds the i-th column named in that call. The
 * filters go through isNumber and isText, which check the value's type and leave the comparison to
 * compareFields. users and dives first collect their matches and then sort them, while samples and
 * bottomGas build their answer during the pass.
 */
#include "import/LogbookQueries.h"

#include <algorithm>
#include <cstddef>

namespace Halvex::Diving::LogbookQueries {

namespace {

const char* const ITEMS = "ITEMS";
const char* const TRACKPOINTS = "TRACKPOINTS";
const char* const GAS_CHANGES = "GasChanges";

// ITEMS rows of these types are logbook users and logged dives.
constexpr int USER_TYPE = 0;
constexpr int DIVE_TYPE = 33;
// The computer model and the log kind the logbook gives a dive read from the trimix computer.
const char* const TRIONA_MODEL = "Triona";
constexpr int TRIONA_LOG_KIND = 4;

// The type check comes first, so a null or a text is turned down before any comparison. Ids arrive
// as unsigned 32-bit numbers and widen to 64 bits without changing sign: 4294967295 stays positive
// and does not match a stored -1.
bool isNumber(const DbValue& valueP, std::int64_t numberP)
{
    return valueP.isNumber() && compareFields(valueP, DbValue(numberP)) == 0;
}

bool isText(const DbValue& valueP, const char* textP)
{
    return valueP.getType() == DbValue::TEXT && compareFields(valueP, DbValue(textP)) == 0;
}

} // namespace

std::vector<std::string> users(ITableSource& sourceP, std::uint32_t userIdP)
{
    std::vector<DbValue> names;
    sourceP.readRows(ITEMS, {"TYPE", "ItemID", "NAME"}, [&](const std::vector<DbValue>& rowP) {
        if (isNumber(rowP[0], USER_TYPE) && isNumber(rowP[1], userIdP)) {
            names.push_back(rowP[2]);
        }
    });
    // Sorts the raw values, not their texts, so that compareFields decides the order; the
    // conversion to text waits until afterwards.
    std::stable_sort(names.begin(), names.end(),
                     [](const DbValue& aP, const DbValue& bP) { return compareFields(aP, bP) < 0; });
    std::vector<std::string> result;
    for (const DbValue& name : names) {
        result.push_back(name.asText());
    }
    return result;
}

std::vector<Dive> dives(ITableSource& sourceP, std::uint32_t userIdP)
{
    // Dive has no start time, so the sort key travels beside it and is dropped once the order is
    // settled.
    struct Row
    {
        DbValue startTime;
        Dive dive;
    };
    std::vector<Row> rows;
    sourceP.readRows(ITEMS,
                     {"Type", "t_custom1", "I_CUSTOM1", "UserID", "StartTime", "ItemID", "Name", "i_custom19",
                      "i_custom18", "Notes"},
                     [&](const std::vector<DbValue>& rowP) {
                         if (isNumber(rowP[0], DIVE_TYPE) && isText(rowP[1], TRIONA_MODEL) &&
                             isNumber(rowP[2], TRIONA_LOG_KIND) && isNumber(rowP[3], userIdP)) {
                             rows.push_back(
                                 Row{rowP[4], Dive{static_cast<std::uint32_t>(rowP[5].asInteger()),
                                                   rowP[6].asText(), rowP[7], rowP[8], rowP[9].asText()}});
                         }
                     });
    // Greater-than puts the latest start first. It must stay strict: equal times have to compare
    // false both ways for the stable sort to keep their stored order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& aP, const Row& bP) {
        return compareFields(aP.startTime, bP.startTime) > 0;
    });
    std::vector<Dive> result;
    for (Row& row : rows) {
        result.push_back(std::move(row.dive));
    }
    return result;
}

std::vector<Sample> samples(ITableSource& sourceP, std::uint32_t logIdP)
{
    std::vector<Sample> result;
    sourceP.readRows(TRACKPOINTS, {"LogID", "SampleTime", "Altitude"}, [&](const std::vector<DbValue>& rowP) {
        if (isNumber(rowP[0], logIdP)) {
            result.push_back(Sample{rowP[1], rowP[2]});
        }
    });
    return result;
}

std::optional<Gas> bottomGas(ITableSource& sourceP, std::uint32_t logIdP)
{
    std::optional<Gas> deepest;
    DbValue deepestDepth;
    sourceP.readRows(GAS_CHANGES, {"LogID", "AvgDepth", "Oxygenmix", "Heliummix"},
                     [&](const std::vector<DbValue>& rowP) {
                         // A null depth is never the maximum; a later row only wins when deeper.
                         if (!isNumber(rowP[0], logIdP) || !rowP[1].isNumber()) {
                             return;
                         }
                         // The first row with a depth is taken without a comparison, as
                         // deepestDepth is still null then. With depths 30, 45 and 45, the second
                         // row replaces the first and the third, comparing equal, changes nothing.
                         if (!deepest || compareFields(rowP[1], deepestDepth) > 0) {
                             deepest = Gas{rowP[2], rowP[3]};
                             deepestDepth = rowP[1];
                         }
                     });
    return deepest;
}

} // namespace Halvex::Diving::LogbookQueries
