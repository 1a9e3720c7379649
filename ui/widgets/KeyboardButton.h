#pragma once

class QPushButton;

// A push button as Windows users work it from the keyboard: it is a Tab stop, Enter presses it while it
// has the focus (as Space does), and a dotted frame inside it shows the focus whatever its style sheet
// draws. In a dialog the focused button takes Enter from the default button, as there.
void keyboardButton(QPushButton& buttonP);
