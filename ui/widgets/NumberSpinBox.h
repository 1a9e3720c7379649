#pragma once

#include <QSpinBox>

// A spin box of whole numbers that takes a number typed beyond its range and holds it to the nearest
// limit when the value is committed (Enter, leaving the field, or the owner interpreting the text).
class NumberSpinBox : public QSpinBox
{
public:
    explicit NumberSpinBox(QWidget* parentP = nullptr);

protected:
    QValidator::State validate(QString& textP, int& positionP) const override;
    void fixup(QString& textP) const override;
};
