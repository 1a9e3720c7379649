#pragma once

class QWidget;

// A dotted frame drawn over a control while it has the keyboard focus, as Windows draws one inside a
// focused control: for controls whose own look shows no focus, such as a button drawn by a style sheet,
// an empty table or a chart. The frame lies insetP pixels inside the control's edge, lets the mouse
// through and lives as long as the control.
namespace FocusMark {

void attach(QWidget& controlP, int insetP = 1);

// The frame of a control, null when it has none.
QWidget* of(const QWidget& controlP);

} // namespace FocusMark
