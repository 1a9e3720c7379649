#include "import/LogbookQueries.h"
#include "import/MemoryTableSource.h"
#include "testsupport/logbook/LogbookFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Halvex::Diving;

namespace {

class LogbookQueriesTest : public ::testing::Test
{
protected:
    LogbookQueriesTest() { Fixture::fill(source, Fixture::logbook()); }

    std::vector<std::uint32_t> diveIds(int userP)
    {
        std::vector<std::uint32_t> ids;
        for (const LogbookQueries::Dive& dive :
             LogbookQueries::dives(source, static_cast<std::uint32_t>(userP))) {
            ids.push_back(dive.itemId);
        }
        return ids;
    }

    MemoryTableSource source;
};

} // namespace

// Only the start-up user's row; an unknown or negative id (filtered as a huge unsigned) finds none.
TEST_F(LogbookQueriesTest, UsersOfTheId)
{
    EXPECT_EQ(LogbookQueries::users(source, Fixture::BOB), (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(LogbookQueries::users(source, Fixture::ANNA), (std::vector<std::string>{"anna"}));
    EXPECT_TRUE(LogbookQueries::users(source, 99).empty());
    EXPECT_TRUE(LogbookQueries::users(source, static_cast<std::uint32_t>(-1)).empty());
}

TEST(LogbookQueries, UsersInNameOrderIgnoringCaseTiesInStoredOrder)
{
    MemoryTableSource source;
    Fixture::Table users = Fixture::items();
    for (const char* name : {"carl", "Bea", "anna", "bea", "Al"}) {
        users.rows.push_back({1, 0, name});
    }
    users.rows.push_back({1, 0}); // no name: first, read as empty
    Fixture::fill(source, {users});
    EXPECT_EQ(LogbookQueries::users(source, 1),
              (std::vector<std::string>{"", "Al", "anna", "Bea", "bea", "carl"}));
}

// Type 33, the trimix computer's model in any letter case, log kind 4, the user's: newest first, and
// the two that started at the same time in stored order. A type, model or kind that differs, or a
// missing type, leaves the item out.
TEST_F(LogbookQueriesTest, TrimixDivesOfTheUserNewestFirst)
{
    EXPECT_EQ(diveIds(Fixture::BOB), (std::vector<std::uint32_t>{102, 101, 103, 109}));
    EXPECT_EQ(diveIds(Fixture::ANNA), (std::vector<std::uint32_t>{106}));
    EXPECT_TRUE(diveIds(99).empty());

    const std::vector<LogbookQueries::Dive> dives = LogbookQueries::dives(source, Fixture::BOB);
    EXPECT_EQ(dives[1].name, "Wreck");
    EXPECT_EQ(dives[1].cns, DbValue(Fixture::WRECK_CNS));
    EXPECT_EQ(dives[1].otu, DbValue(Fixture::WRECK_OTU));
    EXPECT_TRUE(dives[3].cns == DbValue(1) && dives[3].notes.empty());
}

TEST_F(LogbookQueriesTest, SamplesOfTheDiveInStoredOrder)
{
    std::vector<std::pair<std::int64_t, double>> reef;
    for (const LogbookQueries::Sample& sample : LogbookQueries::samples(source, 103)) {
        reef.emplace_back(sample.time.asInteger(), sample.depth.asDouble());
    }
    EXPECT_EQ(reef, (std::vector<std::pair<std::int64_t, double>>{
                        {0, 0.4}, {30, 10.2}, {900, 42.0}, {1600, 6.0}, {2100, 0.0}}));
    EXPECT_TRUE(LogbookQueries::samples(source, 109).empty());
}

// The deepest gas change; of two at the same depth the first stored; a change without a depth is never
// the deepest; none without a change.
TEST_F(LogbookQueriesTest, BottomGasIsTheDeepestChange)
{
    const struct
    {
        std::uint32_t dive;
        bool found;
        int oxygen;
        int helium;
    } cases[] = {{101, true, 21, 35}, {103, true, 18, 45}, {106, true, 32, 0}, {102, false, 0, 0}};
    for (const auto& c : cases) {
        const std::optional<LogbookQueries::Gas> gas = LogbookQueries::bottomGas(source, c.dive);
        ASSERT_EQ(gas.has_value(), c.found) << c.dive;
        if (gas) {
            EXPECT_EQ(gas->oxygen.asInteger(), c.oxygen) << c.dive;
            EXPECT_EQ(gas->helium.asInteger(), c.helium) << c.dive;
        }
    }
}

TEST(LogbookQueries, MissingTableOrColumnIsADatabaseError)
{
    MemoryTableSource source;
    EXPECT_THROW(LogbookQueries::users(source, 0), DatabaseError);
    source.addTable("items", {{"ItemID", DbValue::INTEGER}, {"Type", DbValue::INTEGER}});
    EXPECT_THROW(LogbookQueries::users(source, 0), DatabaseError);
}
