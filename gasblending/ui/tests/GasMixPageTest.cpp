#include "core/settings/IFathomixSettings.h"
#include "gasblending/IGasMixFacade.h"
#include "gasblending/ui/TfraGasMix.h"
#include "gasblending/ui/TfraGasMixContinious.h"
#include "gasblending/ui/TfraGasMixPartial.h"
#include "gasblending/ui/TfraGasmixingItem.h"
#include "gasblending/ui/TqrGasMixPartial.h"
#include "os/FunctorMgr.h"
#include "root/AppManager.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/PickerItems.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/CutTexts.h"
#include "testsupport/ui/MessageBoxAnswer.h"
#include "testsupport/ui/WheelTurn.h"
#include "toolkit/ITextModel.h"
#include "toolkit/ResourceStrings.h"
#include "ui/ColorConversion.h"
#include "ui/LanguageModules.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"
#include "ui/report/TdmPrint.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using Halvex::Diving::IGasMixFacade;
using Halvex::ModelToolkit::ITextModel;

namespace {

const int LIGHT_RED = 0x8080FF;

QString text(const QLabel* labelP)
{
    return labelP->text();
}

std::string selected(const Halvex::ModelToolkit::ISelectionModel& modelP)
{
    return Halvex::ModelToolkit::getString(modelP, modelP.getSelection());
}

// Types a value into a spin edit as the user does and commits it with Enter.
void enter(QDoubleSpinBox* spinP, const QString& valueP)
{
    spinP->setFocus();
    spinP->selectAll();
    QTest::keyClicks(spinP, valueP);
    QTest::keyClick(spinP, Qt::Key_Return);
}

// Clicks the up arrow of a spin edit: the value steps when the button goes down and is committed when
// it comes up.
void clickUp(QDoubleSpinBox* spinP)
{
    QStyleOptionSpinBox option;
    option.initFrom(spinP);
    option.subControls = QStyle::SC_SpinBoxUp;
    option.buttonSymbols = spinP->buttonSymbols();
    option.frame = true;
    const QRect up = spinP->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spinP);
    QTest::mouseClick(spinP, Qt::LeftButton, Qt::NoModifier, up.center());
}

// The whole program around the page: the composition root over a fresh folder, the shared images and
// the print module, and the page in a shown window.
class Program
{
protected:
    Program()
    {
        page->resize(460, 560);
        page->show();
        page->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    ~Program() { page.reset(); }

    IGasMixFacade& facade() { return appManager.getAppManager().getGasMixFacade(); }
    TfraGasMixPartial& partial() { return *page->fraGasMixPartial; }
    TfraGasMixContinious& continuous() { return *page->fraGasMixContinious; }

    // Stands in for the main window, so no worker's completion runs on the worker itself.
    Halvex::TestSupport::FakeMainThread mainThread;
    const Halvex::TestSupport::TempDir folder;
    TdmAppManager appManager{folder.path()};
    TdmResources resources;
    TdmPrint print;
    std::unique_ptr<TfraGasMix> page = std::make_unique<TfraGasMix>();
};

class GasMixPageTest : public ::testing::Test, protected Program
{};

// The language of the test's parameter, loaded before the program starts as at start-up; English again
// afterwards.
class Language
{
protected:
    Language()
    {
        EXPECT_TRUE(LanguageModules::load(QString(), QString(),
                                          ::testing::WithParamInterface<const char*>::GetParam()));
    }
    ~Language() { Halvex::SwToolkit::setLanguageStrings({}); }
};

class GasMixLanguageTest : public ::testing::TestWithParam<const char*>, protected Language, protected Program
{};

} // namespace

TEST_F(GasMixPageTest, StartsOnPartialPressureAndSwitchesMethods)
{
    TfraGasmixingItem& partialItem = *page->fraGasmixingPartial;
    TfraGasmixingItem& continuousItem = *page->fraGasmixingContinuous;
    const auto shows = [&](TfraGasmixingItem& itemP, QWidget* tabP) {
        EXPECT_EQ(page->pageControlGasmixing->currentWidget(), tabP);
        EXPECT_EQ(TfraGasmixingItem::currentItem, &itemP);
        EXPECT_EQ(itemP.arrowIndex(), 1);
        EXPECT_TRUE(itemP.labelGasmixItem->font().bold());
        TfraGasmixingItem& other = &itemP == &partialItem ? continuousItem : partialItem;
        EXPECT_EQ(other.arrowIndex(), 0);
        EXPECT_FALSE(other.labelGasmixItem->font().bold());
    };
    EXPECT_EQ(text(partialItem.labelGasmixItem), "Partial pressure");
    EXPECT_EQ(text(continuousItem.labelGasmixItem), "Continuous flow");
    shows(partialItem, page->tabGasMixPartial);
    EXPECT_TRUE(partial().isVisible());

    QTest::mouseClick(&partialItem, Qt::LeftButton);
    shows(partialItem, page->tabGasMixPartial);
    QTest::mouseClick(&continuousItem, Qt::LeftButton);
    shows(continuousItem, page->tabGasMixContinuous);
    EXPECT_TRUE(continuous().isVisible());
    QTest::mouseClick(&partialItem, Qt::LeftButton);
    shows(partialItem, page->tabGasMixPartial);

    // Under the mouse the item is filled plainly in its colour, else with a gradient to a lighter shade.
    EXPECT_EQ(continuousItem.fillStyle(), TfraGasmixingItem::GRADIENT);
    EXPECT_EQ(continuousItem.fillFrom(), QColor(230, 216, 216));
    EXPECT_EQ(continuousItem.fillTo(), QColor(246, 232, 232));
    continuousItem.mouseEnter();
    EXPECT_EQ(continuousItem.fillStyle(), TfraGasmixingItem::PLAIN);
    EXPECT_EQ(continuousItem.fillTo(), QColor(230, 216, 216));
    continuousItem.mouseLeave();
    EXPECT_EQ(continuousItem.fillTo(), QColor(246, 232, 232));
}

// From the keyboard: Tab goes from the mixture list over both methods into the frame on show; Space and
// Enter on a method show its frame, as a click does.
TEST_F(GasMixPageTest, TheKeyboardSwitchesMethodsAsTheMouseDoes)
{
    QApplication::setActiveWindow(page.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    const auto tab = [](Qt::KeyboardModifiers modifiersP = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiersP);
        return QApplication::focusWidget();
    };
    page->comboSelectedMix->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(tab(), page->fraGasmixingPartial);
    ASSERT_EQ(tab(), page->fraGasmixingContinuous);
    QTest::keyClick(page->fraGasmixingContinuous, Qt::Key_Space);
    EXPECT_EQ(page->pageControlGasmixing->currentWidget(), page->tabGasMixContinuous);
    EXPECT_EQ(TfraGasmixingItem::currentItem, page->fraGasmixingContinuous);
    EXPECT_TRUE(continuous().isAncestorOf(tab()));

    page->fraGasmixingContinuous->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(tab(Qt::ShiftModifier), page->fraGasmixingPartial);
    QTest::keyClick(page->fraGasmixingPartial, Qt::Key_Return);
    EXPECT_EQ(page->pageControlGasmixing->currentWidget(), page->tabGasMixPartial);
    EXPECT_EQ(page->fraGasmixingPartial->arrowIndex(), 1);
    EXPECT_EQ(page->fraGasmixingContinuous->arrowIndex(), 0);
}

TEST_F(GasMixPageTest, AnItemWithoutSetupOnlySaysSo)
{
    TfraGasmixingItem item;
    MessageBoxAnswer answer(QStringLiteral("OK"));
    item.select();
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(answer.text(), "Setup not done...");
    EXPECT_EQ(TfraGasmixingItem::currentItem, page->fraGasmixingPartial);
    EXPECT_EQ(item.arrowIndex(), 0);
}

// The user's road through the partial-pressure frame: leftover 50 bar of 18/45, a new fill of 200 bar
// of 21/35 topped up with air.
TEST_F(GasMixPageTest, TypedValuesShowTheBlendAtOnce)
{
    enter(partial().spinLeftoverPressure, "50");
    enter(partial().spinLeftoverO2, "18");
    enter(partial().spinLeftoverHe, "45");
    enter(partial().spinNewPressure, "200");
    enter(partial().spinNewHe, "35");
    EXPECT_EQ(text(partial().labelLeftoverPressure), "Pressure (bar):");
    EXPECT_EQ(text(partial().labelResultFirst), "Add O2:");
    EXPECT_EQ(text(partial().labelAddFirstValue), "14.5 (64.5) bar");
    EXPECT_EQ(text(partial().labelResultSecond), "Add He:");
    EXPECT_EQ(text(partial().labelAddSecondValue), "47.5 (112.0) bar");
    EXPECT_EQ(text(partial().labelResultAir), "Add air:");
    EXPECT_EQ(text(partial().labelAddAirValue), "88.0 (200.0) bar");
    EXPECT_TRUE(partial().labelDropPressure->isHidden());
    EXPECT_TRUE(partial().buttonPrint->isEnabled());

    // Typed but not committed: nothing changes until Enter.
    partial().spinNewO2->setFocus();
    partial().spinNewO2->selectAll();
    QTest::keyClicks(partial().spinNewO2, "8");
    EXPECT_EQ(selected(facade().getWantedO2()), "21");
    QTest::keyClick(partial().spinNewO2, Qt::Key_Return);
    EXPECT_EQ(selected(facade().getWantedO2()), "8");

    // Less oxygen than the top-up air brings: the drop row says so and the sheet cannot be printed.
    EXPECT_FALSE(partial().labelDropPressure->isHidden());
    EXPECT_EQ(text(partial().labelDropPressure), "Not possible to mix");
    EXPECT_TRUE(partial().labelDropPressure->font().bold());
    EXPECT_EQ(partial().labelDropPressure->palette().color(QPalette::WindowText),
              Halvex::Adapters::toQColor(LIGHT_RED));
    EXPECT_EQ(text(partial().labelAddFirstValue), "- (-)");
    EXPECT_FALSE(partial().buttonPrint->isEnabled());

    // The arrows commit when the mouse button comes up.
    clickUp(partial().spinNewO2);
    EXPECT_EQ(selected(facade().getWantedO2()), "9");
    enter(partial().spinNewO2, "21");
    EXPECT_FALSE(partial().labelDropPressure->font().bold());
    EXPECT_TRUE(partial().buttonPrint->isEnabled());

    // Helium first swaps the step captions.
    partial().comboAddFirst->setFocus();
    QTest::keyClick(partial().comboAddFirst, Qt::Key_Down);
    EXPECT_EQ(selected(facade().getAddFirst()), "He");
    EXPECT_EQ(text(partial().labelResultFirst), "Add He:");
    EXPECT_EQ(text(partial().labelAddFirstValue), "47.5 (97.5) bar");
}

TEST_F(GasMixPageTest, TopupModeEnablesTheCustomGas)
{
    EXPECT_FALSE(partial().spinTopupO2->isEnabled());
    EXPECT_FALSE(partial().spinTopupHe->isEnabled());
    partial().comboMixingMode->setFocus();
    QTest::keyClick(partial().comboMixingMode, Qt::Key_Down);
    EXPECT_EQ(partial().comboMixingMode->currentText(), "Custom top up mix");
    EXPECT_TRUE(partial().spinTopupO2->isEnabled());
    EXPECT_TRUE(partial().spinTopupHe->isEnabled());
    enter(partial().spinTopupO2, "32");
    EXPECT_EQ(text(partial().labelResultAir), "Add EAN 32:");

    QTest::keyClick(partial().comboMixingMode, Qt::Key_Up);
    EXPECT_FALSE(partial().spinTopupO2->isEnabled());
    EXPECT_EQ(partial().spinTopupO2->value(), 21.0);
    EXPECT_EQ(text(partial().labelResultAir), "Add air:");
}

// Both frames show the one set of models: the leftover and the end pressure follow each other.
TEST_F(GasMixPageTest, TheFramesShareTheirInputs)
{
    enter(partial().spinLeftoverPressure, "70");
    EXPECT_EQ(continuous().spinLeftoverPressure->value(), 70.0);
    enter(continuous().spinLeftoverO2, "32");
    EXPECT_EQ(partial().spinLeftoverO2->value(), 32.0);
    enter(continuous().spinWantedPressure, "210");
    EXPECT_EQ(partial().spinNewPressure->value(), 210.0);

    // 70 bar of nitrox 32 filled with trimix 18/45 to 210 bar.
    enter(continuous().spinFillO2, "18");
    enter(continuous().spinFillHe, "45");
    EXPECT_EQ(text(continuous().labelResultO2Value), "22");
    EXPECT_EQ(text(continuous().labelResultHeValue), "30");

    // Imperial units: both frames' pressures in psi.
    appManager.getAppManager().getSettings().getUnit().setValue(1);
    for (const QLabel* label : {partial().labelLeftoverPressure, partial().labelNewMixPressure,
                                continuous().labelLeftoverPressure, continuous().labelPressure}) {
        EXPECT_EQ(text(label), "Pressure (psi):");
    }
    EXPECT_EQ(continuous().spinWantedPressure->maximum(), 5221.0);
    EXPECT_EQ(continuous().spinWantedPressure->value(), 3046.0); // 3045.79 psi
    EXPECT_EQ(partial().spinLeftoverPressure->value(), 1015.0);
}

// Choosing a plan mixture copies its cylinder and gas into the new mix; "Use this gas" is offered once
// the user changes them and writes them into the plan.
TEST_F(GasMixPageTest, ChoosingAMixtureFillsTheInputsAndUseGasWritesIt)
{
    ASSERT_EQ(page->comboSelectedMix->count(), 2);
    EXPECT_EQ(page->comboSelectedMix->currentText(), "None");
    enter(partial().spinNewPressure, "200");
    enter(partial().spinNewO2, "18");
    EXPECT_FALSE(partial().buttonUseGas->isEnabled());
    EXPECT_FALSE(continuous().buttonUseGas->isEnabled());

    page->comboSelectedMix->setFocus();
    QTest::keyClick(page->comboSelectedMix, Qt::Key_Down);
    EXPECT_EQ(page->comboSelectedMix->currentText(), "Mix 1 : Bottom 21 : Primary : MOD 53 m");
    EXPECT_EQ(partial().spinNewPressure->value(), 232.0);
    EXPECT_EQ(partial().spinNewO2->value(), 21.0);
    EXPECT_FALSE(partial().buttonUseGas->isEnabled());
    EXPECT_TRUE(continuous().buttonUseGas->isEnabled());

    enter(partial().spinNewHe, "35");
    ASSERT_TRUE(partial().buttonUseGas->isEnabled());
    QTest::mouseClick(partial().buttonUseGas, Qt::LeftButton);
    EXPECT_FALSE(partial().buttonUseGas->isEnabled());
    EXPECT_EQ(page->comboSelectedMix->currentText(), "Mix 1 : Bottom 21/35 : Primary : MOD 53 m");
}

// "Print" previews the frame's sheet, one page of the values shown.
TEST_F(GasMixPageTest, PrintPreviewsTheSheet)
{
    int pages = -1;
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* preview = window->findChild<QPrintPreviewWidget*>()) {
                pages = preview->pageCount();
                window->close();
            }
        }
    });
    QTest::mouseClick(partial().buttonPrint, Qt::LeftButton);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(print.dsPartialMix.recordCount(), 1);
    EXPECT_EQ(print.dsPartialMix.getField("fieldNewMixPressure"), "232.0 bar");
}

// A spin edit that commits while the page goes (it loses the focus, or its signal comes late) reaches
// no adapter: the facade keeps its values.
TEST_F(GasMixPageTest, EditsDuringTeardownReachNothing)
{
    QDoubleSpinBox* spin = partial().spinNewO2;
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, "50");
    ASSERT_TRUE(spin->hasFocus());
    // The label goes before the spin edit, with the frame's other controls.
    QObject::connect(partial().labelLeftoverMix, &QObject::destroyed, spin, [spin] {
        spin->interpretText();
        emit spin->editingFinished();
    });
    page.reset();
    EXPECT_EQ(selected(facade().getWantedO2()), "21");
}

// Lower than its form, a frame scrolls to its buttons.
TEST_F(GasMixPageTest, ALowPageScrollsToTheButtons)
{
    auto* scroll = partial().findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    page->resize(460, 300);
    QTest::qWait(1);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    scroll->ensureWidgetVisible(partial().buttonPrint);
    EXPECT_TRUE(partial().buttonPrint->visibleRegion().boundingRect().height() > 0);
}

// In a page too low for its form, the wheel over an input without the focus scrolls the frame and
// changes no input, neither the top-up gas nor the wanted oxygen; the input with the focus takes the
// wheel, and its value goes in as any edit of it does.
TEST_F(GasMixPageTest, TheWheelTurnsOnlyTheFieldWithTheFocus)
{
    page->resize(460, 300);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return partial().findChild<QScrollArea*>()->verticalScrollBar()->isVisible(); }));
    const auto inputs = [&] {
        std::vector<int> selections;
        for (const Halvex::ModelToolkit::ISelectionModel* model :
             {&facade().getSelectedMix(), &facade().getLeftoverPressure(), &facade().getLeftoverO2(),
              &facade().getLeftoverHe(), &facade().getWantedPressure(), &facade().getWantedO2(),
              &facade().getWantedHe(), &facade().getTopupMode(), &facade().getTopupO2(),
              &facade().getTopupHe(), &facade().getAddFirst(), &facade().getFillO2(),
              &facade().getFillHe()}) {
            selections.push_back(model->getSelection());
        }
        return selections;
    };
    TfraGasmixingItem* const byPartialPressure = page->fraGasmixingPartial;
    TfraGasmixingItem* const byContinuousFlow = page->fraGasmixingContinuous;
    const struct
    {
        const char* name;
        TfraGasmixingItem* method;
        QWidget* field;
        int notches;
    } fields[] = {{"leftover pressure", byPartialPressure, partial().spinLeftoverPressure, -1},
                  {"wanted oxygen", byPartialPressure, partial().spinNewO2, -1},
                  {"top-up gas", byPartialPressure, partial().comboMixingMode, -1},
                  {"first gas", byPartialPressure, partial().comboAddFirst, -1},
                  {"wanted pressure", byContinuousFlow, continuous().spinWantedPressure, -1},
                  {"fill oxygen", byContinuousFlow, continuous().spinFillO2, 1},
                  {"mixture", byPartialPressure, page->comboSelectedMix, -1}};
    for (const auto& [name, method, field, notches] : fields) {
        SCOPED_TRACE(name);
        QTest::mouseClick(method, Qt::LeftButton);
        TfraGasMixFrame& frame = method == byPartialPressure ? static_cast<TfraGasMixFrame&>(partial())
                                                             : static_cast<TfraGasMixFrame&>(continuous());
        const std::vector<int> before = inputs();
        expectWheelPassesOver(*field, *frame.spinLeftoverHe);
        EXPECT_EQ(inputs(), before);

        expectWheelTurns(*field, notches);
        frame.spinLeftoverHe->setFocus();
        EXPECT_NE(inputs(), before);
    }
}

// A mixture chosen with the mouse leaves the focus in the list; a click on a method takes it from there,
// so that the wheel turned over the list on the way to the frame scrolls on and changes no mixture.
TEST_F(GasMixPageTest, AMethodClickedTakesTheWheelFromTheMixtureList)
{
    page->resize(460, 300);
    QApplication::setActiveWindow(page.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    for (TfraGasmixingItem* method : {page->fraGasmixingContinuous, page->fraGasmixingPartial}) {
        page->comboSelectedMix->setFocus(Qt::MouseFocusReason);
        page->comboSelectedMix->setCurrentIndex(1);
        emit page->comboSelectedMix->activated(1);
        QTest::mouseClick(method, Qt::LeftButton);
        EXPECT_EQ(TfraGasmixingItem::currentItem, method);
        EXPECT_FALSE(page->comboSelectedMix->hasFocus());
        turnWheel(*page->comboSelectedMix, 1);
        EXPECT_EQ(page->comboSelectedMix->currentIndex(), 1);
        EXPECT_EQ(facade().getSelectedMix().getSelection(), 1);
    }
}

// Tab from the mixture list over the two methods into a frame scrolled to its end brings the first
// input into view.
TEST_F(GasMixPageTest, TabScrollsTheFieldItReachesIntoView)
{
    page->resize(460, 300);
    auto* scroll = partial().findChild<QScrollArea*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->verticalScrollBar()->isVisible(); }));
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    ASSERT_TRUE(partial().spinLeftoverPressure->visibleRegion().isEmpty());

    page->comboSelectedMix->setFocus();
    for (int method = 0; method <= 2; ++method) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_TRUE(partial().spinLeftoverPressure->hasFocus());
    const QRect shown = partial().spinLeftoverPressure->visibleRegion().boundingRect();
    EXPECT_EQ(shown.size(), partial().spinLeftoverPressure->size());
}

// In every language the captions, values and buttons of both frames and every text of both sheets show
// whole.
TEST_P(GasMixLanguageTest, TextsAreNotCut)
{
    enter(partial().spinLeftoverPressure, "250");
    enter(partial().spinLeftoverO2, "32");
    for (TfraGasMixFrame* frame :
         {static_cast<TfraGasMixFrame*>(&partial()), static_cast<TfraGasMixFrame*>(&continuous())}) {
        page->pageControlGasmixing->setCurrentWidget(frame->parentWidget());
        QTest::qWait(1);
        for (QWidget* control : frame->findChildren<QWidget*>()) {
            if ((qobject_cast<QLabel*>(control) || qobject_cast<QPushButton*>(control)) &&
                control->isVisible()) {
                EXPECT_GE(control->width(), control->sizeHint().width())
                    << control->property("text").toString().toStdString();
            }
        }
        // Measured as the renderer draws them, at the design units' 96 dots per inch.
        const QImage device(1, 1, QImage::Format_RGB32);
        const Halvex::Reports::ReportDocument sheet = frame->getSheet().run();
        ASSERT_EQ(sheet.pages.size(), 1u);
        for (const Halvex::Reports::ReportText& text : sheet.pages.front().texts) {
            QFont font(QString::fromStdString(text.font.family));
            font.setPointSizeF(text.font.points);
            font.setBold(text.font.bold);
            const double width =
                QFontMetricsF(font, &device).horizontalAdvance(QString::fromStdString(text.text));
            EXPECT_LE(width, text.width) << text.text;
        }
    }
}

// In every language the page fits the navigation column at its first width and height: nothing is
// cut or runs off to the side, and what is lower than the page scrolls into view.
TEST_P(GasMixLanguageTest, FitsTheNavigationColumn)
{
    page->resize(240, 260);
    for (TfraGasMixFrame* frame :
         {static_cast<TfraGasMixFrame*>(&partial()), static_cast<TfraGasMixFrame*>(&continuous())}) {
        page->pageControlGasmixing->setCurrentWidget(frame->parentWidget());
        QCoreApplication::processEvents();
        auto* scroll = frame->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << frame->objectName().toStdString();
        EXPECT_TRUE(scroll->verticalScrollBar()->isVisible()) << frame->objectName().toStdString();
        for (const std::string& fault : CutTexts::find(*page)) {
            ADD_FAILURE() << fault;
        }
    }
}

// In every language, in the navigation column of a first start, choosing the bottom gas 21/35, whose
// entry writes in two lines there, moves neither frame: the list keeps the height of its tallest entry.
TEST_P(GasMixLanguageTest, ChoosingAMixtureMovesNothingBelowTheList)
{
    facade().getSelectedMix().setSelection(1);
    Halvex::Diving::Testing::pick(facade().getWantedHe(), "35");
    facade().getPartialUseGas()();
    facade().getSelectedMix().setSelection(0);
    page->resize(240, 260);
    QCoreApplication::processEvents();
    const auto frameTop = [&] { return page->pageControlGasmixing->mapTo(page.get(), QPoint(0, 0)).y(); };
    const int top = frameTop();
    for (const int entry : {1, 0, 1}) {
        page->comboSelectedMix->setFocus();
        page->comboSelectedMix->setCurrentIndex(entry);
        emit page->comboSelectedMix->activated(entry);
        QCoreApplication::processEvents();
        EXPECT_EQ(frameTop(), top) << page->comboSelectedMix->currentText().toStdString();
    }
    EXPECT_NE(page->comboSelectedMix->currentText().indexOf("21/35"), -1);
    for (const std::string& fault : CutTexts::find(*page)) {
        ADD_FAILURE() << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, GasMixLanguageTest,
                         ::testing::Values("EN", "DE", "ES", "FI", "FR", "IT", "JP"),
                         [](const auto& infoP) { return std::string(infoP.param); });
