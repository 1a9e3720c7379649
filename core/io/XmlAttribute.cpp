/*
 * Converts between values and the text of XML attributes. A number is read in a fixed order: find
 * the text, cut out its first word, parse it, then clamp it; a missing or blank attribute leaves
 * this path at the start with the caller's default. Text skips the cutting and parsing and is made
 * valid UTF-8 instead. Reading and writing attributes both pass true for classicP, so a number is
 * parsed under the same locale setting it was written with. A null bound means there is no limit
 * on that side.
 */
#include "core/io/XmlAttribute.h"

#include "toolkit/StringConversion.h"
#include "toolkit/Utf8.h"

#include <tinyxml.h>

#include <sstream>

namespace Halvex::Diving {

namespace {

const char* const BLANKS = " \t\n\r\f\v";

// The stream keeps its default format: a double gets six significant digits, so 1013.2567 becomes
// 1013.26, and a bool becomes 1 or 0, which is what the bool parser expects.
template <class T>
std::string writeValue(const T& valueP, bool classicP)
{
    std::ostringstream stream;
    stream.imbue(ModelToolkit::streamLocale(classicP));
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

// Needs a text with a word in it, as presentText ensures; on a blank one begin would be npos and
// substr would throw. For "  12 bar" begin is 2 and end is 4, which gives "12".
std::string firstWord(const std::string& textP)
{
    const std::size_t begin = textP.find_first_not_of(BLANKS);
    const std::size_t end = textP.find_first_of(BLANKS, begin);
    return textP.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// Windows-1252 characters of the bytes 0x80 to 0x9F; the five bytes it leaves undefined read as
// U+FFFD, the replacement character.
constexpr char32_t WINDOWS_1252[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                       0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Covers characters up to U+FFFF, enough for the table above and single bytes. U+00E9 takes the
// two-byte branch and gives C3 A9; U+20AC takes the three-byte one and gives E2 82 AC.
void appendUtf8(std::string& textP, char32_t characterP)
{
    if (characterP < 0x80) {
        textP += static_cast<char>(characterP);
    } else if (characterP < 0x800) {
        textP += static_cast<char>(0xC0 | (characterP >> 6));
        textP += static_cast<char>(0x80 | (characterP & 0x3F));
    } else {
        textP += static_cast<char>(0xE0 | (characterP >> 12));
        textP += static_cast<char>(0x80 | ((characterP >> 6) & 0x3F));
        textP += static_cast<char>(0x80 | (characterP & 0x3F));
    }
}

// The planner writes names as UTF-8, the parser reads them so and steps over the bytes after a lead
// byte. A name that is no valid UTF-8 (from a file written on Windows, or broken) would be written
// back as it is and no longer read the same; its stray bytes are taken as Windows-1252 instead.
std::string validUtf8(const std::string& textP)
{
    std::string result;
    result.reserve(textP.size());
    for (std::size_t i = 0; i < textP.size();) {
        // A length of 0 means that no valid sequence starts here. Then one byte is converted and
        // the search resumes at the next, so valid text after a stray byte is kept.
        const std::size_t length = SwToolkit::utf8SequenceLength(textP, i);
        if (length != 0) {
            result.append(textP, i, length);
            i += length;
            continue;
        }
        const auto byte = static_cast<unsigned char>(textP[i]);
        // Byte 0x80 has index 0 and becomes U+20AC. Bytes outside the table's range keep their
        // number, 0xE9 becoming U+00E9, because Windows-1252 agrees with Unicode there.
        appendUtf8(result, byte >= 0x80 && byte <= 0x9F ? WINDOWS_1252[byte - 0x80] : char32_t(byte));
        ++i;
    }
    return result;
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

// The default is returned as given, without a look at the bounds, so a caller who relies on the
// range must pass a default inside it. With a maximum of 1000000, the text "2000000" gives
// 1000000.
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

// The result goes through a reference so that its type selects the overload; readNumberAttribute
// depends on this to parse its T.
void parseValue(int& valueP, const std::string& textP, bool classicP)
{
    valueP = ModelToolkit::toInt(textP, classicP);
}

void parseValue(unsigned int& valueP, const std::string& textP, bool classicP)
{
    valueP = 0;
    // The stream would wrap "-5" round to a huge count.
    const std::size_t begin = textP.find_first_not_of(BLANKS);
    // Whatever follows the minus sign, the 0 set above stays.
    if (begin != std::string::npos && textP[begin] == '-') {
        return;
    }
    valueP = ModelToolkit::toUnsigned(textP, classicP);
}

void parseValue(double& valueP, const std::string& textP, bool classicP)
{
    valueP = ModelToolkit::toDouble(textP, classicP);
}

// The number 1 alone counts as true; 0 and 2 both give false.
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

// Text does not depend on a locale; the unnamed flag keeps the signature in line with the other
// overloads.
std::string formatValue(const std::string& valueP, bool)
{
    return valueP;
}

// Constructing a std::string from a null pointer is undefined, so null becomes an empty text.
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

// Takes the whole text, blanks included, where the numbers take one word: "Deep 12" stays "Deep
// 12". The repair to UTF-8 comes before the bounds, which compare strings in character order. The
// default is returned without that repair.
std::string readAttribute(const TiXmlElement* elementP, const std::string& nameP, const std::string& defaultP,
                          const std::string* minP, const std::string* maxP)
{
    const std::string* text = presentText(elementP, nameP);
    if (text == nullptr) {
        return defaultP;
    }
    return clampValue(validUtf8(*text), minP, maxP);
}

// Without this overload a literal default would select the bool version, since the language
// prefers turning a pointer into a bool to constructing a std::string.
std::string readAttribute(const TiXmlElement* elementP, const std::string& nameP, const char* defaultP,
                          const std::string* minP, const std::string* maxP)
{
    return readAttribute(elementP, nameP, formatValue(defaultP, true), minP, maxP);
}

// TinyXML replaces the value when the element already has an attribute of this name.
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

// The text is stored unchanged; TinyXML escapes markup characters when it prints the document.
void writeAttribute(TiXmlElement& elementP, const std::string& nameP, const std::string& valueP)
{
    elementP.SetAttribute(nameP, valueP);
}

// Keeps a literal from being written as a bool. Null is written as an empty value, which
// readAttribute treats as missing and answers with its default.
void writeAttribute(TiXmlElement& elementP, const std::string& nameP, const char* valueP)
{
    elementP.SetAttribute(nameP, formatValue(valueP, true));
}

} // namespace Halvex::Diving
