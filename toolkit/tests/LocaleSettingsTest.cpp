/*
 * Checks what a LocaleSettings object does to number text in C++ streams while it lives and after
 * it is gone. The user's locale comes from environment variables, which have to be set before the
 * settings are constructed. One fixture uses a decimal-comma locale built on the spot and skips
 * its tests when that fails; the other test names a locale that is not installed. Both also try
 * the number and integer validators on short texts.
 */
#include "toolkit/LocaleSettings.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

using namespace Halvex::SwToolkit;
using Halvex::TestSupport::TempDir;

namespace {

// A stream takes the global C++ locale at construction, so a new one for each call shows the
// locale in force at that moment.
std::string written(double valueP)
{
    std::ostringstream out;
    out << valueP;
    return out.str();
}

double read(const std::string& textP)
{
    std::istringstream in(textP);
    double value = 0;
    in >> value;
    return value;
}

// Sets the user's locale through the environment for one test and puts everything back after it.
class UserLocale
{
public:
    // The old values are copied before the first setenv, since a later change can invalidate the
    // pointer getenv hands out. An empty path leaves LOCPATH as it is.
    UserLocale(const char* nameP, const std::string& locPathP)
    {
        save("LC_ALL", m_lcAll);
        save("LOCPATH", m_locPath);
        ::setenv("LC_ALL", nameP, 1);
        if (!locPathP.empty()) {
            ::setenv("LOCPATH", locPathP.c_str(), 1);
        }
    }
    ~UserLocale()
    {
        restore("LC_ALL", m_lcAll);
        restore("LOCPATH", m_locPath);
        // The C runtime's locale outlives LocaleSettings; without this reset the next test would
        // start in this one's locale.
        std::setlocale(LC_ALL, "C");
    }

private:
    static void save(const char* nameP, std::optional<std::string>& valueP)
    {
        if (const char* value = std::getenv(nameP)) {
            valueP = value;
        }
    }
    // An empty optional means the variable was not set before, which differs from set but empty,
    // so it is removed.
    static void restore(const char* nameP, const std::optional<std::string>& valueP)
    {
        if (valueP) {
            ::setenv(nameP, valueP->c_str(), 1);
        } else {
            ::unsetenv(nameP);
        }
    }

    std::optional<std::string> m_lcAll;
    std::optional<std::string> m_locPath;
};

struct ValidatorCase
{
    const char* text;
    bool number;
    bool integer;
};

void expectValidators(LocaleSettings& settingsP, std::initializer_list<ValidatorCase> casesP)
{
    for (const ValidatorCase& c : casesP) {
        EXPECT_EQ(settingsP.getNumberValidator()(c.text), c.number) << '"' << c.text << '"';
        EXPECT_EQ(settingsP.getIntegerValidator()(c.text), c.integer) << '"' << c.text << '"';
    }
    EXPECT_FALSE(settingsP.getNumberValidator()(nullptr));
    EXPECT_FALSE(settingsP.getIntegerValidator()(nullptr));
}

// A locale with a decimal comma, built with localedef into a temporary folder.
class CommaLocaleTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<TempDir>();
        const std::string command =
            "localedef -i de_DE -f UTF-8 " + s_folder->file("de_DE.UTF-8") + " >/dev/null 2>&1";
        // A missing localedef also gives a status other than 0, so the tests are skipped instead
        // of failing.
        s_built = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    void SetUp() override
    {
        if (!s_built) {
            GTEST_SKIP() << "localedef could not build de_DE.UTF-8";
        }
        m_user.emplace("de_DE.UTF-8", s_folder->path());
    }

    static inline std::unique_ptr<TempDir> s_folder;
    static inline bool s_built = false;
    // Filled only after the skip check, and destroyed with the fixture, after the test body and
    // the settings inside it.
    std::optional<UserLocale> m_user;
};

} // namespace

TEST_F(CommaLocaleTest, StreamsUseTheUsersDecimalCommaWithoutGroupingUntilTheSettingsGo)
{
    {
        LocaleSettings settings;
        EXPECT_EQ(settings.getDecimalPoint(), ',');
        EXPECT_EQ(settings.getName(), "de_DE.UTF-8");

        EXPECT_EQ(written(1.5), "1,5");
        EXPECT_EQ(read("1,5"), 1.5);
        // Streams print six significant digits by default, so 12345.5 appears in full; with
        // grouping it would read 12.345,5.
        EXPECT_EQ(written(12345.5), "12345,5");
        std::ostringstream fixed;
        fixed.setf(std::ios::fixed);
        fixed.precision(1);
        fixed << 1234567.5;
        EXPECT_EQ(fixed.str(), "1234567,5");
        // A new global locale does not reach streams that already exist, so std::cout must have
        // been given it separately.
        EXPECT_EQ(std::cout.getloc().name(), settings.getLocale().name());

        // Half-typed entries count as valid: an empty text and a lone minus sign pass both
        // validators.
        expectValidators(settings, {{"", true, true},
                                    {"-", true, true},
                                    {"-12", true, true},
                                    {"1,5", true, false},
                                    {"-,5", true, false},
                                    {"1,5,2", false, false},
                                    {"1.5", false, false},
                                    {"+1", false, false},
                                    {" 1", false, false},
                                    {"1 ", false, false},
                                    {"1e5", false, false},
                                    {"--1", false, false}});
    }
    EXPECT_EQ(written(1.5), "1.5");
    EXPECT_EQ(written(12345.5), "12345.5");
    EXPECT_EQ(std::locale().name(), "C");
    EXPECT_EQ(std::cout.getloc().name(), "C");
    // The C runtime keeps the user's locale.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "de_DE.UTF-8");
}

TEST(LocaleSettingsTest, AUserLocaleThatIsNotInstalledFallsBackToTheClassicOne)
{
    UserLocale user("xx_YY.UTF-8", "");
    LocaleSettings settings;
    EXPECT_EQ(settings.getDecimalPoint(), '.');
    EXPECT_EQ(settings.getName(), "C");
    EXPECT_EQ(written(1234.5), "1234.5");
    expectValidators(settings, {{"1.5", true, false}, {"1,5", false, false}, {"-7", true, true}});
}
