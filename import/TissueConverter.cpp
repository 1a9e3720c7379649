/*
 * Parses the whole text into one list in the constructor, then deals the numbers out to three
 * zero-filled groups by position.
 */
#include "import/TissueConverter.h"

#include <locale>
#include <sstream>

TissueConverter::TissueConverter(const std::string& textP)
    : m_first(GROUP_SIZE, 0.0), m_nitrogen(GROUP_SIZE, 0.0), m_helium(GROUP_SIZE, 0.0)
{
    const std::vector<double> numbers = parseNumbers(textP, true);
    m_count = numbers.size();
    // Index 20, for example, goes to m_helium at 20 % 9 = 2; from index 27 on, numbers are only
    // counted.
    for (std::size_t i = 0; i < numbers.size() && i < NUMBER_COUNT; ++i) {
        std::vector<double>& group = i < GROUP_SIZE ? m_first : (i < 2 * GROUP_SIZE ? m_nitrogen : m_helium);
        group[i % GROUP_SIZE] = numbers[i];
    }
}

std::vector<double> TissueConverter::parseNumbers(const std::string& textP, bool classicP)
{
    std::istringstream stream(textP);
    // The logbook writes a point whatever the user's locale; the program's global locale may use a
    // comma.
    if (classicP) {
        stream.imbue(std::locale::classic());
    }
    std::vector<double> numbers;
    readNumbers(stream, numbers);
    return numbers;
}

void TissueConverter::readNumbers(std::istream& streamP, std::vector<double>& numbersP)
{
    numbersP.clear();
    double number = 0.0;
    // A failed extraction ends the loop before the push, so "1.5 x 2" gives only 1.5.
    while (!streamP.eof() && streamP >> number) {
        numbersP.push_back(number);
    }
}
