/*
 * Reports steps by a signal and accepts whole numbers beyond the range until commit.
 */
#include "ui/widgets/NumberSpinBox.h"

#include "ui/widgets/TypedNumber.h"

NumberSpinBox::NumberSpinBox(QWidget* parentP) : QSpinBox(parentP) {}

void NumberSpinBox::stepBy(int stepsP)
{
    // The base steps first, so a listener reads the new value; a call that leaves the value
    // unchanged still emits.
    QSpinBox::stepBy(stepsP);
    emit stepped();
}

QValidator::State NumberSpinBox::validate(QString& textP, int& positionP) const
{
    return TypedNumber::whileTyping(QSpinBox::validate(textP, positionP),
                                    TypedNumber::read(textP, locale(), 0, minimum() < 0), minimum(),
                                    maximum());
}

void NumberSpinBox::fixup(QString& textP) const
{
    // The limits are ints, which a double holds exactly, so the cast below loses nothing.
    const std::optional<double> limit =
        TypedNumber::nearestLimit(TypedNumber::read(textP, locale(), 0, minimum() < 0), minimum(), maximum());
    if (limit) {
        // The number itself, whatever a derived box shows for its value.
        textP = QSpinBox::textFromValue(static_cast<int>(*limit));
        return;
    }
    QSpinBox::fixup(textP);
}
