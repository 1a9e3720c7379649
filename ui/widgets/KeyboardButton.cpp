#include "ui/widgets/KeyboardButton.h"

#include "ui/widgets/FocusMark.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

#include <utility>

namespace {

// Inside the rounded corners of the program's shape buttons.
const int MARK_INSET = 3;

// Presses the control on Enter and Space, unless a modifier makes the key another command.
class PressKeys : public QObject
{
public:
    PressKeys(QWidget& panelP, std::function<void()> pressP) : QObject(&panelP), m_press(std::move(pressP))
    {
        panelP.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* eventP) override
    {
        if (eventP->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<const QKeyEvent*>(eventP);
        const bool press =
            key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        if (!press || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        // Held down, the key presses once.
        if (!key->isAutoRepeat()) {
            m_press();
        }
        return true;
    }

private:
    std::function<void()> m_press;
};

} // namespace

void keyboardButton(QPushButton& buttonP)
{
    buttonP.setFocusPolicy(Qt::StrongFocus);
    // A button outside a dialog takes Enter only when it is an auto-default one.
    buttonP.setAutoDefault(true);
    FocusMark::attach(buttonP, MARK_INSET);
}

void keyboardPanel(QWidget& panelP, int markInsetP, std::function<void()> pressP)
{
    panelP.setFocusPolicy(Qt::TabFocus);
    FocusMark::attach(panelP, markInsetP);
    new PressKeys(panelP, std::move(pressP));
}
