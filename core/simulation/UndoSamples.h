#pragma once

#include "core/plan/PlanSample.h"
#include "core/plan/UndoOperation.h"

#include <memory>
#include <vector>

namespace Halvex::Diving {

class DepthSampleContainer;
class DivePlan;

// The undo step of an edit of a plan's samples. Undo and redo alike put the saved samples back into
// the container's sample model, which simulates them and commits them into the plan when the run
// completes, and keep the plan's present samples for the way back.
class UndoSamples : public UndoOperation
{
public:
    // Saves the plan's present samples.
    UndoSamples(const std::shared_ptr<DivePlan>& planP, DepthSampleContainer* containerP);

    void swap() override;

private:
    DepthSampleContainer* m_container;
    // The plan owns this step through its undo stack, so it outlives it.
    DivePlan* m_plan;
    std::vector<PlanSample> m_samples;
};

} // namespace Halvex::Diving
