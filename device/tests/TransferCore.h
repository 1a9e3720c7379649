#pragma once

#include "core/plan/Cylinder.h"
#include "core/plan/DivePlan.h"
#include "core/plan/PlannerMixture.h"
#include "testsupport/CoreFixture.h"

#include <cstdint>

namespace Halvex::Diving::Testing {

// The planner's core as the root builds it, with the gases in cylinders of a chosen kind: the kind
// decides which ppO2 limit a transfer sends.
class TransferCore : public CoreFixture
{
protected:
    using CoreFixture::setGas;

    void setGas(std::uint32_t indexP, int stateP, int oxygenP, int heliumP, int typeP)
    {
        current()->setMixture(indexP,
                              PlannerMixture(stateP, oxygenP, heliumP, Cylinder("", typeP, 0.012, 200000)));
    }

    // A 21/35 bottom gas and a 50 % deco gas.
    void setBottomAndDecoGases()
    {
        setGas(0, PlannerMixture::PRIMARY, 21, 35, Cylinder::BOTTOM);
        setGas(1, PlannerMixture::PRIMARY, 50, 0, Cylinder::DECO);
    }
};

} // namespace Halvex::Diving::Testing
