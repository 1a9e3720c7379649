#include "app/StartUp.h"
#include "app/TfraMenuItem.h"
#include "app/TfrmMain.h"
#include "app/TfrmSplash.h"
#include "app/tests/InstalledProgram.h"
#include "facades/IPropertiesFacade.h"
#include "os/FunctorMgr.h"
#include "root/AppManager.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/MessageBoxAnswer.h"
#include "testsupport/ui/QStringPrinter.h"
#include "testsupport/ui/WheelTurn.h"
#include "testsupport/ui/WhenShown.h"
#include "toolkit/ITextModel.h"
#include "toolkit/ResourceStrings.h"
#include "ui/LanguageModules.h"
#include "ui/TdmAppManager.h"
#include "ui/widgets/FieldFocus.h"

#include <QAbstractSpinBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

using Halvex::TestSupport::TempDir;

namespace {

namespace fs = std::filesystem;

int threadCount()
{
    return static_cast<int>(
        std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

TfrmSplash* shownDisclaimer()
{
    return qobject_cast<TfrmSplash*>(QApplication::activeModalWidget());
}

// A start-up of the program as installed in a folder of its own: the executable (older than anything
// written later) in bin/, the settings in data/, the registry stand-in beside them.
class StartUpTest : public ::testing::Test
{
protected:
    StartUpTest() : options(installProgram(folder)) {}
    ~StartUpTest() override
    {
        Halvex::SwToolkit::setLanguageStrings({});
        Halvex::Os::FunctorMgr::instance().reset();
    }

    void registerLanguage(const std::string& localeP)
    {
        std::ofstream(folder.file("Registry.ini"))
            << "[Software\\Borland\\Locales]\n"
            << folder.file("bin/Brenlog.exe") << "=" << localeP << "\n";
    }

    // Accepts the disclaimer, keeps what the main window shows, closes it, and returns the exit code.
    int acceptAndLook()
    {
        WhenShown disclaimer(shownDisclaimer, [this] {
            acceptCaption = shownDisclaimer()->buttonAccept->text();
            shownDisclaimer()->buttonAccept->click();
        });
        WhenShown window([] { return frmMain && frmMain->isVisible(); },
                         [this] {
                             depthPlanCaption = frmMain->fraMenuDepthPlan->labelMenu->text();
                             maxDepth = Halvex::ModelToolkit::ITextModel::getString(
                                 dmAppManager->getAppManager().getPropertiesFacade().getMaxDepth());
                             frmMain->close();
                         });
        return runFathomix(options);
    }

    const Halvex::TestSupport::ErrorLogCapture log;
    const TempDir folder;
    StartUpOptions options;
    QString acceptCaption;
    QString depthPlanCaption;
    std::string maxDepth;
};

class LeavingTheDisclaimer : public StartUpTest, public ::testing::WithParamInterface<const char*>
{};

// Disagree, Escape or closing the disclaimer ends the program with 0 before anything is built: no
// settings or default-gas file is read or written and no thread is started.
TEST_P(LeavingTheDisclaimer, EndsTheProgramTouchingNothing)
{
    const std::string way = GetParam();
    QDialog warmUp; // the platform's own first-show set-up is no thread of ours
    warmUp.show();
    QCoreApplication::processEvents();
    warmUp.hide();
    const int threadsBefore = threadCount();

    WhenShown disclaimer(shownDisclaimer, [&] {
        TfrmSplash* splash = shownDisclaimer();
        if (way == "Disagree") {
            splash->buttonDisagree->click();
        } else if (way == "Escape") {
            QTest::keyClick(splash, Qt::Key_Escape);
        } else {
            splash->close();
        }
    });
    EXPECT_EQ(runFathomix(options), 0);
    EXPECT_TRUE(fs::is_empty(folder.file("data")));
    EXPECT_EQ(threadCount(), threadsBefore);
    EXPECT_EQ(dmAppManager, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTheDisclaimer, ::testing::Values("Disagree", "Escape", "Close"));

// Accept opens the main window over a first simulated dive; closing it writes the settings.
TEST_F(StartUpTest, AcceptOpensTheMainWindowAndClosingWritesTheSettings)
{
    EXPECT_EQ(acceptAndLook(), 0);
    EXPECT_EQ(depthPlanCaption, "Depth plan");
    EXPECT_EQ(maxDepth, "0 m");
    EXPECT_TRUE(fs::exists(folder.file("data/FathomixSettings.xml")));
    EXPECT_EQ(frmMain, nullptr);
}

// The start sets up how the fields meet the wheel before any window shows: the wheel over the gas
// plan's cylinder size, with the focus elsewhere, leaves the size alone.
TEST_F(StartUpTest, TheWheelLeavesAFieldWithoutTheFocusAlone)
{
    // The test program's own, which stands in for the program's start in the other tests.
    delete QCoreApplication::instance()->findChild<FieldFocus*>();
    WhenShown disclaimer(shownDisclaimer, [] { shownDisclaimer()->buttonAccept->click(); });
    QString before;
    QString after;
    WhenShown window([] { return frmMain && frmMain->isVisible() && !QApplication::activeModalWidget(); },
                     [&] {
                         QTest::mouseClick(frmMain->fraMenuGasPlan->labelMenu, Qt::LeftButton);
                         auto* size = frmMain->findChild<QWidget*>(QStringLiteral("fraMix0"))
                                          ->findChild<QAbstractSpinBox*>(QStringLiteral("spinSize"));
                         before = size->text();
                         turnWheel(*size, -1);
                         after = size->text();
                         frmMain->close();
                     });
    EXPECT_EQ(runFathomix(options), 0);
    EXPECT_EQ(before, "24");
    EXPECT_EQ(after, before);
}

struct LanguageCase
{
    const char* name;
    const char* registered; // null: no registry file
    const char* option;
    const char* accept;
    const char* depthPlan;
};

class LanguageTest : public StartUpTest, public ::testing::WithParamInterface<LanguageCase>
{};

// The disclaimer and the main window speak the language the logbook program registered, or the one the
// option asks for; without either, or for a language without module, the built-in English.
TEST_P(LanguageTest, DisclaimerAndWindowSpeakTheChosenLanguage)
{
    const LanguageCase& c = GetParam();
    if (c.registered) {
        registerLanguage(c.registered);
    }
    options.language = c.option;
    EXPECT_EQ(acceptAndLook(), 0);
    EXPECT_EQ(acceptCaption, QString::fromUtf8(c.accept));
    EXPECT_EQ(depthPlanCaption, QString::fromUtf8(c.depthPlan));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageTest,
    ::testing::Values(LanguageCase{"NoneRegistered", nullptr, "", "Accept", "Depth plan"},
                      LanguageCase{"German", "DEU", "", "Akzeptieren", "Tauchplan"},
                      LanguageCase{"SwissFrench", "FRS", "", "Accepter", "Plan de profondeur"},
                      LanguageCase{"Japanese", "JPN", "", "同意する", "深度プラン"},
                      LanguageCase{"NoModuleForDutch", "NLD", "", "Accept", "Depth plan"},
                      LanguageCase{"OptionOverRegistry", "DEU", "IT", "Accetto", "Piano di profondità"}),
    [](const auto& infoP) { return std::string(infoP.param.name); });

// A German module beside the program that someone broke, or blew up, gives the English texts.
TEST_F(StartUpTest, BrokenModuleGivesEnglish)
{
    registerLanguage("DEU");
    for (const std::string& broken :
         {std::string("1001=Tauchplan\n1002 Gasplan\n"), std::string(LanguageModules::MAX_SIZE + 1, '#')}) {
        std::ofstream(folder.file("bin/fathomix.DE")) << broken;
        EXPECT_EQ(acceptAndLook(), 0);
        EXPECT_EQ(depthPlanCaption, "Depth plan");
    }
}

// Modules go beside the executable; an existing module not older than the executable is kept, an older
// one is written anew; a folder that takes nothing sends them to the documents folder.
TEST_F(StartUpTest, ModulesAreWrittenBesideTheProgramOrInTheDocuments)
{
    const QString bin = QString::fromStdString(folder.file("bin"));
    EXPECT_EQ(LanguageModules::extract(options.executable, options.documentsFolder), bin);
    for (const QString& code : LanguageModules::codes()) {
        EXPECT_TRUE(QFile::exists(bin + "/fathomix." + code)) << code.toStdString();
    }
    std::ofstream(folder.file("bin/fathomix.FR")) << "1001=Mon plan\n";
    std::ofstream(folder.file("bin/fathomix.IT")) << "1001=Il mio piano\n";
    fs::last_write_time(folder.file("bin/fathomix.IT"),
                        fs::file_time_type::clock::now() - std::chrono::hours(2));
    LanguageModules::extract(options.executable, options.documentsFolder);
    QFile french(bin + "/fathomix.FR");
    QFile italian(bin + "/fathomix.IT");
    ASSERT_TRUE(french.open(QIODevice::ReadOnly) && italian.open(QIODevice::ReadOnly));
    EXPECT_EQ(french.readAll(), "1001=Mon plan\n");
    EXPECT_NE(italian.readAll(), "1001=Il mio piano\n");

    std::ofstream(folder.file("not-a-folder")) << "file";
    const QString executable = QString::fromStdString(folder.file("not-a-folder/fathomix"));
    EXPECT_EQ(LanguageModules::extract(executable, options.documentsFolder),
              options.documentsFolder + "/Fathomix");
    EXPECT_TRUE(QFile::exists(options.documentsFolder + "/Fathomix/fathomix.JP"));
}

// The logbook user is the first argument left once the application object has taken out Qt's options
// and start-up the program's own. The Qt option is one that needs no display.
TEST(StartUp, LogbookUserFromTheCommandLine)
{
    const struct
    {
        QStringList arguments;
        int user;
    } cases[] = {
        {{"17"}, 17},
        {{"--language=DE", "17"}, 17},
        {{"-platform", "offscreen", "17"}, 17},
        {{"-platform", "offscreen", "--language=FI", "-4"}, -4},
        {{"x"}, 0},
        {{}, 0},
    };
    for (const auto& c : cases) {
        QProcess program;
        program.start(QStringLiteral(FATHOMIX_STARTUP_ARGUMENTS), c.arguments);
        ASSERT_TRUE(program.waitForFinished(60000)) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(program.readAllStandardOutput().trimmed().toInt(), c.user)
            << c.arguments.join(' ').toStdString();
    }
}

// A failure while starting is shown and ends the program with a code that says so.
TEST(StartUp, FailureIsShownAndGivesNonZeroExitCode)
{
    MessageBoxAnswer answer("OK");
    EXPECT_EQ(guardedStartUp([]() -> int { throw std::runtime_error("settings folder gone"); }), 1);
    EXPECT_TRUE(answer.text().endsWith("settings folder gone"));
}

// The warning file of the chosen language, in the working folder, replaces the built-in disclaimer.
TEST(StartUp, WarningFileReplacesTheBuiltInDisclaimer)
{
    const Halvex::TestSupport::ErrorLogCapture log; // works in a private folder
    const QString builtIn = TfrmSplash().richeditWarning->toPlainText();
    {
        std::ofstream(TfrmSplash::getWarningFileName().toStdString())
            << "{\\rtf1\\ansi {\\b Warnung}\\par Nur f\\'fcr Taucher.\\par}";
        EXPECT_EQ(TfrmSplash().richeditWarning->toPlainText(), "Warnung\nNur für Taucher.");
        std::ofstream(TfrmSplash::getWarningFileName().toStdString()) << "{\\rtf1 broken";
        EXPECT_EQ(TfrmSplash().richeditWarning->toPlainText(), builtIn);
    }
    fs::remove(TfrmSplash::getWarningFileName().toStdString());
}

} // namespace
