#pragma once

#include "toolkit/TValueEvent.h"

#include <string>
#include <utility>

namespace Halvex::Diving {

// A message for the user that a facade raises without knowing any window. The main window shows it as a
// modal message box before the raising call returns.
struct Popup
{
    enum Type
    {
        ERROR = 1,
        INFORMATION = 2
    };
    enum Buttons : unsigned
    {
        OK = 1,
        CANCEL = 2
    };

    Popup(int typeP, std::string textP, unsigned buttonsP, int* answerP)
        : type(typeP), text(std::move(textP)), buttons(buttonsP), answer(answerP)
    {}

    int type;
    std::string text;
    unsigned buttons;
    // Null, or where the showing side writes 0 for OK and 1 for Cancel.
    int* answer;
};

// Constructing one publishes the popup to every observer of the class-wide channel. Main thread only.
using PopupEvent = SwToolkit::TValueEvent<Popup>;

} // namespace Halvex::Diving
