#include "app/TfraMenuItem.h"
#include "app/TfrmMain.h"
#include "app/TfrmSplash.h"
#include "app/tests/ChooseUnits.h"
#include "core/plan/DivePlan.h"
#include "device/ui/TfraTransfer.h"
#include "facades/IDepthPlanFacade.h"
#include "facades/IDiveProfileFacade.h"
#include "facades/IFileSaveFacade.h"
#include "facades/INextDiveFacade.h"
#include "gasblending/ui/TfraGasMix.h"
#include "gasblending/ui/TfraGasMixContinious.h"
#include "gasblending/ui/TfraGasMixPartial.h"
#include "gasblending/ui/TfraGasmixingItem.h"
#include "gasblending/ui/TqrGasMixSheet.h"
#include "import/ui/TfraImport.h"
#include "os/FunctorMgr.h"
#include "root/AppManager.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/PseudoTerminal.h"
#include "testsupport/SimulatedDiveComputer.h"
#include "testsupport/TempDir.h"
#include "testsupport/logbook/LogbookFixture.h"
#include "testsupport/ui/ConfigurationDialogCloser.h"
#include "testsupport/ui/Screenshots.h"
#include "testsupport/ui/TextFit.h"
#include "testsupport/ui/TrimixDive.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/TSharedVector.h"
#include "toolkit/TextIds.h"
#include "ui/LanguageModules.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"
#include "ui/backup/TfraBackupPlans.h"
#include "ui/chart/TfraChart.h"
#include "ui/chart/tests/ChartTextsFit.h"
#include "ui/configuration/TfrmConfiguration.h"
#include "ui/depthplan/TfraDepthPlan.h"
#include "ui/gases/TfraGasPlan.h"
#include "ui/gases/TfraMixItem.h"
#include "ui/profile/TfraDiveProfile.h"
#include "ui/profile/TqrSlatePrintout.h"
#include "ui/profile/tests/SlateHeadings.h"
#include "ui/report/ReportRenderer.h"
#include "ui/report/TdmPrint.h"
#include "ui/widgets/RadioGroup.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The window's size on a first start.
const QSize FIRST_START(798, 540);
// A second at a decompression stop of the trimix dive: 15 m on nitrox 50.
const unsigned int DECO_STOP = 1800;

// Types a value into a spin edit as the user does and commits it with Enter.
void enter(QDoubleSpinBox* spinP, const QString& valueP)
{
    spinP->setFocus();
    spinP->selectAll();
    QTest::keyClicks(spinP, valueP);
    QTest::keyClick(spinP, Qt::Key_Return);
}

// Scrolls a page that is taller than its room to its end.
void scrollToEnd(QWidget& pageP)
{
    for (QScrollArea* area : pageP.findChildren<QScrollArea*>()) {
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    }
}

// A page of a printout at the design units' 96 dots per inch, on white A4 paper.
QImage page(const Halvex::Reports::ReportDocument& documentP, std::size_t indexP)
{
    QImage image(794, 1123, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (indexP >= documentP.pages.size()) {
        return image;
    }
    const double margin = Halvex::Reports::ReportDocument::toDesignUnits(documentP.marginLeftMm);
    QPainter painter(&image);
    painter.translate(margin, margin);
    Halvex::Reports::paintPage(painter, documentP.pages[indexP], 1.0);
    return image;
}

QImage firstPage(const Halvex::Reports::ReportDocument& documentP)
{
    return page(documentP, 0);
}

// The program as a user starts it in a language, over a fresh data folder holding the default gases of
// the trimix dive (21/35 bottom gas, nitrox 50 for the deco). Each screen of the walk is saved as
// "<screen>-<language>.png". A dive's default name is read once per run, so each language needs a run
// of its own (as CTest starts them) to name its dives in that language.
class ScreenshotSet : public ::testing::TestWithParam<const char*>
{
protected:
    ScreenshotSet()
    {
        EXPECT_TRUE(LanguageModules::load(QString(), QString(), language()));
        QCoreApplication::setApplicationName(QStringLiteral("Fathomix"));
        TrimixDive::writeGases(folder);
        // The chart's cursor follows the mouse.
        QCursor::setPos(3000, 3000);
    }
    ~ScreenshotSet() override
    {
        closeWindow();
        QCoreApplication::setApplicationName(m_applicationName);
        Halvex::SwToolkit::setLanguageStrings({});
    }

    QString language() const { return QString::fromLatin1(GetParam()); }

    // The modules as start-up builds them, and the window shown at that size.
    void openWindow(QSize sizeP = FIRST_START)
    {
        appManager = std::make_unique<TdmAppManager>(folder.path());
        window = std::make_unique<TfrmMain>();
        resources = std::make_unique<TdmResources>();
        print = std::make_unique<TdmPrint>();
        window->resize(sizeP);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void closeWindow()
    {
        window.reset();
        print.reset();
        resources.reset();
        appManager.reset();
        // The window took the main thread's place: the dispatcher starts over for the next test.
        Halvex::Os::FunctorMgr::instance().reset();
    }

    Halvex::Diving::AppManager& app() { return appManager->getAppManager(); }

    // 40 m for 25 minutes on 21/35, simulated, with the display at a deco stop on 50 %.
    void planTrimixDive()
    {
        TrimixDive::planDive(app());
        ASSERT_TRUE(QTest::qWaitFor([this] { return TrimixDive::simulated(app()); }, 10000));
        app().getDiveProfileFacade().getSelectedSecond().setValue(DECO_STOP);
        QTest::qWait(200);
    }

    // The window over a deep trimix dive whose events crowd: 70 m for 25 minutes on 18/45 with 50 % and
    // 99 % for the ascent, simulated.
    void openWindowOnDeepDive()
    {
        std::string gases = "<?xml version=\"1.0\" ?>\n<HalvexDivePlanMixtures version=\"1\">\n<Mixtures>\n";
        for (const char* mixture : {"state=\"1\" o2=\"18\" he=\"45\" cyl_name=\"\" cyl_type=\"1\"",
                                    "state=\"1\" o2=\"50\" he=\"0\" cyl_name=\"\" cyl_type=\"2\"",
                                    "state=\"1\" o2=\"99\" he=\"0\" cyl_name=\"\" cyl_type=\"2\""}) {
            gases += std::string("<Mixture ") + mixture + " cyl_size=\"0.024\" cyl_pressure=\"232000\" />\n";
        }
        for (std::size_t i = 3; i < Halvex::Diving::DivePlan::NUMBER_OF_MIXTURES; ++i) {
            gases += "<Mixture state=\"0\" o2=\"21\" he=\"0\" cyl_name=\"\" cyl_type=\"1\" "
                     "cyl_size=\"0.024\" cyl_pressure=\"232000\" />\n";
        }
        folder.write("DefaultPlannerGases.xml", gases + "</Mixtures>\n</HalvexDivePlanMixtures>\n");
        openWindow();
        Halvex::Diving::IDepthPlanFacade& plan = app().getDepthPlanFacade();
        const std::string bottomGas = plan.getMixtureNames().getValue()->front();
        plan.getRows().setValue(Halvex::SwToolkit::makeSharedVector(
            std::vector<Halvex::Diving::IDepthPlanFacade::DepthPlanData>{{70, 25, bottomGas}}));
        plan.getApplyCommand()();
        ASSERT_TRUE(QTest::qWaitFor([this] { return TrimixDive::simulated(app()); }, 10000));
        QTest::qWait(200);
    }

    // Clicks the navigation item; the display stays at the deco stop.
    void show(TfraMenuItem* itemP)
    {
        QTest::mouseClick(itemP, Qt::LeftButton);
        QCursor::setPos(3000, 3000);
        app().getDiveProfileFacade().getSelectedSecond().setValue(DECO_STOP);
        QTest::qWait(100);
    }

    // The picture, and every text in it whole; a page in the window's navigation column fits its width.
    void shoot(QWidget& widgetP, const QString& screenP)
    {
        EXPECT_TRUE(Screenshots::save(widgetP, screenP, language())) << screenP.toStdString();
        expectWhole(screenP, CutTexts::find(widgetP));
        if (&widgetP == window.get()) {
            for (QAbstractScrollArea* area :
                 window->pageControlMenu->currentWidget()->findChildren<QAbstractScrollArea*>()) {
                EXPECT_FALSE(area->isVisible() && area->horizontalScrollBar()->maximum() > 0)
                    << screenP.toStdString() << ": " << area->metaObject()->className() << " "
                    << area->objectName().toStdString() << " scrolls sideways";
            }
        }
    }

    static void expectWhole(const QString& screenP, const std::vector<std::string>& cutP)
    {
        for (const std::string& fault : cutP) {
            ADD_FAILURE() << screenP.toStdString() << ": " << fault;
        }
    }

    void shoot(const QImage& imageP, const QString& screenP)
    {
        EXPECT_TRUE(imageP.save(Screenshots::path(screenP, language()))) << screenP.toStdString();
    }

    // Does what opens a window modally, at once or once the event at hand is handled, and takes its
    // picture before it is cancelled.
    void shootModal(const std::function<void()>& openP, const QString& screenP)
    {
        const Screenshots::Modal modal(screenP, language());
        openP();
        EXPECT_TRUE(QTest::qWaitFor([&modal] { return modal.saved(); }, 5000)) << screenP.toStdString();
        expectWhole(screenP, modal.cutTexts());
    }

    void shootModal(QAction* commandP, const QString& screenP)
    {
        shootModal([commandP] { commandP->trigger(); }, screenP);
    }

    const Halvex::TestSupport::ErrorLogCapture log;
    const Halvex::TestSupport::TempDir folder;
    std::unique_ptr<TdmAppManager> appManager;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<TdmResources> resources;
    std::unique_ptr<TdmPrint> print;

private:
    const QString m_applicationName = QCoreApplication::applicationName();
};

// The disclaimer, then the window of a first start with the configuration dialog it opens by itself.
TEST_P(ScreenshotSet, FirstStart)
{
    {
        TfrmSplash splash;
        splash.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
        shoot(splash, "disclaimer");
    }
    const ConfigurationDialogCloser::Keep keep;
    const Screenshots::Modal configuration("configuration", language());
    openWindow();
    ASSERT_TRUE(QTest::qWaitFor([&configuration] { return configuration.saved(); }, 5000));
    EXPECT_EQ(configuration.className(), "TfrmConfiguration");
    expectWhole("configuration", configuration.cutTexts());
    shoot(*window, "first-start");
}

// The pages of the planned trimix dive as the window of a first start shows them, with the slate of
// the dive and its backup plan without the deco gas.
TEST_P(ScreenshotSet, PlanningPages)
{
    openWindow();
    planTrimixDive();
    shoot(*window, "depth-plan");
    shoot(*window->findChild<TfraChart*>(), "chart");
    // The list that opens on the first level's gas.
    auto* depthPlan = window->findChild<TfraDepthPlan*>();
    depthPlan->dxPlan->setCurrentCell(0, TfraDepthPlan::columnGasMix);
    shoot(*window, "depth-plan-gas");
    depthPlan->dxPlan->setCurrentCell(1, TfraDepthPlan::columnMaxDepth);

    show(window->fraMenuGasPlan);
    window->findChild<TfraMixItem*>(QStringLiteral("fraMixItem2"))->select();
    shoot(*window, "gas-plan");
    // The editor's lower rows and sliders, as the user scrolls to them.
    scrollToEnd(*window->findChild<TfraGasPlan*>());
    shoot(*window, "gas-plan-sliders");

    const Halvex::Reports::ReportDocument slate =
        TqrSlatePrintout(nullptr, app().getDiveProfileFacade().getProfile(), false, "").getDocument();
    shoot(firstPage(slate), "slate");
    shootModal(window->Print, "slate-preview");

    show(window->fraMenuBackup);
    window->findChild<TfraBackupPlans*>()->clbBackup->item(0)->setCheckState(Qt::Checked);
    QTest::qWait(200);
    shoot(*window, "backup-plans");

    // The table made taller over the chart and scrolled to its last column, as a user reads the alarms.
    window->splitterCenter->setSizes({250, 1000});
    auto* table = window->findChild<TfraDiveProfile*>()->dxDiveProfile;
    QCoreApplication::processEvents();
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    shoot(*window, "profile-table");

    // A larger window shows the whole table and the side panels at ease.
    window->resize(1280, 800);
    shoot(*window, "backup-plans-large");
}

// A dive of many levels, the air and trimix gases taking turns: the depth-plan table scrolls, its gas
// column is narrower by the scroll bar, and every gas still reads whole, number and mixture.
TEST_P(ScreenshotSet, ManyLevels)
{
    openWindow();
    Halvex::Diving::IDepthPlanFacade& plan = app().getDepthPlanFacade();
    const std::vector<std::string> gases = *plan.getMixtureNames().getValue();
    ASSERT_GE(gases.size(), 2u);
    std::vector<Halvex::Diving::IDepthPlanFacade::DepthPlanData> levels;
    for (int depth = 45; depth >= 21; depth -= 3) {
        levels.push_back({depth, 5, gases[levels.size() % 2]});
    }
    plan.getRows().setValue(Halvex::SwToolkit::makeSharedVector(std::move(levels)));
    plan.getApplyCommand()();
    ASSERT_TRUE(QTest::qWaitFor([this] { return TrimixDive::simulated(app()); }, 10000));
    auto* table = window->findChild<TfraDepthPlan*>()->dxPlan;
    ASSERT_TRUE(QTest::qWaitFor([table] { return table->verticalScrollBar()->isVisible(); }, 5000));
    shoot(*window, "depth-plan-levels");
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    shoot(*window, "depth-plan-levels-end");
}

// The chart of a deep trimix dive whose events crowd. No picture of an event or point covers another.
TEST_P(ScreenshotSet, ChartMarks)
{
    openWindowOnDeepDive();
    shoot(*window, "chart-marks");
    auto* chart = window->findChild<TfraChart*>();
    ASSERT_NE(chart, nullptr);
    expectPicturesClear(*chart, "chart-marks-" + language().toStdString());
    // Larger, as a user reads the events of the descent.
    window->resize(1280, 800);
    shoot(*window, "chart-marks-large");
    expectPicturesClear(*chart, "chart-marks-large-" + language().toStdString());
}

// The slate of the deep dive fills more than a page: every page has the column headings over its rows.
TEST_P(ScreenshotSet, SlatePages)
{
    openWindowOnDeepDive();
    const TqrSlatePrintout slate(nullptr, app().getDiveProfileFacade().getProfile(), false, "");
    const Halvex::Reports::ReportDocument& document = slate.getDocument();
    ASSERT_GE(document.pages.size(), 2u);
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        shoot(page(document, p), QStringLiteral("slate-page%1").arg(p + 1));
    }
    std::vector<std::string> runtimes;
    for (const Halvex::Reports::SlateRow& row : slate.getRows()) {
        runtimes.push_back(row.runtime);
    }
    using Halvex::SwToolkit::loadString;
    namespace Id = Halvex::TextId;
    for (const std::string& fault : missingHeadings(document,
                                                    {loadString(Id::RUNTIME), loadString(Id::PROFILE_DEPTH),
                                                     loadString(Id::PROFILE_GAS), loadString(Id::NOTES)},
                                                    runtimes)) {
        ADD_FAILURE() << "slate-" << language().toStdString() << ": " << fault;
    }
}

// The blending page with the bottom gas chosen, blended from 50 bar of 18/45 left in the cylinder, by
// both methods, and both blending sheets.
TEST_P(ScreenshotSet, GasBlending)
{
    openWindow();
    planTrimixDive();
    show(window->fraMenuGasMix);
    auto* page = window->findChild<TfraGasMix*>();
    ASSERT_NE(page, nullptr);
    page->comboSelectedMix->setCurrentIndex(1);
    emit page->comboSelectedMix->activated(1);
    TfraGasMixPartial& partial = *page->fraGasMixPartial;
    enter(partial.spinLeftoverPressure, "50");
    enter(partial.spinLeftoverO2, "18");
    enter(partial.spinLeftoverHe, "45");
    shoot(*window, "gas-mixing-partial");
    // The top-up gas, then the results and the buttons, further down, as the user scrolls to them.
    partial.findChild<QScrollArea*>()->ensureWidgetVisible(partial.comboMixingMode, 0, 0);
    shoot(*window, "gas-mixing-partial-topup");
    scrollToEnd(partial);
    shoot(*window, "gas-mixing-partial-results");
    shoot(firstPage(partial.getSheet().run()), "sheet-partial");
    // On a large screen the whole form shows, the buttons at the foot of the page.
    window->resize(1600, 1000);
    shoot(*window, "gas-mixing-partial-large");
    window->resize(FIRST_START);

    page->fraGasmixingContinuous->select();
    TfraGasMixContinious& continuous = *page->fraGasMixContinious;
    enter(continuous.spinFillO2, "32");
    shoot(*window, "gas-mixing-continuous");
    scrollToEnd(continuous);
    shoot(*window, "gas-mixing-continuous-results");
    shoot(firstPage(continuous.getSheet().run()), "sheet-continuous");
}

// Every page and both blending frames, each shown after the units were switched, to psi and feet and
// back, while another page or frame was shown: the texts that changed meanwhile show whole, numbers
// and captions alike. The blend is that of the bottom gas from 50 bar of air left in the cylinder.
TEST_P(ScreenshotSet, UnitsSwitchedOnAnotherPage)
{
    openWindow();
    planTrimixDive();
    show(window->fraMenuGasMix);
    auto* blending = window->findChild<TfraGasMix*>();
    ASSERT_NE(blending, nullptr);
    blending->comboSelectedMix->setCurrentIndex(1);
    emit blending->comboSelectedMix->activated(1);
    enter(blending->fraGasMixPartial->spinLeftoverPressure, "50");

    const auto menu = [this](TfraMenuItem* itemP) { return [this, itemP] { show(itemP); }; };
    const auto method = [this, blending](TfraGasmixingItem* itemP) {
        return [this, blending, itemP] {
            show(window->fraMenuGasMix);
            QTest::mouseClick(itemP, Qt::LeftButton);
            QTest::qWait(50);
        };
    };
    const struct
    {
        const char* screen;
        std::function<void()> show;
    } views[] = {
        {"depth-plan", menu(window->fraMenuDepthPlan)},
        {"gas-plan", menu(window->fraMenuGasPlan)},
        {"backup-plans", menu(window->fraMenuBackup)},
        {"gas-mixing-partial", method(blending->fraGasmixingPartial)},
        {"gas-mixing-continuous", method(blending->fraGasmixingContinuous)},
        {"transfer", menu(window->fraMenuTransfer)},
        {"dive-series", menu(window->fraMenuNextDive)},
        {"import", menu(window->fraMenuImport)},
    };
    const std::size_t count = std::size(views);
    for (std::size_t i = 0; i < count; ++i) {
        for (const auto& [system, units] : {std::pair{1, "imperial"}, std::pair{0, "metric"}}) {
            views[(i + count - 1) % count].show();
            chooseUnits(*window, system);
            views[i].show();
            shoot(*window, QStringLiteral("%1-after-%2").arg(views[i].screen, units));
        }
    }
}

// A series of three dives: the tabs over the chart and the dive series page.
TEST_P(ScreenshotSet, DiveSeries)
{
    openWindow();
    planTrimixDive();
    Halvex::Diving::INextDiveFacade& series = app().getNextDiveFacade();
    series.getAppendCommand()();
    series.getAppendCommand()();
    series.getSelectedDive().setValue(0);
    show(window->fraMenuNextDive);
    shoot(*window, "dive-series");

    // Ten dives: more tabs than the strip shows, the last one current.
    while (series.getDiveSeries().getValue()->size() < 10) {
        series.getAppendCommand()();
    }
    QCoreApplication::processEvents();
    shoot(*window, "dive-series-ten");
}

// The dialogs of the document commands on a changed plan, a facade's popup, and the About box.
TEST_P(ScreenshotSet, Dialogs)
{
    openWindow();
    planTrimixDive();
    shootModal(window->New, "save-question");
    shootModal(window->Open, "open-dialog");
    shootModal(window->SaveAs, "save-dialog");
    shootModal(window->About, "about");

    {
        const ConfigurationDialogCloser::Keep keep;
        TfrmConfiguration dialog(window.get(), &app().getConfigurationFacade());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.buttonAddNew->click();
        dialog.buttonAddNew->click();
        shoot(dialog, "configuration-cylinders");
        // The longer units' names of the imperial system.
        dialog.radioUnits->findChildren<QRadioButton*>().value(1)->click();
        QCoreApplication::processEvents();
        shoot(dialog, "configuration-imperial");
        dialog.reject();
    }

    folder.write("broken.hfx", "no plan");
    shootModal([this] { app().getFileSaveFacade().open(folder.file("broken.hfx")); }, "popup");
}

// The transfer page while the search runs, and once it found the trimix computer on its cable.
TEST_P(ScreenshotSet, Transfer)
{
    Halvex::TestSupport::PseudoTerminal cable;
    const Halvex::TestSupport::ConfiguredPorts ports{{{7, "Halvex", "USB Serial Port", cable.slavePath()}}};
    Halvex::TestSupport::SimulatedTriona computer(cable);
    openWindow();
    planTrimixDive();
    show(window->fraMenuTransfer);
    auto* page = window->findChild<TfraTransfer*>();
    ASSERT_NE(page, nullptr);
    shoot(*window, "transfer-searching");
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->panelConnected->isVisible(); }, 30000));
    shoot(*window, "transfer-connected");
    expectCellsWhole(*page->dxTransfer, TfraTransfer::columnGas);
    closeWindow();
}

// The import page over a logbook of the start-up user's dives, then the imported dive as the plan's
// actual profile.
TEST_P(ScreenshotSet, Import)
{
    using Halvex::Diving::DbValue;
    namespace Fixture = Halvex::Diving::Fixture;
    // The logbook's diver is the user a planner started without an argument offers.
    std::vector<Fixture::Table> logbook = Fixture::logbook();
    for (std::vector<DbValue>& row : logbook.front().rows) {
        for (std::size_t column : {0, 3}) {
            if (row[column] == DbValue(Fixture::BOB)) {
                row[column] = 0;
            }
        }
    }
    Fixture::write(folder.file("kestra.mdb"), logbook);
    openWindow();
    planTrimixDive();
    show(window->fraMenuImport);
    window->fraMenuImportClick();
    auto* page = qobject_cast<TfraImport*>(window->fraImport);
    ASSERT_NE(page, nullptr);
    const QList<QTreeWidgetItem*> wreck =
        page->dxDives->findItems("Wreck", Qt::MatchExactly | Qt::MatchRecursive, TfraImport::dxColumnName);
    ASSERT_EQ(wreck.size(), 1);
    page->dxDives->setCurrentItem(wreck.front());
    shoot(*window, "import");
    QTest::mouseClick(page->buttonAddDive, Qt::LeftButton);
    QTest::qWait(500);
    shoot(*window, "import-viewed");
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenshotSet,
                         ::testing::Values("EN", "DE", "ES", "FI", "FR", "IT", "JP"),
                         [](const auto& infoP) { return std::string(infoP.param); });

} // namespace
