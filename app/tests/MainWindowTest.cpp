#include "app/TfraMenuItem.h"
#include "app/TfrmMain.h"
#include "core/popup/PopupEvent.h"
#include "core/settings/IFathomixSettings.h"
#include "facades/IPropertiesFacade.h"
#include "os/FunctorMgr.h"
#include "root/AppManager.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FileText.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/MessageBoxAnswer.h"
#include "testsupport/ui/QStringPrinter.h"
#include "toolkit/ITextModel.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"
#include "ui/TfraFathomixBase.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

using Halvex::Diving::MainWindowSettings;
using Halvex::Diving::Popup;
using Halvex::Diving::PopupEvent;
using Halvex::Os::FunctorMgr;
using Halvex::SwToolkit::FunctorAbs;
using Halvex::TestSupport::TempDir;

namespace {

// Records the thread it ran on; counts how many of its kind are alive.
struct Probe : FunctorAbs
{
    static inline std::atomic<int> alive{0};
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    void operator()() override { ranOn = std::this_thread::get_id(); }
    std::thread::id ranOn;
};

// Posts a functor from a thread of its own, as a worker does.
void postFromWorker(FunctorAbs* functorP, bool deleteP)
{
    std::thread worker([&] {
        if (deleteP) {
            FunctorMgr::instance().postAndDelete(functorP);
        } else {
            FunctorMgr::instance().post(functorP);
        }
    });
    worker.join();
}

// The modules start-up creates around the main window, on a folder of their own.
class MainWindowTest : public ::testing::Test
{
protected:
    ~MainWindowTest() override
    {
        window.reset();
        appManager.reset();
        FunctorMgr::instance().reset();
    }

    void open()
    {
        appManager = std::make_unique<TdmAppManager>(folder.path());
        window = std::make_unique<TfrmMain>();
    }

    void show()
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    Halvex::Diving::IFathomixSettings& settings() { return appManager->getAppManager().getSettings(); }

    const TempDir folder;
    const Halvex::TestSupport::ErrorLogCapture log;
    std::unique_ptr<TdmAppManager> appManager;
    std::unique_ptr<TfrmMain> window;
    TdmResources resources;
};

// A first start: no settings file. The window comes up with the design's sizes, the depth-plan page
// selected, the document commands not yet offered, and the first dive simulated behind it.
TEST_F(MainWindowTest, FirstStartOpensOnTheDepthPlanWithTheDesignSizes)
{
    open();
    show();

    EXPECT_EQ(window->windowTitle(), TfrmMain::captionPrefix + "1.0.0.0 - Untitled.hfx");
    EXPECT_EQ(window->size(), QSize(798, 540));
    EXPECT_EQ(window->panelMenuContainer->width(), 240);
    EXPECT_EQ(window->panelRightContainer->width(), 190);
    EXPECT_EQ(window->panelChartContainer->height(), 373);

    EXPECT_EQ(TfraMenuItem::currentMenuItem, window->fraMenuDepthPlan);
    EXPECT_EQ(window->pageControlMenu->currentWidget(), window->tabDepthPlan);
    for (TfraMenuItem* item :
         {window->fraMenuImport, window->fraMenuDepthPlan, window->fraMenuGasPlan, window->fraMenuBackup,
          window->fraMenuGasMix, window->fraMenuTransfer, window->fraMenuNextDive}) {
        const bool current = item == window->fraMenuDepthPlan;
        EXPECT_EQ(item->imageIndex(), current ? TfraMenuItem::SELECTED : TfraMenuItem::NORMAL);
        EXPECT_EQ(item->labelMenu->palette().color(QPalette::WindowText), current ? Qt::white : Qt::black);
    }
    EXPECT_EQ(window->fraMenuTransfer->labelMenu->text(), "Transfer data to Dive Computer");
    EXPECT_EQ(window->fraContainerTissue->labelHeader->text(), "Tissue saturation");
    EXPECT_FALSE(window->buttonSave->isEnabled());
    EXPECT_FALSE(window->Undo->isEnabled());
    EXPECT_TRUE(window->buttonHelp->isEnabled());
    EXPECT_FALSE(window->buttonHelp->icon().isNull());
    // Every tool bar button shows the hand, as the buttons of the pages do.
    for (QToolBar* bar : {window->toobarMain, window->toobarDive}) {
        for (QAction* button : bar->actions()) {
            EXPECT_EQ(bar->widgetForAction(button)->cursor().shape(), Qt::PointingHandCursor)
                << button->objectName().toStdString();
        }
    }

    Halvex::Diving::IPropertiesFacade& properties = appManager->getAppManager().getPropertiesFacade();
    EXPECT_EQ(Halvex::ModelToolkit::ITextModel::getString(properties.getDiveTime()), "00:00:00");
    EXPECT_EQ(Halvex::ModelToolkit::ITextModel::getString(properties.getMaxDepth()), "0 m");
}

struct PlacementCase
{
    const char* name;
    MainWindowSettings stored;
    bool maximized;
    QSize size;
    QPoint position; // (-1, -1): left to the system
};

class PlacementTest : public MainWindowTest, public ::testing::WithParamInterface<PlacementCase>
{};

// A stored placement is applied field by field: the maximized state first (which then ignores size and
// position), a size only when it is above 0, a position only when both edges are; the splitters always.
TEST_P(PlacementTest, StoredPlacementIsApplied)
{
    const PlacementCase& c = GetParam();
    appManager = std::make_unique<TdmAppManager>(folder.path());
    settings().setMainWindow(c.stored);
    window = std::make_unique<TfrmMain>();
    window->show();
    QCoreApplication::processEvents();

    EXPECT_EQ(window->isMaximized(), c.maximized);
    if (!c.maximized) {
        EXPECT_EQ(window->size(), c.size);
    }
    if (c.position != QPoint(-1, -1)) {
        EXPECT_EQ(window->pos(), c.position);
    }
    EXPECT_EQ(window->panelMenuContainer->width(), c.stored.splitterLeft);
    EXPECT_EQ(window->panelRightContainer->width(), c.stored.splitterRight);
    EXPECT_EQ(window->panelChartContainer->height(), c.stored.chartHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, PlacementTest,
    ::testing::Values(
        PlacementCase{"Normal", {1000, 700, 40, 30, 0, 300, 220, 250}, false, {1000, 700}, {40, 30}},
        PlacementCase{"Maximized", {1000, 700, 40, 30, 1, 260, 200, 300}, true, {}, {-1, -1}},
        PlacementCase{"AtTheLeftEdge", {900, 650, 0, 30, 0, 250, 195, 280}, false, {900, 650}, {-1, -1}}),
    [](const auto& infoP) { return std::string(infoP.param.name); });

// Closing stores the placement as it is; the next window opens in it.
TEST_F(MainWindowTest, ClosingStoresThePlacementTheNextWindowOpensIn)
{
    open();
    show();
    window->resize(1000, 720);
    window->move(60, 50);
    window->splitterLeft->setSizes({300, 700});
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->close());

    const MainWindowSettings stored = settings().getMainWindow();
    EXPECT_EQ(stored.width, 1000);
    EXPECT_EQ(stored.height, 720);
    EXPECT_EQ(stored.maximized, 0);
    EXPECT_EQ(stored.splitterLeft, 300);
    EXPECT_EQ(stored.splitterRight, 190);
    EXPECT_EQ(stored.chartHeight, 373);

    window = std::make_unique<TfrmMain>();
    show();
    EXPECT_EQ(window->size(), QSize(1000, 720));
    EXPECT_EQ(window->panelMenuContainer->width(), 300);
}

// Closing writes the settings and the default gases while the user can still be told: when they cannot
// be written, one message says which and why; when they can, nothing is shown.
TEST_F(MainWindowTest, ClosingWritesTheSettingsAndSaysOnceWhenTheyCannotBe)
{
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "writable" : "a link to a missing file");
        const TempDir place;
        const std::string settingsFile = place.file("FathomixSettings.xml");
        if (!writable) {
            std::filesystem::create_symlink("gone/FathomixSettings.xml", settingsFile);
        }
        appManager = std::make_unique<TdmAppManager>(place.path());
        window = std::make_unique<TfrmMain>();
        show();
        window->resize(1000, 720);
        QCoreApplication::processEvents();
        {
            const MessageBoxAnswer answer("OK");
            ASSERT_TRUE(window->close());
            EXPECT_EQ(answer.answered(), !writable);
            if (!writable) {
                EXPECT_EQ(answer.text(),
                          QString::fromStdString("Your settings could not be saved for the next start.\n\n"
                                                 "Failed to save " +
                                                 settingsFile +
                                                 "\nThe file is a link to a file that does not exist."));
            }
        }
        EXPECT_EQ(std::filesystem::exists(settingsFile), writable);
        if (writable) {
            EXPECT_NE(Halvex::TestSupport::readFile(settingsFile).find("Width=\"1000\""), std::string::npos);
            EXPECT_TRUE(std::filesystem::exists(place.file("DefaultPlannerGases.xml")));
        }
        window.reset();
        appManager.reset();
    }
}

// A worker's functor runs on the window's thread; once the window has gone, neither a functor still
// waiting in the queue nor one posted afterwards runs, and owned ones are deleted.
TEST_F(MainWindowTest, PostedFunctorsRunOnTheWindowsThreadAndAreDroppedOnceItWent)
{
    open();
    Probe ran;
    postFromWorker(&ran, false);
    EXPECT_EQ(ran.ranOn, std::thread::id()); // queued, not run on the worker
    QCoreApplication::processEvents();
    EXPECT_EQ(ran.ranOn, std::this_thread::get_id());

    const int aliveBefore = Probe::alive;
    postFromWorker(new Probe, true); // waits in the queue while the window goes
    window.reset();
    postFromWorker(new Probe, true);
    Probe kept;
    postFromWorker(&kept, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(Probe::alive, aliveBefore + 1);
    EXPECT_EQ(kept.ranOn, std::thread::id());
}

struct PopupCase
{
    const char* name;
    unsigned buttons;
    const char* press;
    bool withAnswer;
    int answer; // -1: left as it was
};

class PopupTest : public MainWindowTest, public ::testing::WithParamInterface<PopupCase>
{};

// A popup shows modally inside the raising call, with the buttons it asks for; the answer is written only
// when there is a place for it. A functor posted meanwhile runs inside the box's loop.
TEST_P(PopupTest, PopupShowsAsMessageBoxAndReportsTheAnswer)
{
    const PopupCase& c = GetParam();
    open();
    Probe duringPopup;
    postFromWorker(&duringPopup, false);
    std::int32_t answer = -1;
    std::thread::id ranBeforeAnswer;
    MessageBoxAnswer press(c.press);
    QTimer::singleShot(50, [&] { ranBeforeAnswer = duringPopup.ranOn; });

    PopupEvent(Popup(Popup::ERROR, "Failed to open /tmp/x.hfx", c.buttons, c.withAnswer ? &answer : nullptr));

    EXPECT_TRUE(press.answered());
    EXPECT_EQ(press.text(), "Failed to open /tmp/x.hfx");
    QStringList expected;
    if (c.buttons & Popup::OK) {
        expected << "OK";
    }
    if (c.buttons & Popup::CANCEL) {
        expected << "Cancel";
    }
    EXPECT_EQ(press.buttons(), expected);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(duringPopup.ranOn, std::this_thread::get_id());
}

INSTANTIATE_TEST_SUITE_P(Answers, PopupTest,
                         ::testing::Values(PopupCase{"OkOfTwo", Popup::OK | Popup::CANCEL, "OK", true, 0},
                                           PopupCase{"CancelOfTwo", Popup::OK | Popup::CANCEL, "Cancel", true,
                                                     1},
                                           PopupCase{"NoPlaceForTheAnswer", Popup::OK, "OK", false, -1}),
                         [](const auto& infoP) { return std::string(infoP.param.name); });

// The window's observers go with it: a popup raised afterwards reaches nobody.
TEST_F(MainWindowTest, WindowDetachesFromThePopupsWhenItGoes)
{
    open();
    EXPECT_FALSE(PopupEvent::getPublisher().empty());
    window.reset();
    EXPECT_TRUE(PopupEvent::getPublisher().empty());
}

class RecordingHelpViewer : public IHelpViewer
{
public:
    explicit RecordingHelpViewer(QStringList& callsP) : m_calls(callsP) {}
    bool showContext(const QString& fileP, int contextP) override
    {
        m_calls << QString("context %1 %2").arg(QFileInfo(fileP).fileName()).arg(contextP);
        return true;
    }
    void showContents(const QString& fileP, int contextP) override
    {
        m_calls << QString("contents %1 %2").arg(QFileInfo(fileP).fileName()).arg(contextP);
    }

private:
    QStringList& m_calls;
};

// Help opens the help file at the context and then its contents; without the file a message says that
// no help is installed, and nothing else is shown.
TEST_F(MainWindowTest, HelpShowsTheHelpFileOnlyWhenItIsThere)
{
    open();
    QStringList calls;
    window->setHelp(std::make_unique<RecordingHelpViewer>(calls), QString::fromStdString(folder.path()));
    bool callHelp = true;
    const QString noHelp = "No help is installed: the help file " +
                           QString::fromStdString(folder.file("FathomixHelp.chm")) + " was not found.";

    {
        const MessageBoxAnswer answer("OK");
        EXPECT_FALSE(window->FormHelp(TfrmMain::HELP_CONTEXT, 410, callHelp));
        EXPECT_TRUE(answer.answered());
        EXPECT_EQ(answer.text(), noHelp);
    }
    EXPECT_FALSE(callHelp);
    {
        const MessageBoxAnswer answer("OK");
        window->Contents->trigger();
        EXPECT_EQ(answer.text(), noHelp);
    }
    EXPECT_TRUE(calls.isEmpty());

    std::ofstream(folder.file("FathomixHelp.chm")) << "help";
    EXPECT_TRUE(window->FormHelp(TfrmMain::HELP_CONTEXTPOPUP, 410, callHelp));
    window->buttonHelp->trigger();
    EXPECT_TRUE(window->FormHelp(3, 410, callHelp)); // not a context request: answered, nothing shown
    EXPECT_EQ(calls, QStringList({"context FathomixHelp.chm 410", "contents FathomixHelp.chm 410",
                                  "context FathomixHelp.chm 0", "contents FathomixHelp.chm 0"}));
}

// F1 in the slate's print preview opens the help at the slate's context.
TEST_F(MainWindowTest, HelpInTheSlatePreviewShowsTheSlatesTopic)
{
    open();
    show();
    QStringList calls;
    window->setHelp(std::make_unique<RecordingHelpViewer>(calls), QString::fromStdString(folder.path()));
    std::ofstream(folder.file("FathomixHelp.chm")) << "help";
    QString shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview || QApplication::activeWindow() != preview) {
            return;
        }
        poll.stop();
        shown = preview->windowTitle();
        QTest::keyClick(preview, Qt::Key_F1);
        preview->reject();
    });
    poll.start(10);
    window->Print->trigger();
    EXPECT_EQ(shown, "Halvex Fathomix - Dive Plan");
    EXPECT_EQ(calls, QStringList({"context FathomixHelp.chm 14", "contents FathomixHelp.chm 14"}));
}

} // namespace
