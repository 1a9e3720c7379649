#pragma once

#include <locale>
#include <string>

namespace Halvex::ModelToolkit {

// Texts cross the model interfaces as caller buffers; numbers are read and written through string
// streams in the global locale (the user's decimal separator, no grouping) unless classic is asked for.

// Copies at most sizeP - 1 characters and a terminating NUL; returns the number of characters copied.
// A null buffer or a size of 0 writes nothing; a null text counts as the empty text.
unsigned int copyString(char* bufferP, unsigned int sizeP, const char* textP);

// The locale numbers are read and written in: the classic one (a point, as files are written) or the
// global one.
std::locale streamLocale(bool classicP);

// The number at the start of the text (leading blanks skipped, reading stops at the first character that
// cannot continue it); 0 when the text does not begin with one.
double toDouble(const std::string& textP, bool classicP = false);
int toInt(const std::string& textP, bool classicP = false);
// As the stream reads it: 0 when the text does not begin with a number, the largest count on overflow
// (a leading minus sign is the caller's to refuse).
unsigned int toUnsigned(const std::string& textP, bool classicP = false);

// Default stream formatting: six significant digits in the general format for a double.
std::string toString(double valueP);
std::string toString(int valueP);

// Fixed notation with decimalsP digits after the separator; KEEP_PRECISION keeps the stream's six.
inline constexpr int KEEP_PRECISION = 0x7FFFFFFF;
std::string toString(double valueP, int decimalsP);
std::string toString(int valueP, int decimalsP);

} // namespace Halvex::ModelToolkit
