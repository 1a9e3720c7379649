#include "core/simulation/TrimixDataList.h"
#include "ModelDifference.h"
#include "core/simulation/TrimixState.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Halvex::Diving;
using namespace Halvex::Diving::Testing;

namespace {

// The snapshots only point at their bases; the list that recorded them owns those. A copy of the
// list, and a single-snapshot copy, must read the same once the recording list is gone, and a new
// base must start with every gas switch.
TEST(TrimixDataListTest, CopiesReadTheSameAfterTheRecordingListIsGone)
{
    std::vector<TrimixDataList::FullCopy> expected;
    std::optional<TrimixDataList> recorded(std::in_place);
    recorded->keepFullCopies();
    {
        TrimixState state;
        state.m_tissues.init(true, 2, 0, &state.m_rgbm);
        const int gases[][2] = {{21, 35}, {50, 0}, {100, 0}};
        for (const auto& gas : gases) {
            state.m_tissues.setMixture(gas[0], gas[1]);
            for (int second = 0; second < 100; ++second) {
                state.m_tissues.step(1, 30.0 - second * 0.1);
                state.record(*recorded);
            }
        }
    }
    expected = recorded->getFullCopies();
    ASSERT_EQ(expected.size(), 300u);
    const TrimixDataList copy = *recorded;
    TrimixDataList single;
    single.assignCopy((*recorded)[150]);
    ASSERT_EQ(&(*recorded)[0].getBase(), &(*recorded)[99].getBase());
    ASSERT_NE(&(*recorded)[99].getBase(), &(*recorded)[100].getBase());
    recorded.reset();

    ASSERT_EQ(copy.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(difference(copy[i].getTissues(), expected[i].tissues), "") << "second " << i;
        ASSERT_EQ(difference(copy[i].getRgbm(), expected[i].rgbm), "") << "second " << i;
        ASSERT_EQ(difference(copy[i].getAscent(), expected[i].ascent), "") << "second " << i;
    }
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(difference(single.back().getTissues(), expected[150].tissues), "");
    EXPECT_EQ(single.back().getMixture().getOxygen(), 50);
    EXPECT_EQ(single.back().getNoDecoTime(), expected[150].tissues.noDecoTimeM);
}

} // namespace

namespace {

// A state at 30 m: fresh from init when freshP (its reference gas still marked for a recompute),
// else after a switch to trimix.
TrimixState stateAt30m(bool freshP)
{
    TrimixState state;
    state.m_tissues.init(true, 2, 0, &state.m_rgbm);
    if (!freshP) {
        state.m_tissues.setMixture(21, 35);
    }
    return state;
}

// Emptying a list keeps its bases for the next filling, which must read exactly like a new list, the
// gases' recompute marks included; the front of a list copied elsewhere reads the same once the list
// is gone.
TEST(TrimixDataListTest, ARefilledListAndACopiedFrontReadLikeTheirRecording)
{
    TrimixDataList list;
    list.keepFullCopies();
    for (const bool fresh : {false, true}) {
        SCOPED_TRACE(fresh);
        list.clear();
        TrimixState state = stateAt30m(fresh);
        for (int second = 0; second < 50; ++second) {
            state.m_tissues.step(1, 30);
            state.record(list);
            if (second == 20) {
                // A new base in the middle of the stretch.
                state.m_tissues.setMixture(50, 0);
            }
        }
        ASSERT_EQ(list.size(), 50u);
        for (std::size_t i = 0; i < list.size(); ++i) {
            ASSERT_EQ(difference(list[i].getTissues(), list.getFullCopies()[i].tissues), "")
                << "second " << i;
        }
    }

    std::optional<TrimixDataList> recorded = list;
    TrimixDataList front;
    front.assignFront(*recorded, 30);
    recorded.reset();
    ASSERT_EQ(front.size(), 30u);
    for (std::size_t i = 0; i < front.size(); ++i) {
        ASSERT_EQ(difference(front[i].getTissues(), list.getFullCopies()[i].tissues), "") << "second " << i;
    }
    EXPECT_NE(&front[0].getBase(), &front[29].getBase());
    EXPECT_EQ(&front[0].getBase(), &front[20].getBase());
}

} // namespace
