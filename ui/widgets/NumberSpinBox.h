#pragma once

#include <QSpinBox>

// A spin box of whole numbers that takes a number typed beyond its range and holds it to the nearest
// limit when the value is committed (Enter, leaving the field, or the owner interpreting the text).
class NumberSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit NumberSpinBox(QWidget* parentP = nullptr);

    void stepBy(int stepsP) override;

signals:
    // The user stepped the value: with the arrows, the Up, Down, Page Up or Page Down key, or the wheel.
    void stepped();

protected:
    QValidator::State validate(QString& textP, int& positionP) const override;
    void fixup(QString& textP) const override;
};
