#pragma once

#include "core/plan/DivePlanSerie.h"
#include "facades/IUndoFacade.h"
#include "toolkit/TMemberFunctor.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TValueModel.h"

namespace Halvex::Diving {

class UndoStack;

// The undo history of the current plan as two flags and two commands. The core records the steps;
// the facade only steps through them and follows every stack and every change of the current plan.
// The flags start false and are first read at the first change of a stack or of the current plan.
//
// Main thread only. The series outlives the facade.
class UndoFacade : public IUndoFacade
{
public:
    explicit UndoFacade(DivePlanSerie& serieP);

    ModelToolkit::IValueModel<bool>& getCanUndo() override { return m_canUndo; }
    ModelToolkit::IValueModel<bool>& getCanRedo() override { return m_canRedo; }
    SwToolkit::FunctorAbs& getUndoCommand() override { return m_undoCommand; }
    SwToolkit::FunctorAbs& getRedoCommand() override { return m_redoCommand; }

private:
    using Command = SwToolkit::TMemberFunctor0<UndoFacade, void>;

    void undo();
    void redo();
    void recompute();
    void serieChanged(DivePlanSerie::Changed eventP);
    void stackChanged(const UndoStack& stackP);

    DivePlanSerie& m_serie;
    ModelToolkit::TValueModel<bool> m_canUndo{false};
    ModelToolkit::TValueModel<bool> m_canRedo{false};
    Command m_undoCommand{*this, &UndoFacade::undo};
    Command m_redoCommand{*this, &UndoFacade::redo};
    SwToolkit::TSubscription<UndoFacade, DivePlanSerie::Changed> m_serieObserver;
    SwToolkit::TSubscription<UndoFacade, const UndoStack&> m_stackObserver;
};

} // namespace Halvex::Diving
