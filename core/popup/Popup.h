#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Halvex::Diving {

// A message for the user, raised by a facade that knows no window. The main window shows it as a
// modal message box and, when answer is set, writes the button pressed there: 0 OK, 1 Cancel. Enter
// presses the default button: OK, unless the popup names Cancel (before what cannot be undone, so that
// Enter pressed as a reflex changes nothing).
struct Popup
{
    enum Type : std::int32_t
    {
        WARNING = 0,
        ERROR = 1,
        INFORMATION = 2,
        CONFIRMATION = 3,
        CUSTOM = 4
    };
    enum Buttons : std::uint32_t
    {
        OK = 1,
        CANCEL = 2
    };
    enum Answer : std::int32_t
    {
        ANSWER_OK = 0,
        ANSWER_CANCEL = 1
    };

    Popup(std::int32_t typeP, std::string textP, std::uint32_t buttonsP, std::int32_t* answerP,
          std::uint32_t defaultButtonP = OK)
        : type(typeP), text(std::move(textP)), buttons(buttonsP), answer(answerP),
          defaultButton(defaultButtonP)
    {}

    std::int32_t type;
    std::string text;
    std::uint32_t buttons;
    std::int32_t* answer;
    // The button Enter presses: OK or CANCEL.
    std::uint32_t defaultButton;
};

} // namespace Halvex::Diving
