#include "app/TfrmMain.h"
#include "core/popup/PopupEvent.h"
#include "facades/IDepthPlanFacade.h"
#include "facades/IDiveProfileFacade.h"
#include "facades/IFileSaveFacade.h"
#include "facades/INextDiveFacade.h"
#include "facades/IUndoFacade.h"
#include "os/FunctorMgr.h"
#include "root/AppManager.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FileText.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/FileDialogAnswer.h"
#include "testsupport/ui/MessageBoxAnswer.h"
#include "toolkit/TSharedVector.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Halvex::Diving::Popup;
using Halvex::Diving::PopupEvent;
using Halvex::TestSupport::readFile;
using Row = Halvex::Diving::IDepthPlanFacade::DepthPlanData;

namespace {

const QString QUESTION = QStringLiteral("Do you want to save changes before closing?");

class MainWindowCommandsTest : public ::testing::Test
{
protected:
    MainWindowCommandsTest()
    {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    ~MainWindowCommandsTest() override
    {
        window.reset();
        appManager.reset();
        Halvex::Os::FunctorMgr::instance().reset();
    }

    Halvex::Diving::IFileSaveFacade& file() { return appManager->getAppManager().getFileSaveFacade(); }
    Halvex::Diving::IDepthPlanFacade& depthPlan() { return appManager->getAppManager().getDepthPlanFacade(); }
    Halvex::Diving::IUndoFacade& undo() { return appManager->getAppManager().getUndoFacade(); }
    bool modified() { return file().getModified().getValue(); }
    std::vector<Row> rows() { return *depthPlan().getRows().getValue(); }

    // Levels entered in the depth-plan table, simulated and committed into the plan.
    void plan(const std::vector<Row>& rowsP)
    {
        depthPlan().getRows().setValue(Halvex::SwToolkit::makeSharedVector(rowsP));
        depthPlan().getApplyCommand()();
        ASSERT_TRUE(QTest::qWaitFor([&] { return modified() && rows() == rowsP; }));
    }

    QString caption(const QString& titleP) const
    {
        return TfrmMain::captionPrefix + QString::fromStdString(window->getVersionInfo().getFileVersion()) +
               " - " + titleP;
    }

    const Halvex::TestSupport::TempDir folder;
    const Halvex::TestSupport::ErrorLogCapture log;
    std::unique_ptr<TdmAppManager> appManager = std::make_unique<TdmAppManager>(folder.path());
    std::unique_ptr<TfrmMain> window = std::make_unique<TfrmMain>();
    TdmResources resources;
};

const std::vector<Row> TWO_LEVELS{{30, 20, "Mix1: 21"}, {20, 5, "Mix1: 21"}};

// Save is offered while the plan has unsaved changes, Undo and Redo while the dive's history allows;
// the caption carries the document's title.
TEST_F(MainWindowCommandsTest, CommandsAndCaptionFollowTheDocumentAndItsHistory)
{
    EXPECT_EQ(window->windowTitle(), caption("Untitled.hfx"));
    for (QAction* action : {window->buttonSave, window->Save, window->buttonUndo, window->Undo,
                            window->buttonRedo, window->Repeatcommand}) {
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    }
    for (QAction* action :
         {window->buttonNew, window->buttonOpen, window->New, window->Open, window->SaveAs}) {
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    }

    plan(TWO_LEVELS);
    EXPECT_EQ(window->windowTitle(), caption("Untitled.hfx*"));
    EXPECT_TRUE(window->buttonSave->isEnabled());
    EXPECT_TRUE(window->Save->isEnabled());
    EXPECT_TRUE(window->Undo->isEnabled());
    EXPECT_FALSE(window->Repeatcommand->isEnabled());

    window->buttonUndo->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows().empty(); }));
    EXPECT_FALSE(window->buttonUndo->isEnabled());
    EXPECT_TRUE(window->buttonRedo->isEnabled());
    window->Repeatcommand->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows() == TWO_LEVELS; }));
    EXPECT_TRUE(window->Undo->isEnabled());
    EXPECT_FALSE(window->Repeatcommand->isEnabled());
}

// New asks first while there are unsaved changes: Cancel keeps the plan, No drops it.
TEST_F(MainWindowCommandsTest, NewAsksToSaveChangesFirst)
{
    plan(TWO_LEVELS);
    {
        MessageBoxAnswer press("Cancel");
        window->New->trigger();
        EXPECT_TRUE(press.answered());
        EXPECT_EQ(press.text(), QUESTION);
        QStringList buttons = press.buttons(); // in the platform's order
        buttons.sort();
        EXPECT_EQ(buttons, QStringList({"Cancel", "No", "Yes"}));
    }
    EXPECT_EQ(rows(), TWO_LEVELS);
    EXPECT_TRUE(modified());

    {
        MessageBoxAnswer press("No");
        window->buttonNew->trigger();
        EXPECT_TRUE(press.answered());
    }
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(modified());
    EXPECT_EQ(window->windowTitle(), caption("Untitled.hfx"));
}

// Save As writes the series under the chosen name, which the caption then shows; Open of that file
// after New gives the same series back.
TEST_F(MainWindowCommandsTest, SaveAsThenOpenGivesTheSameSeries)
{
    plan(TWO_LEVELS);
    const QString path = QString::fromStdString(folder.file("Two levels.hfx"));
    {
        FileDialogAnswer pick(path);
        window->SaveAs->trigger();
        EXPECT_TRUE(pick.shown());
        EXPECT_EQ(pick.nameFilters(), QStringList{"Halvex Fathomix files (*.hfx)"});
    }
    EXPECT_FALSE(modified());
    EXPECT_EQ(window->windowTitle(), caption(path));
    EXPECT_FALSE(window->buttonSave->isEnabled());

    window->New->trigger();
    EXPECT_TRUE(rows().empty());
    {
        FileDialogAnswer pick(path);
        window->Open->trigger();
        EXPECT_TRUE(pick.shown());
    }
    EXPECT_EQ(rows(), TWO_LEVELS);
    EXPECT_EQ(window->windowTitle(), caption(path));
    QTest::qWait(100);
    EXPECT_FALSE(modified());

    // Save of a named document asks nothing.
    plan({{40, 25, "Mix1: 21"}});
    window->buttonSave->trigger();
    EXPECT_FALSE(modified());
    EXPECT_NE(readFile(path.toStdString()).find("depth=\"40\""), std::string::npos);
}

// Open with unsaved changes shows the file dialog first: cancelling it asks nothing, and Cancel to the
// question keeps the present plan.
TEST_F(MainWindowCommandsTest, OpenPicksTheFileBeforeItAsksToSave)
{
    const QString path = QString::fromStdString(folder.file("Saved.hfx"));
    file().save(path.toStdString());
    plan(TWO_LEVELS);
    {
        MessageBoxAnswer press("Cancel");
        FileDialogAnswer cancel(QString{});
        window->Open->trigger();
        EXPECT_TRUE(cancel.shown());
        EXPECT_FALSE(press.answered());
    }
    {
        MessageBoxAnswer press("Cancel");
        FileDialogAnswer pick(path);
        window->Open->trigger();
        EXPECT_TRUE(press.answered());
    }
    EXPECT_EQ(rows(), TWO_LEVELS);
    EXPECT_EQ(window->windowTitle(), caption(path + "*"));
}

// Save As asks before it replaces a file; answered No, nothing is written.
TEST_F(MainWindowCommandsTest, SaveAsAsksBeforeReplacingAFile)
{
    const std::string existing = folder.write("Existing.hfx", "kept");
    plan(TWO_LEVELS);
    {
        MessageBoxAnswer keep("&No");
        FileDialogAnswer pick(QString::fromStdString(existing));
        window->SaveAs->trigger();
        EXPECT_TRUE(pick.shown());
        EXPECT_NE(keep.text().indexOf("already exists"), -1);
    }
    EXPECT_EQ(readFile(existing), "kept");
    EXPECT_TRUE(modified());
    EXPECT_EQ(window->windowTitle(), caption("Untitled.hfx*"));
}

// A save that fails (its folder went away) shows the failure and why, and leaves the document as it was.
TEST_F(MainWindowCommandsTest, AFailedSaveShowsTheFailureAndKeepsTheDocument)
{
    const QString subfolder = QString::fromStdString(folder.file("plans"));
    ASSERT_TRUE(QDir().mkdir(subfolder));
    const QString path = subfolder + "/Plan.hfx";
    file().save(path.toStdString());
    plan(TWO_LEVELS);
    ASSERT_TRUE(QDir(subfolder).removeRecursively());

    MessageBoxAnswer press("OK");
    window->buttonSave->trigger();
    EXPECT_TRUE(press.answered());
    EXPECT_EQ(press.text(), "Failed to save " + path + "\nThe file could not be written.");
    EXPECT_TRUE(modified());
    EXPECT_EQ(window->windowTitle(), caption(path + "*"));
}

// The titles of the print previews that open modally while it lives; each is closed at once.
class PreviewLog
{
public:
    PreviewLog()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                titles << preview->windowTitle();
                preview->reject();
            }
        });
        m_timer.start(5);
    }

    QStringList titles;

private:
    QTimer m_timer;
};

// Print previews the dive slate of what the profile table shows: the plan, or its backup plan.
TEST_F(MainWindowCommandsTest, PrintPreviewsTheSlateOfThePlanShown)
{
    plan(TWO_LEVELS);
    PreviewLog previews;
    window->buttonPrint->trigger();
    appManager->getAppManager().getDiveProfileFacade().getLostDecoShown().setValue(true);
    window->Print->trigger();
    EXPECT_EQ(previews.titles,
              QStringList({"Halvex Fathomix - Dive Plan", "Halvex Fathomix - Lost Deco Gases Plan"}));
}

// Closing with unsaved changes: Cancel keeps the window, so does Yes on an untitled plan when the
// Save As dialog is cancelled; No closes it.
TEST_F(MainWindowCommandsTest, ClosingAsksToSaveChanges)
{
    plan(TWO_LEVELS);
    {
        MessageBoxAnswer press("Cancel");
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(press.answered());
    }
    {
        MessageBoxAnswer press("Yes");
        FileDialogAnswer cancel(QString{});
        window->Exit->trigger();
        EXPECT_TRUE(cancel.shown());
    }
    EXPECT_TRUE(window->isVisible());
    {
        MessageBoxAnswer press("No");
        EXPECT_TRUE(window->close());
    }
    EXPECT_FALSE(window->isVisible());
}

// Presses Enter, as a reflex, on the next message box that opens modally, and keeps the box's text.
class EnterOnMessageBox
{
public:
    EnterOnMessageBox()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                m_timer.stop();
                m_text = box->text();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        m_timer.start(5);
    }

    const QString& text() const { return m_text; }

private:
    QTimer m_timer;
    QString m_text;
};

// The question before a dive with a plan is deleted: Enter, pressed as a reflex, keeps the dive; only a
// deliberate OK deletes it.
TEST_F(MainWindowCommandsTest, EnterOnTheQuestionBeforeADiveGoesKeepsIt)
{
    plan(TWO_LEVELS);
    {
        EnterOnMessageBox enter;
        appManager->getAppManager().getNextDiveFacade().getRemoveCommand()();
        EXPECT_EQ(enter.text(), "Delete Dive 1 and its plan? This cannot be undone.");
    }
    EXPECT_EQ(rows(), TWO_LEVELS);
    {
        MessageBoxAnswer press("OK");
        appManager->getAppManager().getNextDiveFacade().getRemoveCommand()();
        EXPECT_TRUE(press.answered());
    }
    EXPECT_TRUE(rows().empty()) << "the series starts again with an empty dive";
}

struct DefaultCase
{
    const char* name;
    std::int32_t type;
    std::uint32_t defaultButton;
    std::int32_t answer;
};

// Enter answers a popup with the button it names, whatever its type: OK, unless it asks for Cancel.
TEST_F(MainWindowCommandsTest, EnterAnswersAPopupWithTheButtonItNames)
{
    const DefaultCase cases[] = {
        {"a question", Popup::CONFIRMATION, Popup::OK, Popup::ANSWER_OK},
        {"a warning that asks for Cancel", Popup::WARNING, Popup::CANCEL, Popup::ANSWER_CANCEL},
    };
    for (const DefaultCase& each : cases) {
        std::int32_t answer = -1;
        EnterOnMessageBox enter;
        PopupEvent(Popup(each.type, "Go on?", Popup::OK | Popup::CANCEL, &answer, each.defaultButton));
        EXPECT_EQ(enter.text(), "Go on?") << each.name;
        EXPECT_EQ(answer, each.answer) << each.name;
    }
}

} // namespace
