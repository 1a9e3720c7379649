/*
 * Draws the focus frame as a transparent child widget laid over the control. The child filters its
 * control's events and, on each one that can affect the frame, matches its size, raises itself and
 * shows or hides. The control owns it, and its object name is how it is found again.
 */
#include "ui/widgets/FocusMark.h"

#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QWidget>

namespace {

const char* const MARK_NAME = "focusMark";

class Mark : public QWidget
{
public:
    Mark(QWidget& controlP, int insetP) : QWidget(&controlP), m_control(controlP), m_inset(insetP)
    {
        setObjectName(QString::fromLatin1(MARK_NAME));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setVisible(false);
        controlP.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watchedP, QEvent* eventP) override
    {
        if (watchedP == &m_control) {
            switch (eventP->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::Resize:
            case QEvent::Show:
            // A child added later would be stacked above the frame, so the frame has to be raised
            // again.
            case QEvent::ChildAdded:
                follow();
                break;
            default:
                break;
            }
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QPen pen(palette().color(QPalette::WindowText));
        pen.setStyle(Qt::DotLine);
        pen.setCosmetic(true);
        painter.setPen(pen);
        // The extra 1 makes room for the pen: with inset 1 in a width of 100, the outline covers
        // pixels 1 to 98.
        painter.drawRect(rect().adjusted(m_inset, m_inset, -m_inset - 1, -m_inset - 1));
    }

private:
    // Over everything the control holds, as large as the control, shown while it has the focus.
    void follow()
    {
        setGeometry(m_control.rect());
        const bool focused = m_control.hasFocus();
        if (focused) {
            raise();
        }
        setVisible(focused);
    }

    QWidget& m_control;
    int m_inset;
};

} // namespace

namespace FocusMark {

void attach(QWidget& controlP, int insetP)
{
    // A second call keeps the existing frame and its inset.
    if (!of(controlP)) {
        new Mark(controlP, insetP);
    }
}

QWidget* of(const QWidget& controlP)
{
    return controlP.findChild<QWidget*>(QString::fromLatin1(MARK_NAME), Qt::FindDirectChildrenOnly);
}

} // namespace FocusMark
