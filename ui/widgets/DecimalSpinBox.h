#pragma once

#include <QDoubleSpinBox>

// A spin box of decimal numbers that takes a number typed beyond its range and holds it to the nearest
// limit when the value is committed (Enter, leaving the field, or the owner interpreting the text).
class DecimalSpinBox : public QDoubleSpinBox
{
public:
    explicit DecimalSpinBox(QWidget* parentP = nullptr);

protected:
    QValidator::State validate(QString& textP, int& positionP) const override;
    void fixup(QString& textP) const override;
};
