#pragma once

#include "ui/widgets/NumberSpinBox.h"

// A whole-number spin edit that says when its value is meant: when it is left, when Enter is pressed
// in it, and when a mouse button is released over it (after stepping with its buttons). Typing alone
// commits nothing.
class TSpinEdit : public NumberSpinBox
{
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parentP = nullptr);

signals:
    void committed();

protected:
    void mouseReleaseEvent(QMouseEvent* eventP) override;
};
