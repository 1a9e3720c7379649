#pragma once

class QWidget;

// A window of its own (a dialog, a print preview) carries its help context as every window of the
// program does, and F1 in it asks the main window's help for that context, as Help does for the window
// that is active.
void setHelpContext(QWidget& windowP, int contextP);
