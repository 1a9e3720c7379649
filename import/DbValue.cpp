/*
 * Converts one database field to a whole number, a double or a text, and orders two fields. A text
 * on its way to a number is parsed for its leading number, and whatever becomes a whole number
 * from there is rounded. The comparison fetches its operands through the same conversions, so a
 * change to how a field reads also changes how fields sort.
 */
#include "import/DbValue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <limits>
#include <locale>
#include <sstream>

namespace Halvex::Diving {

namespace {

// Characters after the number are ignored, so "12.5 m" gives 12.5; an empty text, one that starts
// with no number or one too large for a double gives 0.
double leadingNumber(const std::string& textP)
{
    std::istringstream stream(textP);
    // A new stream takes the global locale, and one with a decimal comma would stop reading "12.5"
    // at 12.
    stream.imbue(std::locale::classic());
    double value = 0.0;
    if (!(stream >> value)) {
        return 0.0;
    }
    return value;
}

std::int64_t rounded(double valueP)
{
    // Beyond 2^63 the conversion is undefined; such a number is no id or count of ours anyway.
    constexpr double LIMIT = 9.2e18;
    // A NaN fails the size comparison, so without the first test it would reach llround.
    if (!std::isfinite(valueP) || std::fabs(valueP) >= LIMIT) {
        return 0;
    }
    return static_cast<std::int64_t>(std::llround(valueP));
}

// Case folding of the engine's text compare: ASCII letters fold, other bytes (UTF-8 sequences) compare
// as they are.
int foldedCompare(const std::string& aP, const std::string& bP)
{
    const std::size_t count = std::min(aP.size(), bP.size());
    for (std::size_t i = 0; i < count; ++i) {
        // The cast matters where char is signed: tolower is undefined for the negative values that
        // UTF-8 bytes would give.
        const int a = std::tolower(static_cast<unsigned char>(aP[i]));
        const int b = std::tolower(static_cast<unsigned char>(bP[i]));
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    if (aP.size() == bP.size()) {
        return 0;
    }
    return aP.size() < bP.size() ? -1 : 1;
}

std::weak_ordering ordered(int compareP)
{
    if (compareP < 0) {
        return std::weak_ordering::less;
    }
    return compareP > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent;
}

} // namespace

std::int64_t DbValue::asInteger() const
{
    // The type is the variant's index, so the enum must keep the order of the variant's
    // alternatives, or std::get throws.
    switch (getType()) {
    case INTEGER:
        return std::get<std::int64_t>(m_value);
    case DOUBLE:
        return rounded(std::get<double>(m_value));
    case TEXT:
        return rounded(leadingNumber(std::get<std::string>(m_value)));
    case DATE_TIME:
        return std::get<DbDateTime>(m_value).seconds;
    case NULL_VALUE:
        break;
    }
    return 0;
}

double DbValue::asDouble() const
{
    switch (getType()) {
    case INTEGER:
        return static_cast<double>(std::get<std::int64_t>(m_value));
    case DOUBLE:
        return std::get<double>(m_value);
    case TEXT:
        return leadingNumber(std::get<std::string>(m_value));
    case DATE_TIME:
        return static_cast<double>(std::get<DbDateTime>(m_value).seconds);
    case NULL_VALUE:
        break;
    }
    return 0.0;
}

std::string DbValue::asText() const
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    switch (getType()) {
    case INTEGER:
        stream << std::get<std::int64_t>(m_value);
        break;
    case DOUBLE:
        // Enough digits for the text to read back as the same double; 0.1 therefore shows as
        // 0.10000000000000001.
        stream.precision(std::numeric_limits<double>::max_digits10);
        stream << std::get<double>(m_value);
        break;
    case TEXT:
        return std::get<std::string>(m_value);
    case DATE_TIME:
        stream << std::get<DbDateTime>(m_value).seconds;
        break;
    case NULL_VALUE:
        break;
    }
    return stream.str();
}

std::weak_ordering compareFields(const DbValue& aP, const DbValue& bP)
{
    if (aP.isNumber() && bP.isNumber()) {
        // Two whole numbers are not compared as doubles, which cannot tell 2^53 from 2^53 + 1.
        if (aP.getType() == DbValue::INTEGER && bP.getType() == DbValue::INTEGER) {
            return aP.asInteger() <=> bP.asInteger();
        }
        const double a = aP.asDouble();
        const double b = bP.asDouble();
        // A NaN sorts with the nulls, so the order stays strict.
        if (std::isnan(a) || std::isnan(b)) {
            return std::isnan(b) <=> std::isnan(a);
        }
        return ordered(a < b ? -1 : (a > b ? 1 : 0));
    }
    const auto kind = [](const DbValue& valueP) {
        return valueP.getType() == DbValue::DOUBLE ? int{DbValue::INTEGER} : int{valueP.getType()};
    };
    if (kind(aP) != kind(bP)) {
        return kind(aP) <=> kind(bP);
    }
    // Both fields are of one kind here and not numbers, which leaves two texts, two dates or two
    // nulls; two nulls are equivalent.
    switch (aP.getType()) {
    case DbValue::TEXT:
        return ordered(foldedCompare(aP.asText(), bP.asText()));
    case DbValue::DATE_TIME:
        return aP.asInteger() <=> bP.asInteger();
    default:
        return std::weak_ordering::equivalent;
    }
}

} // namespace Halvex::Diving
