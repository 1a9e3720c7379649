#include "import/IImportDiveFacade.h"
#include "import/ui/TfraImport.h"
#include "import/ui/tests/PageLogbook.h"
#include "os/FunctorMgr.h"
#include "root/AppManager.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/Screenshots.h"
#include "ui/LanguageModules.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Halvex::Diving::DbDateTime;
using Halvex::Diving::IImportDiveFacade;
using Halvex::TestSupport::FakeMainThread;
namespace Fixture = Halvex::Diving::Fixture;
using Halvex::TestSupport::TempDir;

using namespace PageLogbook;

namespace {

// The page over the planner's root in a folder with the logbook beside it.
class ImportPageTest : public ::testing::Test
{
protected:
    // The page before the root; the simulations the root posted are dropped with the fake main thread.
    ~ImportPageTest() override
    {
        page.reset();
        appManager.reset();
    }

    TfraImport& open(const std::vector<Dive>& divesP = DIVES)
    {
        writeLogbook(folder.file("kestra.mdb"), divesP);
        appManager =
            std::make_unique<TdmAppManager>(folder.path(), std::string(), 0, FATHOMIX_LOGBOOK_READER);
        page = std::make_unique<TfraImport>();
        page->resize(240, 233);
        return *page;
    }

    IImportDiveFacade& facade() { return appManager->getAppManager().getImportDiveFacade(); }

    QTreeWidgetItem* dive(const QString& nameP)
    {
        const QList<QTreeWidgetItem*> found =
            page->dxDives->findItems(nameP, Qt::MatchExactly | Qt::MatchRecursive, TfraImport::dxColumnName);
        return found.isEmpty() ? nullptr : found.front();
    }

    QString focused() const
    {
        const QTreeWidgetItem* item = page->dxDives->currentItem();
        return item ? item->text(TfraImport::dxColumnName) : QString();
    }

    void click(QPushButton* buttonP) { QTest::mouseClick(buttonP, Qt::LeftButton); }

    FakeMainThread mainThread;
    TempDir folder;
    TdmResources resources;
    std::unique_ptr<TdmAppManager> appManager;
    std::unique_ptr<TfraImport> page;
};

} // namespace

// The start-up user with the trimix dives, newest first, each with its ItemID in the hidden column and
// the images of users and dives; nothing chosen yet, so neither button works.
TEST_F(ImportPageTest, TreeOfUsersAndDives)
{
    TfraImport& frame = open();
    ASSERT_EQ(frame.dxDives->topLevelItemCount(), 1);
    const QTreeWidgetItem* bob = frame.dxDives->topLevelItem(0);
    EXPECT_EQ(bob->text(TfraImport::dxColumnName), "Bob");
    EXPECT_TRUE(bob->isExpanded());
    EXPECT_EQ(texts(bob), (QStringList{"Cave", "Wreck", "Reef"}));
    EXPECT_EQ(bob->child(1)->text(TfraImport::dxColumnId), "101");
    EXPECT_TRUE(frame.dxDives->isColumnHidden(TfraImport::dxColumnId));
    EXPECT_TRUE(frame.dxDives->isHeaderHidden());
    EXPECT_FALSE(bob->icon(TfraImport::dxColumnName).isNull());
    EXPECT_FALSE(bob->child(0)->icon(TfraImport::dxColumnName).isNull());
    EXPECT_EQ(frame.buttonAddDive->text(), "View dive");
    EXPECT_EQ(frame.buttonRemoveDive->text(), "Clear dive");
    EXPECT_FALSE(frame.buttonAddDive->isEnabled());
    EXPECT_FALSE(frame.buttonRemoveDive->isEnabled());
    EXPECT_TRUE(frame.labelLogbookState->isHidden());
}

// A dive row enables "View dive", a user row disables it; viewing imports the dive and swaps the
// buttons, clearing swaps them back; a double click on the tree does nothing.
TEST_F(ImportPageTest, ButtonsFollowTheChosenDive)
{
    TfraImport& frame = open();
    frame.dxDives->setCurrentItem(dive("Wreck"));
    EXPECT_EQ(facade().getSelectedLog().getValue(), 101);
    EXPECT_TRUE(frame.buttonAddDive->isEnabled());
    frame.dxDives->setCurrentItem(frame.dxDives->topLevelItem(0));
    EXPECT_EQ(facade().getSelectedLog().getValue(), -1);
    EXPECT_FALSE(frame.buttonAddDive->isEnabled());

    frame.dxDives->setCurrentItem(dive("Reef"));
    emit frame.dxDives->itemDoubleClicked(dive("Reef"), TfraImport::dxColumnName);
    EXPECT_EQ(facade().getImportName().getValue(), "");

    click(frame.buttonAddDive);
    EXPECT_EQ(facade().getImportName().getValue(), "Reef");
    EXPECT_EQ(focused(), "Reef");
    EXPECT_FALSE(frame.buttonAddDive->isEnabled());
    EXPECT_TRUE(frame.buttonRemoveDive->isEnabled());

    click(frame.buttonRemoveDive);
    EXPECT_TRUE(frame.buttonAddDive->isEnabled());
    EXPECT_FALSE(frame.buttonRemoveDive->isEnabled());
    EXPECT_EQ(focused(), "Reef");
}

// A dive logged since the last reading comes in at the top; the focus stays on the dive it was on,
// found by its id, not on the row number it had.
TEST_F(ImportPageTest, RefreshKeepsTheFocusedDive)
{
    TfraImport& frame = open();
    frame.dxDives->setCurrentItem(dive("Wreck"));
    std::vector<Dive> more = DIVES;
    more.insert(more.begin(), Dive{104, "Lake", 1714700000});
    writeLogbook(folder.file("kestra.mdb"), more);
    frame.refresh();
    EXPECT_EQ(texts(frame.dxDives->topLevelItem(0)), (QStringList{"Lake", "Cave", "Wreck", "Reef"}));
    EXPECT_EQ(focused(), "Wreck");
    EXPECT_EQ(facade().getSelectedLog().getValue(), 101);

    // Once that dive is gone, nothing stays chosen.
    writeLogbook(folder.file("kestra.mdb"), {{104, "Lake", 1714700000}});
    frame.refresh();
    EXPECT_EQ(facade().getSelectedLog().getValue(), -1);
    EXPECT_FALSE(frame.buttonAddDive->isEnabled());
}

// Of two dives with one name, the one imported keeps the focus. A current plan without an imported dive
// moves the focus to the first user row; one with the dive focuses the dive again.
TEST_F(ImportPageTest, FocusFollowsTheImportedDive)
{
    TfraImport& frame = open({{101, "Wreck", 1714557600}, {105, "Wreck", 1709280000}});
    QTreeWidgetItem* second = frame.dxDives->topLevelItem(0)->child(1);
    frame.dxDives->setCurrentItem(second);
    click(frame.buttonAddDive);
    EXPECT_EQ(frame.dxDives->currentItem(), second);
    EXPECT_EQ(facade().getSelectedLog().getValue(), 105);

    // What the facade does when another plan becomes current: the import name follows that plan.
    facade().getImportName().setValue("");
    EXPECT_EQ(frame.dxDives->currentItem(), frame.dxDives->topLevelItem(0));
    EXPECT_EQ(facade().getSelectedLog().getValue(), -1);
    facade().getImportName().setValue("Wreck");
    EXPECT_EQ(facade().getSelectedLog().getValue(), 101);
}

// Without a readable logbook the tree is empty, the page says why, and nothing can be viewed: no
// logbook file at all, a file that is no logbook, a logbook whose user row claims more columns than its
// table (read as a row of nulls it once made the page say the user was not found).
TEST_F(ImportPageTest, MissingOrUnreadableLogbookIsSaid)
{
    const std::string path = folder.file("kestra.mdb");
    const struct
    {
        const char* name;
        std::function<void()> make;
        const char* said;
        const char* logged;
    } cases[] = {
        {"no file", [] {}, "No logbook was found.", "there is no logbook file"},
        {"no logbook", [this] { folder.write("kestra.mdb", "no database"); },
         "The logbook could not be read.", "Can not open"},
        {"user row claiming more columns",
         [this] {
             folder.write("kestra.mdb",
                          Fixture::withStoredColumnCount(Fixture::jetFile(logbook(DIVES)), "ITEMS", 0, 200));
         },
         "The logbook could not be read.", "claims 200 columns of 10"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(path);
        c.make();
        const Halvex::TestSupport::ErrorLogCapture log;
        appManager =
            std::make_unique<TdmAppManager>(folder.path(), std::string(), 0, FATHOMIX_LOGBOOK_READER);
        page = std::make_unique<TfraImport>();
        EXPECT_EQ(page->dxDives->topLevelItemCount(), 0) << c.name;
        EXPECT_FALSE(page->labelLogbookState->isHidden()) << c.name;
        EXPECT_EQ(page->labelLogbookState->text().toStdString(), c.said) << c.name;
        EXPECT_FALSE(page->buttonAddDive->isEnabled()) << c.name;
        EXPECT_FALSE(page->buttonRemoveDive->isEnabled()) << c.name;
        click(page->buttonAddDive);
        EXPECT_EQ(facade().getImportName().getValue(), "") << c.name;
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << c.name << ": " << log.text();
        page.reset();
        appManager.reset();
    }
}

// In every language the buttons and the logbook line, saying there is no logbook or that it could not
// be read, show their whole text on a page of its first size.
TEST_F(ImportPageTest, TextsFitInEveryLanguage)
{
    for (const QString& code : LanguageModules::codes()) {
        ASSERT_TRUE(LanguageModules::load(QString(), QString(), code));
        for (const bool damaged : {false, true}) {
            std::filesystem::remove(folder.file("kestra.mdb"));
            if (damaged) {
                folder.write("kestra.mdb", "no database");
            }
            appManager =
                std::make_unique<TdmAppManager>(folder.path(), std::string(), 0, FATHOMIX_LOGBOOK_READER);
            page = std::make_unique<TfraImport>();
            page->resize(240, 233);
            page->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
            for (QPushButton* button : {page->buttonAddDive, page->buttonRemoveDive}) {
                EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 8, button->width())
                    << code.toStdString() << ": " << button->text().toStdString();
            }
            EXPECT_FALSE(page->labelLogbookState->text().isEmpty()) << code.toStdString();
            EXPECT_GE(page->labelLogbookState->height(),
                      page->labelLogbookState->heightForWidth(page->labelLogbookState->width()))
                << code.toStdString() << ": " << page->labelLogbookState->text().toStdString();
            EXPECT_TRUE(Screenshots::save(
                *page, damaged ? QStringLiteral("import-unreadable") : QStringLiteral("import-no-logbook"),
                code));
            page.reset();
            appManager.reset();
        }
    }
    LanguageModules::load(QString(), QString(), QString());
}
