#include "ui/widgets/ControlEvents.h"

#include "ui/widgets/RadioGroup.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSlider>

namespace Halvex::Adapters {

namespace {

// The connection lives as long as the control: the relay is the control's child context.
template <class C, class Signal>
void relay(C& controlP, Signal signalP, int kindP, EventDispatch dispatchP)
{
    const void* sender = &controlP;
    QObject::connect(&controlP, signalP, &controlP,
                     [sender, kindP, dispatch = std::move(dispatchP)] { dispatch(sender, kindP); });
}

} // namespace

void relayEvents(QComboBox& controlP, int kindP, EventDispatch dispatchP)
{
    relay(controlP, &QComboBox::activated, kindP, std::move(dispatchP));
}

void relayEvents(RadioGroup& controlP, int kindP, EventDispatch dispatchP)
{
    relay(controlP, &RadioGroup::clicked, kindP, std::move(dispatchP));
}

void relayEvents(QAbstractButton& controlP, int kindP, EventDispatch dispatchP)
{
    relay(controlP, &QAbstractButton::clicked, kindP, std::move(dispatchP));
}

void relayEvents(QDoubleSpinBox& controlP, int kindP, EventDispatch dispatchP)
{
    relay(controlP, &QDoubleSpinBox::editingFinished, kindP, std::move(dispatchP));
}

void relayEvents(QLineEdit& controlP, int kindP, EventDispatch dispatchP)
{
    relay(controlP, &QLineEdit::editingFinished, kindP, std::move(dispatchP));
}

// actionTriggered comes from the user's keys, wheel and drags only; setValue does not send it.
void relayEvents(QSlider& controlP, int kindP, EventDispatch dispatchP)
{
    relay(controlP, &QSlider::actionTriggered, kindP, std::move(dispatchP));
}

void relayEvents(QAbstractItemView& controlP, int kindP, EventDispatch dispatchP)
{
    const void* sender = &controlP;
    // Connected after the view's own handler, so the edited data is in the model when the event runs.
    QObject::connect(controlP.itemDelegate(), &QAbstractItemDelegate::commitData, &controlP,
                     [sender, kindP, dispatch = std::move(dispatchP)] { dispatch(sender, kindP); });
}

} // namespace Halvex::Adapters
