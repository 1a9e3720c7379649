#include "ui/widgets/KeyboardButton.h"

#include "ui/widgets/FocusMark.h"

#include <QPushButton>

namespace {

// Inside the rounded corners of the program's shape buttons.
const int MARK_INSET = 3;

} // namespace

void keyboardButton(QPushButton& buttonP)
{
    buttonP.setFocusPolicy(Qt::StrongFocus);
    // A button outside a dialog takes Enter only when it is an auto-default one.
    buttonP.setAutoDefault(true);
    FocusMark::attach(buttonP, MARK_INSET);
}
