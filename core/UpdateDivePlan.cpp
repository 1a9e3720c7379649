/*
 * Raises the plan's update counter for this object's lifetime; guards may nest, and the plan must
 * outlive them.
 */
#include "core/UpdateDivePlan.h"

#include "core/DivePlan.h"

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
