#pragma once

#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSlider;

namespace Halvex::Adapters {

class RadioGroup;

// What a frame does with a control event: typically
//   [this](const void* s, int k) { ViewAdapterBase::handleEvent(m_adapter.get(), s, k); }
// The sender is the control's address, the key under which its binding was registered.
using EventDispatch = std::function<void(const void* senderP, int kindP)>;

// Each relay listens only to what the user does to the control, so a binding that writes a model's
// change into the control is not answered by an event that would write it back.
void relayEvents(QComboBox& controlP, int kindP, EventDispatch dispatchP);  // an item picked
void relayEvents(RadioGroup& controlP, int kindP, EventDispatch dispatchP); // an item clicked
void relayEvents(QAbstractButton& controlP, int kindP,
                 EventDispatch dispatchP);                                      // clicked, toggled by a click
void relayEvents(QDoubleSpinBox& controlP, int kindP, EventDispatch dispatchP); // Enter or left
void relayEvents(QLineEdit& controlP, int kindP, EventDispatch dispatchP);      // Enter or left
void relayEvents(QSlider& controlP, int kindP, EventDispatch dispatchP);        // moved by key, wheel or drag
// A row edit committed by the view's item delegate; relay again after replacing the delegate.
void relayEvents(QAbstractItemView& controlP, int kindP, EventDispatch dispatchP);

} // namespace Halvex::Adapters
