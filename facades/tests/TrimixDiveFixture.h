#pragma once

#include "core/plan/Cylinder.h"
#include "core/plan/DivePlan.h"
#include "core/plan/PlannerMixture.h"
#include "testsupport/CoreFixture.h"
#include "toolkit/TSubscription.h"

namespace Halvex::Diving::Testing {

// Counts the gases set into any plan while it lives.
class MixtureCount
{
public:
    int count = 0;

private:
    void changed(const PlannerMixture&) { ++count; }

    SwToolkit::TSubscription<MixtureCount, const PlannerMixture&> m_observer{DivePlan::getMixturePublisher(),
                                                                             *this, &MixtureCount::changed};
};

// The core with a decompression dive as current plan: 40 m for 25 minutes (descent included) on trimix
// 21/35 from a 24-litre bottom cylinder, with 50 % oxygen from an 11-litre deco cylinder, both filled
// to 232 bar.
class TrimixDiveFixture : public CoreFixture
{
protected:
    static constexpr double BOTTOM_SIZE = 0.024;
    static constexpr double DECO_SIZE = 0.011;
    static constexpr int FILL = 232000;

    void planTrimixDive()
    {
        current()->setMixture(0, PlannerMixture(PlannerMixture::PRIMARY, 21, 35,
                                                Cylinder("", Cylinder::BOTTOM, BOTTOM_SIZE, FILL)));
        current()->setMixture(
            1, PlannerMixture(PlannerMixture::PRIMARY, 50, 0, Cylinder("", Cylinder::DECO, DECO_SIZE, FILL)));
        edit(40, 1500);
    }
};

} // namespace Halvex::Diving::Testing
