/*
 * Relays editingFinished as committed, and emits it again once the base class has handled a mouse
 * release.
 */
#include "ui/widgets/TSpinEdit.h"

#include <QMouseEvent>

TSpinEdit::TSpinEdit(QWidget* parentP) : NumberSpinBox(parentP)
{
    connect(this, &QSpinBox::editingFinished, this, &TSpinEdit::committed);
}

void TSpinEdit::mouseReleaseEvent(QMouseEvent* eventP)
{
    NumberSpinBox::mouseReleaseEvent(eventP);
    emit committed();
}
