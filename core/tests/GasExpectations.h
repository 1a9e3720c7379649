/*
 * Lets a test state the planner gases it expects and compares them, in order and field by field,
 * with the mixtures it got.
 */
#pragma once

#include "core/plan/Cylinder.h"
#include "core/plan/PlannerMixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Halvex::Diving::Testing {

// A planner gas as a test expects it.
struct Gas
{
    int state;
    int oxygen;
    int helium;
    Cylinder cylinder;
};

inline void expectGases(const std::vector<PlannerMixture>& mixturesP, const std::vector<Gas>& expectedP)
{
    // A different count ends this function before the loop could index past the shorter list; the
    // calling test itself carries on.
    ASSERT_EQ(mixturesP.size(), expectedP.size());
    for (std::size_t i = 0; i < expectedP.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mixturesP[i].getState(), expectedP[i].state);
        EXPECT_EQ(mixturesP[i].getOxygen(), expectedP[i].oxygen);
        EXPECT_EQ(mixturesP[i].getHelium(), expectedP[i].helium);
        EXPECT_EQ(mixturesP[i].getCylinder(), expectedP[i].cylinder);
    }
}

} // namespace Halvex::Diving::Testing
