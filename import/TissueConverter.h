#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

// Reads the tissue state that the logbook keeps as text with a logged dive: decimal numbers separated by
// white space, always with a point as the decimal separator. The first nine numbers form a group that
// nothing uses, the next nine are the nitrogen pressures of compartments 1 to 9, the nine after those
// the helium pressures; later numbers are ignored. Reading stops at the first thing that is no number,
// and a number missing from the text stays 0.0.
class TissueConverter
{
public:
    static constexpr std::size_t GROUP_SIZE = 9;
    static constexpr std::size_t NUMBER_COUNT = 3 * GROUP_SIZE;

    explicit TissueConverter(const std::string& textP);

    const std::vector<double>& getNitrogen() const { return m_nitrogen; }
    const std::vector<double>& getHelium() const { return m_helium; }

    // How many numbers the text held, including ignored ones: the groups are complete only from
    // NUMBER_COUNT on, so callers can tell a logged zero from a missing number.
    std::size_t getCount() const { return m_count; }

private:
    static std::vector<double> parseNumbers(const std::string& textP, bool classicP);
    static void readNumbers(std::istream& streamP, std::vector<double>& numbersP);

    std::vector<double> m_first;
    std::vector<double> m_nitrogen;
    std::vector<double> m_helium;
    std::size_t m_count = 0;
};
