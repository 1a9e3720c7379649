#pragma once

#include <functional>

class QPushButton;
class QWidget;

// A push button as Windows users work it from the keyboard: it is a Tab stop, Enter presses it while it
// has the focus (as Space does), and a dotted frame inside it shows the focus whatever its style sheet
// draws. In a dialog the focused button takes Enter from the default button, as there.
void keyboardButton(QPushButton& buttonP);

// A control that the mouse clicks as a button but that is no button (a navigation item, a tile, a label
// that acts as a link): Tab reaches it, a dotted frame markInsetP pixels inside its edge shows the focus
// while it has it, and Enter and Space press it, running pressP, which does what its click does. A
// click still leaves the focus where it was, so the mouse works it as before.
void keyboardPanel(QWidget& panelP, int markInsetP, std::function<void()> pressP);
