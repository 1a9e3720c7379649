#pragma once

#include "core/popup/PopupEvent.h"
#include "toolkit/TSubscription.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Halvex::Diving {

// Keeps every popup raised while it lives, in order, instead of showing it. A popup that asks is
// given the answer set here, if any (Popup::ANSWER_OK or Popup::ANSWER_CANCEL).
class PopupLog
{
public:
    std::vector<Popup> shown;
    std::optional<std::int32_t> answer;

private:
    void add(const PopupEvent& eventP)
    {
        shown.push_back(eventP.getValue());
        if (answer && eventP.getValue().answer) {
            *eventP.getValue().answer = *answer;
        }
    }

    SwToolkit::TSubscription<PopupLog, const PopupEvent&> m_subscription{PopupEvent::getPublisher(), *this,
                                                                         &PopupLog::add};
};

} // namespace Halvex::Diving
