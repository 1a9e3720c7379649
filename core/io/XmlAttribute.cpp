#include "core/io/XmlAttribute.h"

#include "toolkit/StringConversion.h"

#include <tinyxml.h>

#include <locale>
#include <sstream>

namespace Halvex::Diving {

namespace {

const char* const BLANKS = " \t\n\r\f\v";

std::locale streamLocale(bool classicP)
{
    return classicP ? std::locale::classic() : std::locale();
}

template <class T>
void readNumber(T& valueP, const std::string& textP, bool classicP)
{
    std::istringstream stream(textP);
    stream.imbue(streamLocale(classicP));
    // A failed read stores 0, an overflow the type's limit.
    stream >> valueP;
}

template <class T>
std::string writeValue(const T& valueP, bool classicP)
{
    std::ostringstream stream;
    stream.imbue(streamLocale(classicP));
    stream << valueP;
    return stream.str();
}

// The attribute's text when it has a word in it; null for a missing element or attribute or a blank
// value.
const std::string* presentText(const TiXmlElement* elementP, const std::string& nameP)
{
    if (elementP == nullptr) {
        return nullptr;
    }
    const std::string* text = elementP->Attribute(nameP);
    if (text == nullptr || text->find_first_not_of(BLANKS) == std::string::npos) {
        return nullptr;
    }
    return text;
}

std::string firstWord(const std::string& textP)
{
    const std::size_t begin = textP.find_first_not_of(BLANKS);
    const std::size_t end = textP.find_first_of(BLANKS, begin);
    return textP.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// Written as "not at least the minimum" so that a double that is not a number gives the minimum.
template <class T>
T clampValue(const T& valueP, const T* minP, const T* maxP)
{
    if (minP != nullptr && !(valueP >= *minP)) {
        return *minP;
    }
    if (maxP != nullptr && valueP > *maxP) {
        return *maxP;
    }
    return valueP;
}

template <class T>
T readNumberAttribute(const TiXmlElement* elementP, const std::string& nameP, T defaultP, const T* minP,
                      const T* maxP)
{
    const std::string* text = presentText(elementP, nameP);
    if (text == nullptr) {
        return defaultP;
    }
    T value;
    parseValue(value, firstWord(*text), true);
    return clampValue(value, minP, maxP);
}

} // namespace

void parseValue(int& valueP, const std::string& textP, bool classicP)
{
    valueP = ModelToolkit::toInt(textP, classicP);
}

void parseValue(unsigned int& valueP, const std::string& textP, bool classicP)
{
    valueP = 0;
    // The stream would wrap "-5" round to a huge count.
    const std::size_t begin = textP.find_first_not_of(BLANKS);
    if (begin != std::string::npos && textP[begin] == '-') {
        return;
    }
    readNumber(valueP, textP, classicP);
}

void parseValue(double& valueP, const std::string& textP, bool classicP)
{
    valueP = ModelToolkit::toDouble(textP, classicP);
}

void parseValue(bool& valueP, const std::string& textP, bool classicP)
{
    int number = 0;
    parseValue(number, textP, classicP);
    valueP = number == 1;
}

std::string formatValue(int valueP, bool classicP)
{
    return writeValue(valueP, classicP);
}

std::string formatValue(unsigned int valueP, bool classicP)
{
    return writeValue(valueP, classicP);
}

std::string formatValue(double valueP, bool classicP)
{
    return writeValue(valueP, classicP);
}

std::string formatValue(bool valueP, bool classicP)
{
    return writeValue(valueP, classicP);
}

std::string formatValue(const std::string& valueP, bool)
{
    return valueP;
}

std::string formatValue(const char* valueP, bool)
{
    return valueP == nullptr ? std::string() : std::string(valueP);
}

int readAttribute(const TiXmlElement* elementP, const std::string& nameP, int defaultP, const int* minP,
                  const int* maxP)
{
    return readNumberAttribute(elementP, nameP, defaultP, minP, maxP);
}

unsigned int readAttribute(const TiXmlElement* elementP, const std::string& nameP, unsigned int defaultP,
                           const unsigned int* minP, const unsigned int* maxP)
{
    return readNumberAttribute(elementP, nameP, defaultP, minP, maxP);
}

double readAttribute(const TiXmlElement* elementP, const std::string& nameP, double defaultP,
                     const double* minP, const double* maxP)
{
    return readNumberAttribute(elementP, nameP, defaultP, minP, maxP);
}

bool readAttribute(const TiXmlElement* elementP, const std::string& nameP, bool defaultP, const bool* minP,
                   const bool* maxP)
{
    return readNumberAttribute(elementP, nameP, defaultP, minP, maxP);
}

std::string readAttribute(const TiXmlElement* elementP, const std::string& nameP, const std::string& defaultP,
                          const std::string* minP, const std::string* maxP)
{
    const std::string* text = presentText(elementP, nameP);
    if (text == nullptr) {
        return defaultP;
    }
    return clampValue(*text, minP, maxP);
}

std::string readAttribute(const TiXmlElement* elementP, const std::string& nameP, const char* defaultP,
                          const std::string* minP, const std::string* maxP)
{
    return readAttribute(elementP, nameP, formatValue(defaultP, true), minP, maxP);
}

void writeAttribute(TiXmlElement& elementP, const std::string& nameP, int valueP)
{
    elementP.SetAttribute(nameP, formatValue(valueP, true));
}

void writeAttribute(TiXmlElement& elementP, const std::string& nameP, unsigned int valueP)
{
    elementP.SetAttribute(nameP, formatValue(valueP, true));
}

void writeAttribute(TiXmlElement& elementP, const std::string& nameP, double valueP)
{
    elementP.SetAttribute(nameP, formatValue(valueP, true));
}

void writeAttribute(TiXmlElement& elementP, const std::string& nameP, bool valueP)
{
    elementP.SetAttribute(nameP, formatValue(valueP, true));
}

void writeAttribute(TiXmlElement& elementP, const std::string& nameP, const std::string& valueP)
{
    elementP.SetAttribute(nameP, valueP);
}

void writeAttribute(TiXmlElement& elementP, const std::string& nameP, const char* valueP)
{
    elementP.SetAttribute(nameP, formatValue(valueP, true));
}

} // namespace Halvex::Diving
