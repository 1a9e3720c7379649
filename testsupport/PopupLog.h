#pragma once

#include "core/popup/PopupEvent.h"
#include "toolkit/TSubscription.h"

#include <vector>

namespace Halvex::Diving {

// Keeps every popup raised while it lives, in order, instead of showing it.
class PopupLog
{
public:
    std::vector<Popup> shown;

private:
    void add(const PopupEvent& eventP) { shown.push_back(eventP.getValue()); }

    SwToolkit::TSubscription<PopupLog, const PopupEvent&> m_subscription{PopupEvent::getPublisher(), *this,
                                                                         &PopupLog::add};
};

} // namespace Halvex::Diving
