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
    const std::size_t copied = length < sizeP - 1 ? length : sizeP - 1;
    if (copied > 0) {
        std::memcpy(bufferP, textP, copied);
    }
    bufferP[copied] = '\0';
    return static_cast<unsigned int>(copied);
}

namespace {

template <class T>
T readNumber(const std::string& textP, bool classicP)
{
    std::istringstream stream(textP);
    if (classicP) {
        stream.imbue(std::locale::classic());
    }
    // On a failed read the stream stores 0 (or the limit of the type on overflow).
    T value{};
    stream >> value;
    return value;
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
    if (decimalsP != KEEP_PRECISION) {
        stream.precision(decimalsP);
    }
    stream << valueP;
    return stream.str();
}

} // namespace

double toDouble(const std::string& textP, bool classicP)
{
    return readNumber<double>(textP, classicP);
}

int toInt(const std::string& textP, bool classicP)
{
    return readNumber<int>(textP, classicP);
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
