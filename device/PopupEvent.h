#pragma once

#include "device/Popup.h"
#include "toolkit/TValueEvent.h"

namespace Halvex::Diving {

// Raising a popup: PopupEvent(Popup(...)) returns once every observer has shown it. Main thread only:
// the channel takes no lock. A popup raised while nobody listens is dropped.
using PopupEvent = SwToolkit::TValueEvent<Popup>;

} // namespace Halvex::Diving
