#pragma once

#include "toolkit/FunctorAbs.h"
#include "toolkit/IValueModel.h"
#include "toolkit/NullType.h"
#include "toolkit/TModelFacadeBase.h"

namespace Halvex::Diving {

// Undo and redo of the edits of the current dive's plan: two flags that enable the window's controls
// and the two commands. Each dive keeps its own history; the flags follow the dive that is current.
class IUndoFacade : public Adapters::TModelFacadeBase<SwToolkit::NullType>
{
public:
    virtual ModelToolkit::IValueModel<bool>& getCanUndo() = 0;
    virtual ModelToolkit::IValueModel<bool>& getCanRedo() = 0;
    // Each does nothing when its flag is false.
    virtual SwToolkit::FunctorAbs& getUndoCommand() = 0;
    virtual SwToolkit::FunctorAbs& getRedoCommand() = 0;
};

} // namespace Halvex::Diving
