#include "app/TfraMenuItem.h"
#include "app/TfrmMain.h"
#include "device/ui/TfraTransfer.h"
#include "import/ui/TfraImport.h"
#include "import/ui/tests/PageLogbook.h"
#include "os/FunctorMgr.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/PseudoTerminal.h"
#include "testsupport/SimulatedDiveComputer.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/ConfigurationDialogCloser.h"
#include "testsupport/ui/MessageBoxAnswer.h"
#include "testsupport/ui/Screenshots.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace Halvex::Diving;
using namespace PageLogbook;
using Halvex::TestSupport::FakeMainThread;
using Halvex::TestSupport::TempDir;

// The pages of the other libraries as the main window hosts them.

// The window hosts the page, starts the device object, and a user transfers the current plan to the
// trimix computer on the maker's cable: the search finds it, the page shows it, and the button writes
// and verifies the plan.
TEST(TransferFromTheWindowTest, APlanGoesToTheComputerFromTheWindow)
{
    const Halvex::TestSupport::ErrorLogCapture log;
    const Halvex::TestSupport::TempDir folder;
    Halvex::TestSupport::PseudoTerminal cable;
    Halvex::TestSupport::ConfiguredPorts ports{{{7, "Halvex", "USB Serial Port", cable.slavePath()}}};
    Halvex::TestSupport::SimulatedTriona computer(cable);
    // The computer's seventh gas at 2.5 bar, more than it takes.
    Halvex::TestSupport::Bytes block(48, 0);
    const Halvex::TestSupport::Bytes tooRich{1, 32, 0, 25, 0, 0};
    std::copy(tooRich.begin(), tooRich.end(), block.begin() + 6 * 6);
    computer.setMixtureBlock(block);
    TdmResources resources;
    {
        TdmAppManager appManager(folder.path());
        {
            TfrmMain window;
            auto* page = window.tabTransfer->findChild<TfraTransfer*>();
            ASSERT_NE(page, nullptr);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            QTest::mouseClick(window.fraMenuTransfer, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(page->panelConnected->isVisible(), 30000);
            EXPECT_EQ(page->dxTransfer->topLevelItem(6)->text(TfraTransfer::columnState), "Not accepted");
            EXPECT_TRUE(page->labelNotice->isVisible());
            EXPECT_TRUE(Screenshots::save(window, QStringLiteral("transfer-window-not-accepted"),
                                          QStringLiteral("EN")));

            MessageBoxAnswer answer(QStringLiteral("OK"));
            QTest::mouseClick(page->buttonTransfer, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(answer.answered(), 30000);
            EXPECT_EQ(answer.text(), "Transfer completed successfully!");
            EXPECT_EQ(page->buttonTransfer->text(), "Transfer");
            EXPECT_EQ(computer.mixtureBlock()[0], 1) << "the plan's first gas, primary";
            EXPECT_EQ(computer.mixtureBlock()[6 * 6], 0) << "the gas it did not take, switched off";
        }
    }
    // The window took the main thread's place: the dispatcher starts over for the next test.
    Halvex::Os::FunctorMgr::instance().reset();
}

// The window hosts the page on its import tab and has it read the logbook again at each click on the
// navigation item.
TEST(ImportInTheWindowTest, TheWindowsNavigationItemRereadsTheLogbook)
{
    const FakeMainThread mainThread;
    const TempDir folder;
    const TdmResources resources;
    std::unique_ptr<TdmAppManager> appManager;
    writeLogbook(folder.file("kestra.mdb"), DIVES);
    appManager = std::make_unique<TdmAppManager>(folder.path(), std::string(), 0, FATHOMIX_LOGBOOK_READER);
    {
        TfrmMain window;
        auto* hosted = qobject_cast<TfraImport*>(window.fraImport);
        ASSERT_NE(hosted, nullptr);
        EXPECT_EQ(hosted->parentWidget(), window.tabImport);
        writeLogbook(folder.file("kestra.mdb"), {{104, "Lake", 1714700000}});
        EXPECT_EQ(hosted->dxDives->topLevelItem(0)->childCount(), 3);
        window.fraMenuImportClick();
        EXPECT_EQ(texts(hosted->dxDives->topLevelItem(0)), (QStringList{"Lake"}));
    }
    // The window took the main thread's place from the fake one: the root goes while posts are still
    // dropped, then the dispatcher starts over.
    appManager.reset();
    Halvex::Os::FunctorMgr::instance().reset();
}

// The window opens the dialog by itself when it is first shown and after a New, until the user asked it
// not to; the dialogs it opens by itself are cancelled here as they show.
TEST(ConfigurationDialogOpening, ByItselfUntilToldNotTo)
{
    for (const bool told : {false, true}) {
        const Halvex::TestSupport::ErrorLogCapture log;
        const TempDir folder;
        if (told) {
            folder.write(
                "FathomixSettings.xml",
                "<?xml version=\"1.0\" ?>\n<Fathomix><Settings ShowAutomatically=\"1\" /></Fathomix>\n");
        }
        {
            TdmAppManager appManager(folder.path());
            TfrmMain window;
            TdmResources resources;
            const int before = ConfigurationDialogCloser::instance().shown();
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            QCoreApplication::processEvents();
            EXPECT_EQ(ConfigurationDialogCloser::instance().shown() - before, told ? 0 : 1) << told;

            window.New->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(ConfigurationDialogCloser::instance().shown() - before, told ? 0 : 2) << told;

            // The commands open it in any case.
            window.Configuration->trigger();
            window.buttonConfig->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(ConfigurationDialogCloser::instance().shown() - before, told ? 2 : 4) << told;
        }
        Halvex::Os::FunctorMgr::instance().reset();
    }
}
