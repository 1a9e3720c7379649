#include "app/KeyboardMenuBar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QShortcut>
#include <QStyleOptionMenuItem>

namespace {

// The control the keyboard is in: a cell editor counts as its table.
QWidget* controlOf(QWidget* widgetP)
{
    for (QWidget* w = widgetP; w; w = w->parentWidget()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            return view;
        }
        if (w->isWindow()) {
            break;
        }
    }
    return widgetP;
}

// What may end the keyboard's stay on the menu: a key, or the focus coming back to the bar as its menu
// closes or its window is active again.
bool mayLeaveMenu(const QEvent& eventP)
{
    return eventP.type() == QEvent::KeyPress || eventP.type() == QEvent::KeyRelease ||
           eventP.type() == QEvent::FocusIn;
}

} // namespace

KeyboardMenuBar::KeyboardMenuBar(QWidget* parentP) : QMenuBar(parentP)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* oldP, QWidget* nowP) {
        // Back from one of its menus, the keyboard came from where it was before.
        if (nowP == this && oldP && oldP->window() == window()) {
            m_cameFrom = controlOf(oldP);
        }
    });
    // F10 opens the first menu, as Alt and the arrow keys do.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this, [this] {
        if (!actions().isEmpty()) {
            setActiveAction(actions().front());
        }
    });
}

void KeyboardMenuBar::initStyleOption(QStyleOptionMenuItem* optionP, const QAction* actionP) const
{
    QMenuBar::initStyleOption(optionP, actionP);
    if (hasFocus() && (optionP->state & QStyle::State_Selected)) {
        optionP->state |= QStyle::State_Sunken;
    }
}

bool KeyboardMenuBar::event(QEvent* eventP)
{
    const bool handled = QMenuBar::event(eventP);
    if (mayLeaveMenu(*eventP)) {
        giveBackFocus();
    }
    return handled;
}

bool KeyboardMenuBar::eventFilter(QObject* watchedP, QEvent* eventP)
{
    const bool handled = QMenuBar::eventFilter(watchedP, eventP);
    if (mayLeaveMenu(*eventP)) {
        giveBackFocus();
    }
    return handled;
}

// While the keyboard is on the menu, a title is active or a menu is open.
void KeyboardMenuBar::giveBackFocus()
{
    if (hasFocus() && isActiveWindow() && !activeAction() && !QApplication::activePopupWidget() &&
        m_cameFrom && m_cameFrom->isVisible() && m_cameFrom->isEnabled()) {
        m_cameFrom->setFocus(Qt::MenuBarFocusReason);
    }
}
