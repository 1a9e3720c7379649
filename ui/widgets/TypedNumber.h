#pragma once

#include <QLocale>
#include <QString>
#include <QValidator>

#include <optional>

// What the program's spin boxes make of a number typed beyond their range. Left to itself a spin box
// drops the key that takes the text past its range, so 100 typed as an oxygen percentage becomes 10
// without a word. Here the text stays while the user types, and the commit holds the number to the
// nearest limit. Text that is no number is refused as before.
namespace TypedNumber {

// The number the text holds as the user types it: digits, the locale's decimal point with at most
// decimalsP decimals, a minus sign only where negativeP allows it. Nothing for any other text.
std::optional<double> read(const QString& textP, const QLocale& localeP, int decimalsP, bool negativeP);

// The limit a number beyond the range commits as; nothing for a number within it or for no number.
std::optional<double> nearestLimit(const std::optional<double>& numberP, double minimumP, double maximumP);

// The spin box's own verdict, widened: a number beyond the range may still be typed.
QValidator::State whileTyping(QValidator::State spinStateP, const std::optional<double>& numberP,
                              double minimumP, double maximumP);

} // namespace TypedNumber
