/*
 * Builds a locale from the user's punctuation with grouping removed and installs it globally and
 * on cout and cin. LocaleSettings only forwards to its implementation object, whose constructor
 * does the installing, then switches the C runtime separately and records the name it reports.
 * Both validators are bound to that object and share one scan, which uses the decimal point cached
 * at construction, so they must not be used after LocaleSettings is gone.
 */
#include "toolkit/LocaleSettings.h"

#include "toolkit/TMemberFunction1.h"

#include <clocale>
#include <iostream>
#include <stdexcept>

namespace Halvex::SwToolkit {

namespace {

// The user's number punctuation without grouping. The locales that hold it share its ownership, so
// a stream that outlives the settings never reads a freed facet.
class NoGrouping : public std::numpunct_byname<char>
{
public:
    explicit NoGrouping(const char* nameP) : std::numpunct_byname<char>(nameP) {}

protected:
    std::string do_grouping() const override { return {}; }
};

std::locale userLocaleWithoutGrouping()
{
    try {
        // The facet is created with a reference count of 0, so the locale owns it and deletes it
        // with its last user.
        return std::locale(std::locale(""), new NoGrouping(""));
    } catch (const std::runtime_error&) {
        // The user's locale is not installed: std::locale("") throws on Linux.
        return std::locale(std::locale::classic(), new NoGrouping("C"));
    }
}

// Global locales that have a name also switch the C runtime; this one must not.
void apply(const std::locale& localeP)
{
    const char* current = std::setlocale(LC_ALL, nullptr);
    // Copied, because a later setlocale call may overwrite the string the pointer refers to.
    const std::string cLocale = current ? current : "C";
    std::locale::global(localeP);
    std::setlocale(LC_ALL, cLocale.c_str());
    std::cout.imbue(localeP);
    std::cin.imbue(localeP);
}

} // namespace

class LocaleSettingsImp
{
public:
    // Members are initialised in declaration order: m_locale must stay declared before
    // m_decimalPoint, which is read from it.
    LocaleSettingsImp()
        : m_locale(userLocaleWithoutGrouping()),
          m_decimalPoint(std::use_facet<std::numpunct<char>>(m_locale).decimal_point()),
          m_numberValidator(*this, &LocaleSettingsImp::isValidNumber),
          m_integerValidator(*this, &LocaleSettingsImp::isValidInteger)
    {
        apply(m_locale);
        const char* name = std::setlocale(LC_ALL, "");
        // A null result means the switch failed and the C runtime kept its locale, so that one's
        // name is asked for.
        if (!name) {
            name = std::setlocale(LC_ALL, nullptr);
        }
        m_name = name ? name : "C";
    }

    ~LocaleSettingsImp() { apply(std::locale::classic()); }

    bool isValidNumber(const char* textP) { return isValid(textP, true); }
    bool isValidInteger(const char* textP) { return isValid(textP, false); }

    std::locale m_locale;
    std::string m_name;
    char m_decimalPoint;
    TMemberFunction1<LocaleSettingsImp, bool, const char*> m_numberValidator;
    TMemberFunction1<LocaleSettingsImp, bool, const char*> m_integerValidator;

private:
    // With a decimal point of ',' the number "-12,5" passes and "1,2,3" fails at the second comma.
    // The sign is taken only in front, so "1-2" fails.
    bool isValid(const char* textP, bool decimalP) const
    {
        if (!textP) {
            return false;
        }
        if (*textP == '-') {
            ++textP;
        }
        int separators = 0;
        for (; *textP; ++textP) {
            if (decimalP && *textP == m_decimalPoint) {
                if (++separators > 1) {
                    return false;
                }
            } else if (*textP < '0' || *textP > '9') {
                return false;
            }
        }
        return true;
    }
};

LocaleSettings::LocaleSettings() : m_imp(std::make_unique<LocaleSettingsImp>()) {}

// Defined here because unique_ptr can delete LocaleSettingsImp only where that type is complete.
LocaleSettings::~LocaleSettings() = default;

const std::locale& LocaleSettings::getLocale() const
{
    return m_imp->m_locale;
}

const std::string& LocaleSettings::getName() const
{
    return m_imp->m_name;
}

char LocaleSettings::getDecimalPoint() const
{
    return m_imp->m_decimalPoint;
}

IFunction1<bool, const char*>& LocaleSettings::getNumberValidator()
{
    return m_imp->m_numberValidator;
}

IFunction1<bool, const char*>& LocaleSettings::getIntegerValidator()
{
    return m_imp->m_integerValidator;
}

} // namespace Halvex::SwToolkit
