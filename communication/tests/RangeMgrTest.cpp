/*
 * Checks a set of ranges whose two ends both belong to the range, as a record of what is already
 * held. Ranges go in through add, which keeps them sorted and merged, and missing then tells what
 * is still to be fetched.
 */
#include "communication/TRangeMgr.h"

#include <gtest/gtest.h>

#include <vector>

using Halvex::Communication::TRangeMgr;
using Range = Halvex::Communication::TRange<unsigned int>;

namespace {

TRangeMgr<unsigned int> holding(const std::vector<Range>& rangesP)
{
    TRangeMgr<unsigned int> set;
    for (const Range& r : rangesP) {
        set.add(r);
    }
    return set;
}

} // namespace

TEST(RangeMgrTest, AddKeepsRangesSortedDisjointAndMergesNeighbours)
{
    struct Case
    {
        std::vector<Range> added;
        std::vector<Range> held;
    };
    // Ranges merge when they overlap or touch: 26 and 27 are neighbours, while 10 and 12 leave 11
    // open. The last case guards the top of the number range, where 0xFFFFFFFF + 1 wraps to 0 and
    // would look like a neighbour of the range starting there.
    const Case cases[] = {
        {{{0, 26}, {27, 53}}, {{0, 53}}},
        {{{100, 110}, {0, 10}, {11, 99}}, {{0, 110}}},
        {{{20, 30}, {0, 10}}, {{0, 10}, {20, 30}}},
        {{{0, 10}, {20, 30}, {12, 14}}, {{0, 10}, {12, 14}, {20, 30}}},
        {{{0, 5}, {10, 15}, {20, 25}, {3, 22}}, {{0, 25}}},
        {{{0, 5}, {10, 15}, {40, 50}, {12, 18}}, {{0, 5}, {10, 18}, {40, 50}}},
        {{{5, 8}, {1, 0}}, {{5, 8}}}, // an empty range adds nothing
        {{{0xFFFFFFF0u, 0xFFFFFFFFu}, {0, 3}}, {{0, 3}, {0xFFFFFFF0u, 0xFFFFFFFFu}}},
    };
    for (const Case& c : cases) {
        // The trace reads the first added range, so a case needs at least one.
        SCOPED_TRACE(::testing::Message()
                     << "case with " << c.added.size() << " ranges, first " << c.added.front().first);
        EXPECT_EQ(holding(c.added).ranges(), c.held);
    }
}

TEST(RangeMgrTest, MissingGivesAPartThatCoversEverythingNotHeld)
{
    struct Case
    {
        std::vector<Range> held;
        Range asked;
        Range missing;
    };
    // First above last marks the empty range, here the answer when all is held.
    const Range none{1, 0};
    // The answer is a single range. With 30 to 35 held inside 20 to 40 two pieces are missing, so
    // the whole request is returned, including the part already held.
    const Case cases[] = {
        {{{0, 26}}, {20, 40}, {27, 40}},  // held range covers the beginning
        {{{30, 35}}, {20, 40}, {20, 40}}, // held range strictly inside
        {{{10, 50}}, {20, 40}, none},     // covered
        {{{30, 50}}, {20, 40}, {20, 29}}, // held range covers the end
        {{}, {20, 40}, {20, 40}},
        {{{0, 10}, {50, 60}}, {20, 40}, {20, 40}}, // nothing overlaps
        {{{0, 10}, {20, 30}, {40, 50}}, {45, 55}, {51, 55}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "asked " << c.asked.first << ".." << c.asked.last);
        EXPECT_EQ(holding(c.held).missing(c.asked), c.missing);
    }
}
