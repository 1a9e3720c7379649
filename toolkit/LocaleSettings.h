#pragma once

#include "toolkit/IFunction1.h"

#include <locale>
#include <memory>
#include <string>

namespace Halvex::SwToolkit {

class LocaleSettingsImp;

// Makes the user's default locale, with digit grouping switched off, the global locale of the
// standard library and of cout and cin, and switches the C runtime to the user's locale. Streams
// made from then on write and read numbers with the user's decimal separator and without thousands
// separators, so a number shown in a field can be parsed back. Destruction restores the classic
// locale for the standard library (the C runtime keeps the user's). Built once at start-up, before
// any model exists, through TSingleton<LocaleSettings>::instance(). When the user's locale is not
// installed the classic locale is used.
class LocaleSettings
{
public:
    LocaleSettings();
    ~LocaleSettings();

    LocaleSettings(const LocaleSettings&) = delete;
    LocaleSettings& operator=(const LocaleSettings&) = delete;

    const std::locale& getLocale() const;

    // The C runtime's name of the user's locale ("C" when it is not installed).
    const std::string& getName() const;

    char getDecimalPoint() const;

    // Text validators of the number fields: an optional leading "-", then digits with at most one
    // decimal point (number) or none (integer). The empty text passes.
    IFunction1<bool, const char*>& getNumberValidator();
    IFunction1<bool, const char*>& getIntegerValidator();

private:
    std::unique_ptr<LocaleSettingsImp> m_imp;
};

} // namespace Halvex::SwToolkit
