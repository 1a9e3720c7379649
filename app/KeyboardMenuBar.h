#pragma once

#include <QMenuBar>
#include <QPointer>

// The main menu as Windows shows it from the keyboard: after Alt the title the arrow keys are on stands
// out, as it does while its menu is open (the style marks an open title only); F10 opens the first
// menu. When the keyboard leaves the menu, it goes back to the control it came from; a cell editor
// closes as the menu takes the focus, so from one the keyboard goes back to its table.
class KeyboardMenuBar : public QMenuBar
{
public:
    explicit KeyboardMenuBar(QWidget* parentP);

protected:
    void initStyleOption(QStyleOptionMenuItem* optionP, const QAction* actionP) const override;
    bool event(QEvent* eventP) override;
    bool eventFilter(QObject* watchedP, QEvent* eventP) override;

private:
    // The menu bar gives the focus back only to a control that still exists: after a cell editor it
    // would keep the focus, with nothing on it.
    void giveBackFocus();

    QPointer<QWidget> m_cameFrom;
};
