#pragma once

#include "import/DbValue.h"
#include "import/ITableSource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Halvex::Diving {

// The four reads of the logbook, evaluated over a table source with the database engine's rules: text
// compares ignore letter case, numeric filters match numbers of any numeric type and never a null or a
// text, sorts are stable so rows that tie keep their stored order, and unsorted results come in stored
// order. An id filter takes the id as the unsigned 32-bit number the filter text would carry, so a
// negative id matches no row. Each read throws DatabaseError when a table or column is missing or the
// rows cannot be read.
namespace LogbookQueries {

// A logged dive of the trimix computer.
struct Dive
{
    std::uint32_t itemId = 0;
    std::string name;
    DbValue cns;
    DbValue otu;
    std::string notes; // the logged tissue text; empty when null
};

struct Sample
{
    DbValue time;  // seconds
    DbValue depth; // metres
};

struct Gas
{
    DbValue oxygen; // percent
    DbValue helium; // percent
};

// SELECT * FROM ITEMS WHERE TYPE = 0 ORDER BY NAME, filtered on ItemID: the user's name, or nothing when
// the logbook has no user of that id.
std::vector<std::string> users(ITableSource& sourceP, std::uint32_t userIdP);

// SELECT ... FROM ITEMS WHERE Type = 33 AND t_custom1 = 'Triona' AND I_CUSTOM1 = 4 ORDER BY StartTime
// DESC, filtered on UserID: the user's trimix-computer dives, newest first.
std::vector<Dive> dives(ITableSource& sourceP, std::uint32_t userIdP);

// SELECT * FROM TRACKPOINTS, filtered on LogID: the dive's depth samples in stored order.
std::vector<Sample> samples(ITableSource& sourceP, std::uint32_t logIdP);

// The dive's GasChanges row with the greatest AvgDepth (the first such row in stored order when several
// share it); none when the dive has no gas change with a depth.
std::optional<Gas> bottomGas(ITableSource& sourceP, std::uint32_t logIdP);

} // namespace LogbookQueries

} // namespace Halvex::Diving
