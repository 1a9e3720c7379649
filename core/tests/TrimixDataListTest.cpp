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
