/*
 * Swaps the process-wide C++ and C numeric locales for comma ones in the constructor and puts them
 * back in the destructor.
 */
#include "testsupport/CommaLocale.h"

#include <clocale>
#include <string>

namespace Halvex::TestSupport {

namespace {

class CommaPunct : public std::numpunct<char>
{
public:
    explicit CommaPunct(bool groupingP) : m_grouping(groupingP ? "\3" : "") {}

protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return m_grouping; }

private:
    std::string m_grouping;
};

} // namespace

CommaLocale::CommaLocale(bool groupingP)
    : m_previous(std::locale::global(std::locale(std::locale::classic(), new CommaPunct(groupingP))))
{
    // The locale built above has no name, so installing it leaves the C runtime alone; the first
    // installed name here wins.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            break;
        }
    }
}

CommaLocale::~CommaLocale()
{
    // Comes first, because restoring a named C++ locale also sets the C one.
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(m_previous);
}

} // namespace Halvex::TestSupport
