#pragma once

#include "toolkit/NullType.h"
#include "toolkit/TValueEvent.h"

namespace Halvex::Adapters {

struct CommitData
{
    // True: the edit bindings store their pending values; false: they reload them from their models.
    bool commit;
    // Only the bindings of this scope take part; every sender and binding uses 0.
    int scope;
    // The sender's variable into which a binding whose model refused its value writes its control.
    // May be null when the sender does not ask.
    const void** failedControl;
};

// Class-wide: constructing one tells every edit binding of every open view.
using CommitEvent = SwToolkit::TValueEvent<CommitData, SwToolkit::NullType>;

} // namespace Halvex::Adapters
