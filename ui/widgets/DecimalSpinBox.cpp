/*
 * Widens the base box's check while typing and settles a number beyond the range in fixup, both
 * through TypedNumber.
 */
#include "ui/widgets/DecimalSpinBox.h"

#include "ui/widgets/TypedNumber.h"

DecimalSpinBox::DecimalSpinBox(QWidget* parentP) : QDoubleSpinBox(parentP) {}

QValidator::State DecimalSpinBox::validate(QString& textP, int& positionP) const
{
    return TypedNumber::whileTyping(QDoubleSpinBox::validate(textP, positionP),
                                    TypedNumber::read(textP, locale(), decimals(), minimum() < 0), minimum(),
                                    maximum());
}

// Qt calls this at commit for text not yet acceptable; without a limit to apply, the base class
// repairs the text.
void DecimalSpinBox::fixup(QString& textP) const
{
    const std::optional<double> limit = TypedNumber::nearestLimit(
        TypedNumber::read(textP, locale(), decimals(), minimum() < 0), minimum(), maximum());
    if (limit) {
        textP = QDoubleSpinBox::textFromValue(*limit);
        return;
    }
    QDoubleSpinBox::fixup(textP);
}
