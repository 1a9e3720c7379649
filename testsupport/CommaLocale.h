#pragma once

#include <locale>

namespace Halvex::TestSupport {

// While it lives, the process reads and writes numbers as a user with a decimal comma would: the C++
// global locale gets a comma (and, with groupingP, a point between thousands), and the C runtime's
// numeric locale a comma locale where the system has one installed.
class CommaLocale
{
public:
    explicit CommaLocale(bool groupingP);
    ~CommaLocale();

    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

private:
    std::locale m_previous;
};

} // namespace Halvex::TestSupport
