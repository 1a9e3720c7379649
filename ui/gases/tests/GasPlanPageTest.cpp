#include "core/plan/DivePlan.h"
#include "core/plan/PlannerMixture.h"
#include "core/settings/IFathomixSettings.h"
#include "facades/IAdjusterFacade.h"
#include "root/AppManager.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/CutTexts.h"
#include "testsupport/ui/QStringPrinter.h"
#include "testsupport/ui/TrimixDive.h"
#include "testsupport/ui/WheelTurn.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/TSubscription.h"
#include "ui/LanguageModules.h"
#include "ui/TdmAppManager.h"
#include "ui/gases/MixColours.h"
#include "ui/gases/TTankGauge.h"
#include "ui/gases/TfraGasPlan.h"
#include "ui/gases/TfraMix.h"
#include "ui/gases/TfraMixItem.h"
#include "ui/widgets/TSpinEdit.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Halvex::Diving::DivePlan;
using Halvex::Diving::PlannerMixture;

namespace {

// The gases set into any plan while it lives: what the page wrote, in order.
class MixtureSets
{
public:
    std::vector<int> oxygen;

private:
    void changed(const PlannerMixture& mixtureP) { oxygen.push_back(mixtureP.getOxygen()); }

    Halvex::SwToolkit::TSubscription<MixtureSets, const PlannerMixture&> m_observer{
        DivePlan::getMixturePublisher(), *this, &MixtureSets::changed};
};

// The page over a fresh start with the trimix dive's gases, alone in its window. The simulations the
// edits start wait in the stand-in main thread; the page does not need them.
class GasPlanPageTest : public ::testing::Test
{
protected:
    GasPlanPageTest()
    {
        TrimixDive::writeGases(folder);
        appManager = std::make_unique<TdmAppManager>(folder.path());
        page = std::make_unique<TfraGasPlan>();
        page->resize(260, 520);
        // Away from the window, so that no tile starts under the mouse.
        QCursor::setPos(2000, 2000);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
    }
    ~GasPlanPageTest() override
    {
        page.reset();
        appManager.reset();
    }

    Halvex::Diving::IAdjusterFacade& facade() { return appManager->getAppManager().getAdjusterFacade(); }
    TfraMix& mix(int indexP) { return *page->mix(indexP); }
    TfraMixItem& tile(int indexP) { return *page->fraMixItem[indexP]; }

    // A spin edit's value typed over, without confirming it.
    void type(TSpinEdit& spinP, const char* textP)
    {
        spinP.setFocus();
        spinP.selectAll();
        QTest::keyClicks(&spinP, QString::fromLatin1(textP));
    }

    Halvex::TestSupport::FakeMainThread mainThread;
    Halvex::TestSupport::TempDir folder;
    std::unique_ptr<TdmAppManager> appManager;
    std::unique_ptr<TfraGasPlan> page;
};

// Any button on a tile brings its editor to the front; the tile that was current goes back to plain.
TEST_F(GasPlanPageTest, TilesBringTheirEditorsToTheFront)
{
    EXPECT_EQ(TfraMixItem::currentMixItem, &tile(0));
    EXPECT_EQ(tile(0).arrowIndex(), 1);
    EXPECT_TRUE(tile(0).labelMixItem->font().bold());
    EXPECT_EQ(page->pageControlMixes->currentWidget(), page->tabMix[0]);
    EXPECT_EQ(tile(0).labelMixItem->text(), "Mix 1: Bottom 21/35: Primary");
    EXPECT_EQ(tile(3).labelMixItem->text(), "Mix 4: Off");

    for (Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton, Qt::MiddleButton}) {
        QTest::mouseClick(&tile(2), button);
        EXPECT_EQ(TfraMixItem::currentMixItem, &tile(2));
        EXPECT_EQ(page->pageControlMixes->currentWidget(), page->tabMix[2]);
        QTest::mouseClick(&tile(0), button);
    }
    QTest::mouseClick(tile(5).labelMixItem, Qt::LeftButton, {}, QPoint(20, 8));
    EXPECT_EQ(TfraMixItem::currentMixItem, &tile(5));
    EXPECT_EQ(page->pageControlMixes->currentWidget(), page->tabMix[5]);
    EXPECT_EQ(tile(0).arrowIndex(), 0);
    EXPECT_FALSE(tile(0).labelMixItem->font().bold());
    EXPECT_EQ(tile(5).arrowIndex(), 1);
}

// A gas that is on wears its colour on its tile and gauge; one that is off or kept as a spare is grey.
TEST_F(GasPlanPageTest, TilesAndGaugesShowWhichGasesAreOn)
{
    const struct
    {
        int mixture;
        QColor from;
        QColor to;
        QColor gauge;
    } cases[] = {
        {0, QColor(77, 197, 214), QColor(109, 229, 246), mixColour(0)},
        {1, QColor(165, 242, 243), QColor(197, 255, 255), mixColour(1)}, // lightened to 255 at most
        {2, QColor(192, 192, 192), QColor(224, 224, 224), TTankGauge::OFF_COLOR},
        {3, QColor(192, 192, 192), QColor(224, 224, 224), TTankGauge::OFF_COLOR},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tile(c.mixture).fillFrom(), c.from) << c.mixture;
        EXPECT_EQ(tile(c.mixture).fillTo(), c.to) << c.mixture;
        EXPECT_EQ(mix(c.mixture).gaugeTank->barColor(), c.gauge) << c.mixture;
    }
    // Under the mouse, one solid colour.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&tile(1), &enter);
    EXPECT_EQ(tile(1).fillTo(), QColor(165, 242, 243));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tile(1), &leave);
    EXPECT_EQ(tile(1).fillTo(), QColor(197, 255, 255));

    // Switched on in its own editor.
    QTest::mouseClick(&tile(3), Qt::LeftButton);
    QComboBox& state = *mix(3).comboState;
    state.setFocus();
    QTest::keyClick(&state, Qt::Key_Down);
    EXPECT_EQ(state.currentText(), "Primary");
    EXPECT_EQ(tile(3).labelMixItem->text(), "Mix 4: Bottom 21: Primary");
    EXPECT_EQ(tile(3).fillFrom(), QColor(241, 250, 192));
    EXPECT_EQ(mix(3).gaugeTank->barColor(), mixColour(3));
}

// Typing alone changes no gas; Enter commits the value once, and leaving the edit then adds nothing.
// The slider commits at every step, and the spin edit follows it.
TEST_F(GasPlanPageTest, AnOxygenEditCommitsOnce)
{
    MixtureSets sets;
    TSpinEdit& oxygen = *mix(0).spinO2;
    type(oxygen, "32");
    EXPECT_TRUE(sets.oxygen.empty());
    EXPECT_EQ(mix(0).trackO2->value(), 21);

    QTest::keyClick(&oxygen, Qt::Key_Return);
    EXPECT_EQ(sets.oxygen, std::vector<int>{32});
    EXPECT_EQ(mix(0).trackO2->value(), 32);
    EXPECT_EQ(tile(0).labelMixItem->text(), "Mix 1: Bottom 32/35: Primary");
    mix(0).trackO2->setFocus();
    EXPECT_EQ(sets.oxygen, std::vector<int>{32});

    QTest::keyClick(mix(0).trackO2, Qt::Key_Right);
    EXPECT_EQ(sets.oxygen, (std::vector<int>{32, 33}));
    EXPECT_EQ(oxygen.value(), 33);
}

// The oxygen edit ends at 99: a spare of pure oxygen shows 99 there, and merely visiting the edit or the
// slider leaves it pure; only a value the user really picks goes in.
TEST_F(GasPlanPageTest, PureOxygenStaysUntilReallyChanged)
{
    QTest::mouseClick(&tile(2), Qt::LeftButton);
    TfraMix& spare = mix(2);
    EXPECT_EQ(tile(2).labelMixItem->text(), "Mix 3: Deco 100: Secondary");
    EXPECT_EQ(spare.spinO2->value(), 99);
    EXPECT_EQ(spare.trackO2->value(), 99);

    MixtureSets sets;
    spare.spinO2->setFocus();
    QTest::keyClick(spare.spinO2, Qt::Key_Return);
    QTest::mouseClick(spare.spinO2, Qt::LeftButton);
    spare.trackO2->setFocus();
    spare.spinHe->setFocus();
    EXPECT_TRUE(sets.oxygen.empty());
    EXPECT_EQ(tile(2).labelMixItem->text(), "Mix 3: Deco 100: Secondary");

    type(*spare.spinO2, "80");
    QTest::keyClick(spare.spinO2, Qt::Key_Return);
    EXPECT_EQ(sets.oxygen, std::vector<int>{80});
    EXPECT_EQ(tile(2).labelMixItem->text(), "Mix 3: Deco 80: Secondary");
}

// Each editor binds its own gas; the first gas's state is fixed; all follow the unit system together.
TEST_F(GasPlanPageTest, EveryEditorBindsItsOwnGas)
{
    const int oxygen[TfraGasPlan::MIXTURES] = {21, 50, 99, 21, 21, 21, 21, 21};
    for (int i = 0; i < TfraGasPlan::MIXTURES; ++i) {
        EXPECT_EQ(mix(i).mixIndex(), i);
        EXPECT_EQ(mix(i).comboState->isEnabled(), i != 0) << i;
        EXPECT_EQ(mix(i).spinO2->value(), oxygen[i]) << i;
        EXPECT_EQ(mix(i).labelSizeUnit->text(), "l") << i;
        EXPECT_EQ(mix(i).labelPressureUnit->text(), "bar") << i;
    }
    EXPECT_EQ(mix(1).spinSize->value(), 11);
    EXPECT_EQ(mix(1).labelVolumeValue->text(), "2552 l");

    appManager->getAppManager().getSettings().getUnit().setValue(1);
    for (int i = 0; i < TfraGasPlan::MIXTURES; ++i) {
        EXPECT_EQ(mix(i).labelSizeUnit->text(), "cu ft") << i;
        EXPECT_EQ(mix(i).labelPressureUnit->text(), "psi") << i;
        EXPECT_EQ(mix(i).spinPressure->maximum(), 5500) << i;
    }
    EXPECT_EQ(mix(1).spinSize->value(), 90);
    EXPECT_EQ(mix(1).spinPressure->value(), 3365);
    EXPECT_EQ(mix(1).labelVolumeValue->text(), "90 cu ft");
}

// In a window too low for the editor, the wheel over a field without the focus scrolls the editor and
// writes nothing into the gas: the cylinder stays at its size, the gas at its mix and role. The field
// with the focus takes the wheel, and what it shows goes into the gas as any edit of it does.
TEST_F(GasPlanPageTest, TheWheelTurnsOnlyTheFieldWithTheFocus)
{
    page->resize(260, 300);
    TfraMix& first = mix(0);
    const struct
    {
        const char* name;
        QWidget* field;
        int notches;
    } fields[] = {{"size", first.spinSize, 1},         {"pressure", first.spinPressure, -1},
                  {"oxygen", first.spinO2, 1},         {"helium", first.spinHe, -1},
                  {"oxygen slider", first.trackO2, 1}, {"helium slider", first.trackHe, -1},
                  {"gas type", first.comboGas, 1}};
    // The gas as its tile and its volume show it.
    const auto gas = [&] { return tile(0).labelMixItem->text() + ", " + first.labelVolumeValue->text(); };
    EXPECT_EQ(gas(), "Mix 1: Bottom 21/35: Primary, 5568 l");
    for (const auto& [name, field, notches] : fields) {
        SCOPED_TRACE(name);
        QWidget& elsewhere = field == first.spinPressure ? *first.spinSize : *first.spinPressure;
        MixtureSets sets;
        const QString before = gas();
        expectWheelPassesOver(*field, elsewhere);
        EXPECT_TRUE(sets.oxygen.empty());
        EXPECT_EQ(gas(), before);

        expectWheelTurns(*field, notches);
        elsewhere.setFocus();
        EXPECT_EQ(sets.oxygen.size(), 1u);
        EXPECT_NE(gas(), before);
    }
}

// A field that gets the focus back as its editor is shown again has its text selected: what is typed
// then replaces the pressure instead of being put before it.
TEST_F(GasPlanPageTest, AFieldGettingTheFocusBackIsTypedOver)
{
    TSpinEdit& pressure = *mix(0).spinPressure;
    pressure.setFocus();
    pressure.findChild<QLineEdit*>()->setCursorPosition(0);
    QTest::mouseClick(&tile(1), Qt::LeftButton);
    ASSERT_FALSE(pressure.hasFocus());

    QTest::mouseClick(&tile(0), Qt::LeftButton);
    ASSERT_TRUE(pressure.hasFocus());
    QTest::keyClicks(&pressure, QStringLiteral("200"));
    QTest::keyClick(&pressure, Qt::Key_Return);
    EXPECT_EQ(pressure.value(), 200);
    EXPECT_EQ(Halvex::ModelToolkit::getString(facade().getCylinderPressure(0),
                                              facade().getCylinderPressure(0).getSelection()),
              "200");
}

class GasPlanLanguages : public ::testing::TestWithParam<QString>
{};

// In every language each mixture editor fits the navigation column at its first width: nothing is cut
// and nothing runs off to the side.
TEST_P(GasPlanLanguages, EditorsFitTheNavigationColumn)
{
    ASSERT_TRUE(LanguageModules::load(QString(), QString(), GetParam()));
    {
        Halvex::TestSupport::FakeMainThread mainThread;
        const Halvex::TestSupport::TempDir folder;
        TrimixDive::writeGases(folder);
        TdmAppManager appManager(folder.path());
        TfraGasPlan page;
        page.resize(240, 300);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        for (int i = 0; i < 3; ++i) {
            page.fraMixItem[i]->select();
            QCoreApplication::processEvents();
            for (QAbstractScrollArea* area : page.findChildren<QAbstractScrollArea*>()) {
                EXPECT_FALSE(area->isVisible() && area->horizontalScrollBar()->maximum() > 0) << i;
            }
            for (const std::string& fault : CutTexts::find(page)) {
                ADD_FAILURE() << i << ": " << fault;
            }
        }
    }
    Halvex::SwToolkit::setLanguageStrings({});
}

INSTANTIATE_TEST_SUITE_P(Languages, GasPlanLanguages, ::testing::ValuesIn(LanguageModules::codes()),
                         [](const auto& infoP) { return infoP.param.toStdString(); });

} // namespace
