#include "facades/UndoFacade.h"

#include "core/plan/DivePlan.h"
#include "core/plan/UndoStack.h"

namespace Halvex::Diving {

UndoFacade::UndoFacade(DivePlanSerie& serieP)
    : m_serie(serieP), m_serieObserver(DivePlanSerie::getPublisher(), *this, &UndoFacade::serieChanged),
      m_stackObserver(UndoStack::getPublisher(), *this, &UndoFacade::stackChanged)
{}

// The controls are disabled while the flag is false, but a command may still come from a shortcut or
// a stale menu: the stack is asked again.
void UndoFacade::undo()
{
    if (const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
        plan && plan->getUndoStack().canUndo()) {
        plan->getUndoStack().undo();
    }
}

void UndoFacade::redo()
{
    if (const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
        plan && plan->getUndoStack().canRedo()) {
        plan->getUndoStack().redo();
    }
}

void UndoFacade::recompute()
{
    const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
    m_canUndo.setValue(plan && plan->getUndoStack().canUndo());
    m_canRedo.setValue(plan && plan->getUndoStack().canRedo());
}

void UndoFacade::serieChanged(DivePlanSerie::Changed eventP)
{
    if ((eventP.what & DivePlanSerie::CURRENT_CHANGED) != 0) {
        recompute();
    }
}

// Whichever stack published: another plan's stack leaves the current flags as they are.
void UndoFacade::stackChanged(const UndoStack&)
{
    recompute();
}

} // namespace Halvex::Diving
