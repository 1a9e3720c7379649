#pragma once

#include <string>

class TiXmlElement;

namespace Halvex::Diving {

// Typed attributes of the planner's XML files. Every value is kept as text in base units; with the
// classic flag set (as every file does) the text is the same whatever the user's regional settings:
// no grouping, a point as decimal separator.

// Sets the target to 0 (false), then reads the leading number of the text into it; a text that does not
// begin with a number leaves 0. A bool is true only for a leading integer of value 1. An unsigned text
// with a minus sign reads as 0; a number too large for its type reads as the type's limit.
void parseValue(int& valueP, const std::string& textP, bool classicP);
void parseValue(unsigned int& valueP, const std::string& textP, bool classicP);
void parseValue(double& valueP, const std::string& textP, bool classicP);
void parseValue(bool& valueP, const std::string& textP, bool classicP);

// Plain decimal integers, doubles with six significant digits as printf's "%g", bools as "1" and "0",
// strings unchanged.
std::string formatValue(int valueP, bool classicP);
std::string formatValue(unsigned int valueP, bool classicP);
std::string formatValue(double valueP, bool classicP);
std::string formatValue(bool valueP, bool classicP);
std::string formatValue(const std::string& valueP, bool classicP);
std::string formatValue(const char* valueP, bool classicP);

// The value of the element's attribute of that name (case-sensitive). A missing element or attribute,
// or a value that is empty or blank, gives the default, which is never clamped. A present value is
// parsed from its first word (a string keeps its whole text, made valid UTF-8: bytes that start no
// valid sequence are read as Windows-1252) and then clamped: below the minimum (or not a number) gives
// the minimum, above the maximum the maximum. Null limits are not applied.
int readAttribute(const TiXmlElement* elementP, const std::string& nameP, int defaultP,
                  const int* minP = nullptr, const int* maxP = nullptr);
unsigned int readAttribute(const TiXmlElement* elementP, const std::string& nameP, unsigned int defaultP,
                           const unsigned int* minP = nullptr, const unsigned int* maxP = nullptr);
double readAttribute(const TiXmlElement* elementP, const std::string& nameP, double defaultP,
                     const double* minP = nullptr, const double* maxP = nullptr);
bool readAttribute(const TiXmlElement* elementP, const std::string& nameP, bool defaultP,
                   const bool* minP = nullptr, const bool* maxP = nullptr);
std::string readAttribute(const TiXmlElement* elementP, const std::string& nameP, const std::string& defaultP,
                          const std::string* minP = nullptr, const std::string* maxP = nullptr);
// Keeps a literal default from converting to bool.
std::string readAttribute(const TiXmlElement* elementP, const std::string& nameP, const char* defaultP,
                          const std::string* minP = nullptr, const std::string* maxP = nullptr);

// Sets the attribute to the classic-locale text of the value: an existing attribute keeps its position,
// a new one goes after the others.
void writeAttribute(TiXmlElement& elementP, const std::string& nameP, int valueP);
void writeAttribute(TiXmlElement& elementP, const std::string& nameP, unsigned int valueP);
void writeAttribute(TiXmlElement& elementP, const std::string& nameP, double valueP);
void writeAttribute(TiXmlElement& elementP, const std::string& nameP, bool valueP);
void writeAttribute(TiXmlElement& elementP, const std::string& nameP, const std::string& valueP);
void writeAttribute(TiXmlElement& elementP, const std::string& nameP, const char* valueP);

} // namespace Halvex::Diving
