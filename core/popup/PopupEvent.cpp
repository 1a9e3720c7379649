/*
 * Passes a popup to the observers from within the constructor, or writes its text to the debug
 * trace when there are none.
 */
#include "core/popup/PopupEvent.h"

#include "toolkit/DebugTrace.h"

namespace Halvex::Diving {

PopupEvent::PopupEvent(const Popup& popupP) : m_value(popupP)
{
    if (getPublisher().empty()) {
        DebugTrace() << "A message was raised while no window shows messages (type " << m_value.type
                     << "): " << m_value.text << "\n";
        return;
    }
    getPublisher().notify(*this);
}

} // namespace Halvex::Diving
