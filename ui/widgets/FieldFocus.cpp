#include "ui/widgets/FieldFocus.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

FieldFocus::FieldFocus(QObject* parentP) : QObject(parentP) {}

void FieldFocus::install()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || application->findChild<FieldFocus*>(QString(), Qt::FindDirectChildrenOnly)) {
        return;
    }
    application->installEventFilter(new FieldFocus(application));
}

// A scroll bar is no field: it scrolls its page under the wheel wherever the focus is.
bool FieldFocus::takesWheel(const QWidget& widgetP)
{
    return qobject_cast<const QAbstractSpinBox*>(&widgetP) || qobject_cast<const QComboBox*>(&widgetP) ||
           (qobject_cast<const QAbstractSlider*>(&widgetP) && !qobject_cast<const QScrollBar*>(&widgetP));
}

QWidget* FieldFocus::fieldUnder(QWidget& receiverP)
{
    for (QWidget* widget = &receiverP; widget; widget = widget->parentWidget()) {
        if (takesWheel(*widget)) {
            return widget;
        }
        if (widget->isWindow() || widget->testAttribute(Qt::WA_NoMousePropagation)) {
            break;
        }
    }
    return nullptr;
}

// A clock that goes back (another source of events, or one that wrapped) begins a turn too.
void FieldFocus::followTurn(QWidget& receiverP, const QWheelEvent& eventP)
{
    const quint64 time = eventP.timestamp();
    const bool begins = !m_turning || eventP.phase() == Qt::ScrollBegin || time < m_lastWheel ||
                        time - m_lastWheel > TURN_PAUSE;
    m_turning = true;
    m_lastWheel = time;
    if (begins) {
        QWidget* field = fieldUnder(receiverP);
        m_turnField = field && field->hasFocus() ? field : nullptr;
    }
}

// The user's event reaches the widget under the pointer as itself and goes on to its parents as copies
// with its time stamp; an event that the program sends itself is no part of a turn.
bool FieldFocus::mayTurn(const QWidget& fieldP, const QWheelEvent& eventP) const
{
    if (!fieldP.hasFocus()) {
        return false;
    }
    const bool ofTheTurn = eventP.spontaneous() || (m_turning && eventP.timestamp() == m_lastWheel);
    return !ofTheTurn || m_turnField == &fieldP;
}

void FieldFocus::selectText(QWidget& widgetP)
{
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(&widgetP)) {
        spin->selectAll();
    } else if (auto* edit = qobject_cast<QLineEdit*>(&widgetP); edit && !edit->isReadOnly()) {
        edit->selectAll();
    }
}

void FieldFocus::scrollIntoView(QWidget& widgetP)
{
    for (QWidget* outer = widgetP.parentWidget(); outer; outer = outer->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(outer)) {
            area->ensureWidgetVisible(&widgetP);
        }
    }
}

bool FieldFocus::eventFilter(QObject* watchedP, QEvent* eventP)
{
    if (!watchedP->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watchedP);
    switch (eventP->type()) {
    case QEvent::Polish:
        if (widget->focusPolicy() == Qt::WheelFocus) {
            widget->setFocusPolicy(Qt::StrongFocus);
        }
        break;
    case QEvent::Wheel: {
        const auto& wheel = static_cast<const QWheelEvent&>(*eventP);
        if (wheel.spontaneous()) {
            followTurn(*widget, wheel);
        }
        // Left to the parents: the event goes on to them as one nobody took.
        if (takesWheel(*widget) && !mayTurn(*widget, wheel)) {
            eventP->ignore();
            return true;
        }
        break;
    }
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(eventP)->reason();
        // A click means the place clicked; back from a popup (a list, a context menu) the field goes on
        // as it was.
        if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason) {
            selectText(*widget);
            scrollIntoView(*widget);
        }
        break;
    }
    default:
        break;
    }
    return false;
}
