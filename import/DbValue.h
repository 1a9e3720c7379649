#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <variant>

namespace Halvex::Diving {

// A date and time as the database stores it, without a time zone: seconds from 1970-01-01 00:00:00.
struct DbDateTime
{
    std::int64_t seconds = 0;

    auto operator<=>(const DbDateTime&) const = default;
};

// One field of a database row: null, a whole number, a floating-point number, a text (UTF-8) or a date
// and time. The readers follow the database engine's own field reads: a null reads as 0 or as the
// empty text, a number reads as text in the classic notation and a text as the number it starts with.
class DbValue
{
public:
    enum Type
    {
        NULL_VALUE,
        INTEGER,
        DOUBLE,
        TEXT,
        DATE_TIME
    };

    DbValue() = default;
    DbValue(std::int64_t valueP) : m_value(valueP) {}
    DbValue(int valueP) : m_value(std::int64_t{valueP}) {}
    DbValue(double valueP) : m_value(valueP) {}
    DbValue(std::string valueP) : m_value(std::move(valueP)) {}
    DbValue(const char* valueP) : m_value(std::string(valueP)) {}
    DbValue(DbDateTime valueP) : m_value(valueP) {}

    Type getType() const { return static_cast<Type>(m_value.index()); }
    bool isNull() const { return getType() == NULL_VALUE; }
    bool isNumber() const { return getType() == INTEGER || getType() == DOUBLE; }

    // Doubles round half away from zero; a number outside the 64-bit range or not finite reads as 0.
    std::int64_t asInteger() const;
    double asDouble() const;
    std::string asText() const;

    // Same type and value; texts compare exactly.
    bool operator==(const DbValue& otherP) const = default;

private:
    std::variant<std::monostate, std::int64_t, double, std::string, DbDateTime> m_value;
};

// The engine's order of two fields, for sorting and for comparing with "=": nulls first; numbers by
// value whatever their type; texts without regard to letter case; dates by time. Values of different
// kinds order by kind.
std::weak_ordering compareFields(const DbValue& aP, const DbValue& bP);

} // namespace Halvex::Diving
