#pragma once

namespace Halvex::Diving {

// One undoable edit. swap() exchanges the state the step saved with the live state of its plan, so the
// same call serves undo and redo.
class UndoOperation
{
public:
    virtual ~UndoOperation() = default;
    virtual void swap() = 0;
};

} // namespace Halvex::Diving
