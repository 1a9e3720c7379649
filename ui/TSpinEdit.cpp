/*
 * Emits committed when editing finishes and after a mouse release, once QSpinBox has handled it.
 */
#include "ui/TSpinEdit.h"

#include <QMouseEvent>

TSpinEdit::TSpinEdit(QWidget* parentP) : QSpinBox(parentP)
{
    connect(this, &QSpinBox::editingFinished, this, &TSpinEdit::committed);
}

void TSpinEdit::mouseReleaseEvent(QMouseEvent* eventP)
{
    QSpinBox::mouseReleaseEvent(eventP);
    emit committed();
}
