#pragma once

#include <functional>

class QWidget;

// A window of its own (a dialog, a print preview) carries its help context as every window of the
// program does, and F1 in it asks the main window's help for that context, as Help does for the window
// that is active.
void setHelpContext(QWidget& windowP, int contextP);

// The main window shows the help; the windows below it only ask. It hands in its answers when it comes
// up and empty ones when it goes: with no main window, asking does nothing.
struct HelpAnswers
{
    // The table of contents beside the topic of the active window.
    std::function<void()> contents;
    // The topic of that context.
    std::function<void(int)> context;
};
void setHelpAnswers(HelpAnswers answersP);
void askHelpContents();
void askHelpContext(int contextP);
