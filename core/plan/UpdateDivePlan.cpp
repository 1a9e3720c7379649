/*
 * Holds back a plan's change bits while alive; a counter lets guards nest.
 */
#include "core/plan/UpdateDivePlan.h"

#include "core/plan/DivePlan.h"

namespace Halvex::Diving {

UpdateDivePlan::UpdateDivePlan(DivePlan& planP) : m_plan(planP)
{
    ++m_plan.m_updateCounter;
}

UpdateDivePlan::~UpdateDivePlan()
{
    --m_plan.m_updateCounter;
}

} // namespace Halvex::Diving
