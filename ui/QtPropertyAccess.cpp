#include "ui/QtPropertyAccess.h"

#include <QRegularExpression>

#include <cmath>

namespace Halvex::Adapters {

int decimalsFor(double valueP)
{
    constexpr int MOST = 6;
    if (!std::isfinite(valueP)) {
        return 0;
    }
    double scaled = std::fabs(valueP);
    for (int decimals = 0; decimals < MOST; ++decimals) {
        // Relative tolerance: 0.1 is not exactly a tenth in binary.
        if (std::fabs(scaled - std::round(scaled)) <= 1e-9 * std::max(1.0, scaled)) {
            return decimals;
        }
        scaled *= 10.0;
    }
    return MOST;
}

QStringList toStringList(const std::vector<std::string>& itemsP)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(itemsP.size()));
    for (const std::string& item : itemsP) {
        list.push_back(QString::fromStdString(item));
    }
    return list;
}

QString withUnitsWhole(const QString& textP)
{
    // A whole word: letters before the slash, letters after it, no other slash.
    static const QRegularExpression unit(QStringLiteral("(?<!\\S)([^\\s/]*\\p{L})/(\\p{L}[^\\s/]*)(?!\\S)"));
    QString text = textP;
    return text.replace(unit, QStringLiteral("\\1/\u2060\\2"));
}

} // namespace Halvex::Adapters
