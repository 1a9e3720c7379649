/*
 * Exchanges the saved samples with the plan's present ones, so a second swap reverses the first.
 */
#include "core/simulation/UndoSamples.h"

#include "core/plan/DivePlan.h"
#include "core/simulation/DepthSampleContainer.h"

namespace Halvex::Diving {

UndoSamples::UndoSamples(const std::shared_ptr<DivePlan>& planP, DepthSampleContainer* containerP)
    : m_container(containerP), m_plan(planP.get()), m_samples(planP->getSamples())
{}

void UndoSamples::swap()
{
    std::vector<PlanSample> saved = std::move(m_samples);
    // Read before the model is set, because the resulting run replaces the plan's samples.
    m_samples = m_plan->getSamples();
    m_container->getSamples().setValue(SwToolkit::makeSharedVector(std::move(saved)));
}

} // namespace Halvex::Diving
