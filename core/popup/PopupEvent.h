#pragma once

#include "core/popup/Popup.h"
#include "toolkit/TEvent.h"

namespace Halvex::Diving {

// Raising a popup: PopupEvent(Popup(...)) returns once every observer has shown it. Main thread only:
// the channel takes no lock. A popup raised while no window listens is not shown; the error log keeps
// its text, so that what the user was to be told is not lost without a trace.
class PopupEvent : public SwToolkit::TEvent<const PopupEvent&>
{
public:
    explicit PopupEvent(const Popup& popupP);

    const Popup& getValue() const { return m_value; }

private:
    Popup m_value;
};

} // namespace Halvex::Diving
