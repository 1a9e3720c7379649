#pragma once

#include "core/plan/ProfileSample.h"

namespace Halvex::Diving {

class PlannerMixture;

// A profile point with the planner gas breathed from there on. The gas points into the mixture list
// of the plan the sample belongs to. The time is a run time in a plan's samples and a duration in the
// levels of the depth-plan table.
struct PlanSample : ProfileSample
{
    PlanSample() = default;
    PlanSample(std::uint32_t timeP, double depthP, const PlannerMixture* mixtureP)
        : ProfileSample(timeP, depthP), mixture(mixtureP)
    {}

    bool operator==(const PlanSample& otherP) const
    {
        return ProfileSample::operator==(otherP) && mixture == otherP.mixture;
    }

    const PlannerMixture* mixture = nullptr;
};

} // namespace Halvex::Diving
