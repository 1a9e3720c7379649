/*
 * Moves texts into caller buffers and converts between numbers and text through string streams.
 * Reading a double first cuts out the longest valid number and hands just that to the stream,
 * while integers go to the stream directly. Reading takes its locale from streamLocale; writing
 * uses the global locale in force when the stream is made, so the locale must be installed before
 * texts are produced.
 */
#include "toolkit/StringConversion.h"

#include <cstring>
#include <locale>
#include <sstream>

namespace Halvex::ModelToolkit {

unsigned int copyString(char* bufferP, unsigned int sizeP, const char* textP)
{
    if (bufferP == nullptr || sizeP == 0) {
        return 0;
    }
    const std::size_t length = textP == nullptr ? 0 : std::strlen(textP);
    // Size 0 was ruled out above, so sizeP - 1 cannot wrap. With size 4, "hello" copies 3
    // characters and the NUL goes to index 3.
    const std::size_t copied = length < sizeP - 1 ? length : sizeP - 1;
    // Keeps a null text away from memcpy, which must not get a null pointer even for a length of
    // 0.
    if (copied > 0) {
        std::memcpy(bufferP, textP, copied);
    }
    bufferP[copied] = '\0';
    return static_cast<unsigned int>(copied);
}

namespace {

const char* const BLANKS = " \t\n\r\f\v";

template <class T>
T readNumber(const std::string& textP, bool classicP)
{
    std::istringstream stream(textP);
    stream.imbue(streamLocale(classicP));
    // On a failed read the stream stores 0 (or the limit of the type on overflow).
    T value{};
    stream >> value;
    return value;
}

bool isDigit(char charP)
{
    return charP >= '0' && charP <= '9';
}

// The longest leading floating-point number: sign, digits, a fraction after the decimal point, an
// exponent. The stream alone would refuse "1e" or "1e+" as a whole instead of reading the 1.
std::string leadingDouble(const std::string& textP, char pointP)
{
    std::size_t i = 0;
    const std::size_t n = textP.size();
    if (i < n && (textP[i] == '+' || textP[i] == '-')) {
        ++i;
    }
    // Counts digits on both sides of the point, so ".5" and "5." are numbers but a lone "." is
    // not.
    std::size_t digits = 0;
    while (i < n && isDigit(textP[i])) {
        ++i;
        ++digits;
    }
    if (i < n && textP[i] == pointP) {
        std::size_t j = i + 1;
        while (j < n && isDigit(textP[j])) {
            ++j;
            ++digits;
        }
        if (digits > 0) {
            i = j;
        }
    }
    if (digits == 0) {
        return std::string();
    }
    // The exponent is taken only when a digit follows: "2e3x" gives "2e3", while "1e+" leaves i
    // behind the 1.
    if (i < n && (textP[i] == 'e' || textP[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (textP[j] == '+' || textP[j] == '-')) {
            ++j;
        }
        if (j < n && isDigit(textP[j])) {
            while (j < n && isDigit(textP[j])) {
                ++j;
            }
            i = j;
        }
    }
    return textP.substr(0, i);
}

template <class T>
std::string writeNumber(T valueP)
{
    std::ostringstream stream;
    stream << valueP;
    return stream.str();
}

template <class T>
std::string writeFixed(T valueP, int decimalsP)
{
    std::ostringstream stream;
    stream << std::fixed;
    // KEEP_PRECISION is a marker and must not reach precision(), which would take it as a digit
    // count.
    if (decimalsP != KEEP_PRECISION) {
        stream.precision(decimalsP);
    }
    stream << valueP;
    return stream.str();
}

} // namespace

std::locale streamLocale(bool classicP)
{
    return classicP ? std::locale::classic() : std::locale();
}

double toDouble(const std::string& textP, bool classicP)
{
    const std::size_t begin = textP.find_first_not_of(BLANKS);
    if (begin == std::string::npos) {
        return 0.0;
    }
    // The point must come from the locale readNumber uses, or the cut and the read would disagree.
    // With ',' as the point "3,5 m" reads 3.5, while "3.5" stops at the '.' and reads 3.
    const char point = std::use_facet<std::numpunct<char>>(streamLocale(classicP)).decimal_point();
    const std::string number = leadingDouble(textP.substr(begin), point);
    return number.empty() ? 0.0 : readNumber<double>(number, classicP);
}

int toInt(const std::string& textP, bool classicP)
{
    // Reading stops at the first character that does not fit, so "12.7" gives 12; too large a
    // number gives the int limit.
    return readNumber<int>(textP, classicP);
}

unsigned int toUnsigned(const std::string& textP, bool classicP)
{
    return readNumber<unsigned int>(textP, classicP);
}

std::string toString(double valueP)
{
    return writeNumber(valueP);
}

std::string toString(int valueP)
{
    return writeNumber(valueP);
}

std::string toString(double valueP, int decimalsP)
{
    return writeFixed(valueP, decimalsP);
}

std::string toString(int valueP, int decimalsP)
{
    return writeFixed(valueP, decimalsP);
}

} // namespace Halvex::ModelToolkit
