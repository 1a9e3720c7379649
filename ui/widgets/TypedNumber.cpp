/*
 * Checks typed text against a pattern built for the locale, then compares the number with a range.
 * An empty optional stands for text that is no number, and neither nearestLimit nor whileTyping
 * corrects it.
 */
#include "ui/widgets/TypedNumber.h"

#include <QRegularExpression>

namespace TypedNumber {

std::optional<double> read(const QString& textP, const QLocale& localeP, int decimalsP, bool negativeP)
{
    const QString text = textP.trimmed();
    const QString point = QRegularExpression::escape(localeP.decimalPoint());
    const QString sign = negativeP ? QStringLiteral("-?") : QString();
    const QString fraction =
        decimalsP > 0 ? QStringLiteral("(%1\\d{0,%2})?").arg(point).arg(decimalsP) : QString();
    // With a point as separator and decimalsP 2, "12." and "12.34" match; "12.345", ".5" and an
    // empty text do not.
    const QRegularExpression number(QStringLiteral("^%1\\d+%2$").arg(sign, fraction));
    if (!number.match(text).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = localeP.toDouble(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<double> nearestLimit(const std::optional<double>& numberP, double minimumP, double maximumP)
{
    if (!numberP) {
        return std::nullopt;
    }
    if (*numberP < minimumP) {
        return minimumP;
    }
    if (*numberP > maximumP) {
        return maximumP;
    }
    return std::nullopt;
}

QValidator::State whileTyping(QValidator::State spinStateP, const std::optional<double>& numberP,
                              double minimumP, double maximumP)
{
    // In a range of 0 to 59, 99 turns Invalid into Intermediate; letters give no number and stay
    // Invalid.
    return spinStateP == QValidator::Invalid && nearestLimit(numberP, minimumP, maximumP)
               ? QValidator::Intermediate
               : spinStateP;
}

} // namespace TypedNumber
