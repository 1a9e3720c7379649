#pragma once

#include <QObject>
#include <QPointer>

class QWheelEvent;
class QWidget;

// How the fields of every window meet the mouse wheel and the keyboard focus. Installed once on the
// application, it holds for every field, those that grids and dialogs create on the fly included:
// - The wheel gives no control the focus. A field that takes the wheel (spin box, drop-down, slider)
//   takes it only while it has the focus, and only in a turn of the wheel that began over it; else the
//   wheel goes on to what lies under the field, so a page that scrolls scrolls on and no value changes
//   unseen, also when the page brings the field with the focus under the pointer. A turn is a run of
//   wheel events without a pause: one that starts a scroll phase, or comes more than TURN_PAUSE after
//   the last one (by the events' own time stamps), begins the next turn.
// - A text field that gets the focus from the keyboard or from the program (Tab, a page shown again, a
//   window active again) has its whole text selected: what is typed next replaces the value instead of
//   adding digits to it. A click puts the cursor where it was clicked, as ever.
// - A control that gets the focus other than by a click is scrolled into view in the scrolling pages
//   around it, so that nobody types into a field out of sight.
class FieldFocus : public QObject
{
    Q_OBJECT
public:
    // Installs it on the running application; a second call changes nothing.
    static void install();

    // The shortest pause between two turns of the wheel, in milliseconds.
    static constexpr quint64 TURN_PAUSE = 500;

protected:
    bool eventFilter(QObject* watchedP, QEvent* eventP) override;

private:
    explicit FieldFocus(QObject* parentP);

    static bool takesWheel(const QWidget& widgetP);
    // The field that a wheel event over receiverP reaches first, if any.
    static QWidget* fieldUnder(QWidget& receiverP);
    // Keeps the turn up to date with an event from the user, as it reaches the widget under the pointer.
    void followTurn(QWidget& receiverP, const QWheelEvent& eventP);
    bool mayTurn(const QWidget& fieldP, const QWheelEvent& eventP) const;
    static void selectText(QWidget& widgetP);
    static void scrollIntoView(QWidget& widgetP);

    // The present turn of the wheel: the time stamp of its last event and the field with the focus it
    // began over (none: it began over something else, which it goes on scrolling).
    bool m_turning = false;
    quint64 m_lastWheel = 0;
    QPointer<QWidget> m_turnField;
};
