#include "core/settings/IFathomixSettings.h"
#include "facades/IConfigurationFacade.h"
#include "facades/IDepthPlanFacade.h"
#include "facades/IPropertiesFacade.h"
#include "os/FunctorMgr.h"
#include "root/AppManager.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/ConfigurationDialogCloser.h"
#include "testsupport/ui/QStringPrinter.h"
#include "toolkit/ITextModel.h"
#include "ui/ColorConversion.h"
#include "ui/LanguageModules.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"
#include "ui/configuration/TfrmConfiguration.h"
#include "ui/widgets/CellGrid.h"
#include "ui/widgets/RadioGroup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using Halvex::Diving::Cylinder;
using Halvex::Diving::IConfigurationFacade;
using Halvex::Diving::IFathomixSettings;
using Halvex::TestSupport::TempDir;

namespace {

const int LIGHT_RED = 0x8080FF;
const int WHITE = 0xFFFFFF;

std::string text(Halvex::ModelToolkit::ITextModel& modelP)
{
    return Halvex::ModelToolkit::ITextModel::getString(modelP);
}

// The root over a folder of its own, the test standing in for the main window's queue; the dialog
// on its configuration facade stays open until the test closes it.
class ConfigurationDialogTest : public ::testing::Test
{
protected:
    ConfigurationDialogTest() { open(); }

    void open() { dialog = std::make_unique<TfrmConfiguration>(nullptr, &facade()); }

    IConfigurationFacade& facade() { return appManager.getAppManager().getConfigurationFacade(); }
    IFathomixSettings& settings() { return appManager.getAppManager().getSettings(); }

    // Runs what the simulations post, as the main window would, until the condition holds.
    void settleUntil(const std::function<bool()>& doneP)
    {
        while (!doneP()) {
            ASSERT_TRUE(mainThread.waitForPosted()) << "no simulation completed";
            mainThread.runPending();
        }
    }

    // A value typed into a field and the field left.
    static void enter(QDoubleSpinBox* spinP, double valueP)
    {
        spinP->setValue(valueP);
        emit spinP->editingFinished();
    }
    static void pick(QComboBox* comboP, int indexP)
    {
        comboP->setCurrentIndex(indexP);
        emit comboP->activated(indexP);
    }
    void chooseUnits(int systemP) { dialog->radioUnits->findChildren<QRadioButton*>().at(systemP)->click(); }
    static int background(QWidget* controlP, QPalette::ColorRole roleP = QPalette::Base)
    {
        return Halvex::Adapters::toColorValue(controlP->palette().color(roleP));
    }

    QString cell(int rowP, int columnP) const
    {
        const QTableWidgetItem* item = dialog->dxCylinders->item(rowP, columnP);
        return item ? item->text() : QString();
    }
    std::vector<QString> row(int rowP) const
    {
        return {cell(rowP, 0), cell(rowP, 1), cell(rowP, 2), cell(rowP, 3)};
    }
    // Types into the cell's editor and presses Enter.
    template <class Editor, class Value>
    void type(int rowP, int columnP, const Value& valueP)
    {
        CellGrid* table = dialog->dxCylinders;
        table->setCurrentCell(rowP, columnP);
        table->editItem(table->item(rowP, columnP));
        auto* editor = qobject_cast<Editor*>(table->cellEditor());
        ASSERT_NE(editor, nullptr);
        if constexpr (std::is_same_v<Editor, QLineEdit>) {
            editor->setText(valueP);
        } else if constexpr (std::is_same_v<Editor, QComboBox>) {
            editor->setCurrentIndex(valueP);
        } else {
            editor->setValue(valueP);
        }
        QTest::keyClick(editor, Qt::Key_Return);
    }

    const Halvex::TestSupport::ErrorLogCapture log;
    const TempDir folder;
    Halvex::TestSupport::FakeMainThread mainThread;
    TdmAppManager appManager{folder.path()};
    ConfigurationDialogCloser::Keep keep;
    std::unique_ptr<TfrmConfiguration> dialog;
};

// Whatever was edited, only OK stores it: every other way out reverts the working copy, and the next
// opening shows the stored settings.
TEST_F(ConfigurationDialogTest, EveryCloseButOkChangesNothing)
{
    const double maxEnd = settings().getMaxEND().getValue();
    const std::vector<std::pair<const char*, std::function<void()>>> closes{
        {"Cancel", [&] { dialog->buttonCancel->click(); }},
        {"Escape", [&] { QTest::keyClick(dialog.get(), Qt::Key_Escape); }},
        {"title bar", [&] { dialog->close(); }},
        {"gone unclosed", [&] { dialog.reset(); }}};
    for (const auto& [way, close] : closes) {
        dialog->show();
        chooseUnits(1);
        ASSERT_EQ(dialog->labelMaxENDUnit->text(), "ft") << way;
        enter(dialog->spinMaxEnd, 150);
        dialog->checkShowAutomatically->click();
        enter(dialog->spinGasReserveBottom, 20);

        close();
        EXPECT_EQ(settings().getUnit().getValue(), 0) << way;
        EXPECT_EQ(settings().getMaxEND().getValue(), maxEnd) << way;
        EXPECT_FALSE(settings().getShowAutomatically().getValue()) << way;
        EXPECT_EQ(facade().getUnitSystem().getSelection(), 0) << way;
        EXPECT_EQ(facade().getGasReserveBottomColor().getValue(), WHITE) << way;

        open();
        EXPECT_TRUE(dialog->radioUnits->findChildren<QRadioButton*>().at(0)->isChecked()) << way;
        EXPECT_EQ(dialog->spinMaxEnd->value(), 25) << way;
        EXPECT_EQ(dialog->labelMaxENDUnit->text(), "m") << way;
        EXPECT_FALSE(dialog->checkShowAutomatically->isChecked()) << way;
    }
}

// OK stores every field, the check boxes included, and the dive is simulated again with them.
TEST_F(ConfigurationDialogTest, OkStoresTheSettingsAndTheDiveIsSimulatedAgain)
{
    Halvex::Diving::IDepthPlanFacade& depthPlan = appManager.getAppManager().getDepthPlanFacade();
    const std::string air = depthPlan.getMixtureNames().getValue()->at(0);
    depthPlan.getRows().setValue(Halvex::SwToolkit::makeSharedVector(
        std::vector<Halvex::Diving::IDepthPlanFacade::DepthPlanData>{{40, 25, air}}));
    depthPlan.getApplyCommand()();
    Halvex::ModelToolkit::ITextModel& diveTime =
        appManager.getAppManager().getPropertiesFacade().getDiveTime();
    settleUntil([&] { return text(diveTime) != "00:00:00"; });
    const std::string before = text(diveTime);
    const bool includesDescent = settings().getIncludesDescent().getValue();
    ASSERT_TRUE(settings().getFirstStart());

    dialog->show();
    pick(dialog->comboPersonalMode, 4);
    enter(dialog->spinLastDeco, 6);
    enter(dialog->spinGasSwitch, 2);
    dialog->checkIncludes->click();
    dialog->checkShowAutomatically->click();
    // Held until OK.
    EXPECT_EQ(facade().getIncludesDescent().getValue(), includesDescent);
    QTest::mouseClick(dialog->buttonOK, Qt::LeftButton);

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(settings().getPersonalMode().getSelection(), 4);
    EXPECT_EQ(settings().getLastDecoStop().getValue(), 6.0);
    EXPECT_EQ(settings().getGasSwitchStop().getValue(), 120);
    EXPECT_EQ(settings().getIncludesDescent().getValue(), !includesDescent);
    EXPECT_TRUE(settings().getShowAutomatically().getValue());
    EXPECT_FALSE(settings().getFirstStart());
    settleUntil([&] { return text(diveTime) != before; });
    EXPECT_GT(text(diveTime), before);
}

TEST_F(ConfigurationDialogTest, ReserveAndPersonalModeColours)
{
    const struct
    {
        QDoubleSpinBox* field;
        double reserve;
        int colour;
    } reserves[] = {{dialog->spinGasReserveBottom, 29, LIGHT_RED},
                    {dialog->spinGasReserveBottom, 30, WHITE},
                    {dialog->spinGasReserveDeco, 19, LIGHT_RED},
                    {dialog->spinGasReserveDeco, 20, WHITE}};
    for (const auto& c : reserves) {
        enter(c.field, c.reserve);
        EXPECT_EQ(background(c.field), c.colour) << c.field->objectName().toStdString() << " " << c.reserve;
    }

    const int window = background(dialog->comboPersonalMode, QPalette::Button);
    pick(dialog->comboPersonalMode, 1);
    EXPECT_EQ(dialog->comboPersonalMode->currentText(), "P-1");
    EXPECT_EQ(background(dialog->comboPersonalMode, QPalette::Button), LIGHT_RED);
    pick(dialog->comboPersonalMode, 2);
    EXPECT_EQ(background(dialog->comboPersonalMode, QPalette::Button), window);
}

// The fields take their ranges and steps from the facade; a value typed in snaps to one it offers.
TEST_F(ConfigurationDialogTest, FieldsOfferTheSettingsRangesInTheUnitsShown)
{
    EXPECT_EQ(dialog->spinMaxEnd->minimum(), 15);
    EXPECT_EQ(dialog->spinMaxEnd->maximum(), 50);
    EXPECT_EQ(dialog->spinPPO2Bottom->singleStep(), 0.1);
    for (const auto& [typed, shown] : {std::pair{5.0, 4.5}, {5.9, 6.0}, {2.0, 3.0}}) {
        enter(dialog->spinLastDeco, typed);
        EXPECT_EQ(dialog->spinLastDeco->value(), shown) << typed;
    }

    facade().getCylinders().setValue(
        Halvex::SwToolkit::makeSharedVector(std::vector<Cylinder>{{"Twin 12", Cylinder::BOTTOM, 12, 232}}));
    chooseUnits(1);
    EXPECT_EQ(row(0), (std::vector<QString>{"Twin 12", "98", "3365", "Bottom"}));
    EXPECT_EQ(dialog->labelBottomSacUnit->text(), "cu ft/min");
    EXPECT_EQ(dialog->labelLastDecoUnit->text(), "ft");
    EXPECT_EQ(dialog->labelDescentRateUnit->text(), "ft/min");
    EXPECT_EQ(dialog->spinDescent->maximum(), 120);
    EXPECT_EQ(dialog->spinBottomSAC->singleStep(), 0.01);
    chooseUnits(0);
    EXPECT_EQ(row(0), (std::vector<QString>{"Twin 12", "12", "232", "Bottom"}));
}

TEST_F(ConfigurationDialogTest, CylinderTemplatesAreEditedInTheTable)
{
    facade().getCylinders().setValue(Halvex::SwToolkit::makeSharedVector(std::vector<Cylinder>{}));
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    EXPECT_FALSE(dialog->buttonDelete->isEnabled());

    dialog->buttonAddNew->click();
    dialog->buttonAddNew->click();
    EXPECT_EQ(row(1), (std::vector<QString>{"Cylinder #2", "24", "232", "Bottom"}));
    EXPECT_EQ(dialog->dxCylinders->currentRow(), 1);
    EXPECT_TRUE(dialog->buttonDelete->isEnabled());

    type<QSpinBox>(0, TfrmConfiguration::columnPressure, 300);
    type<QComboBox>(0, TfrmConfiguration::columnGasType, 2);
    type<QLineEdit>(0, TfrmConfiguration::columnName, QStringLiteral("Stage 7 with a far too long name"));
    EXPECT_EQ(row(0), (std::vector<QString>{"Stage 7 with a far t", "24", "300", "Deco"}));
    // A name left empty is named by its row when the row is left.
    type<QLineEdit>(1, TfrmConfiguration::columnName, QString());
    dialog->dxCylinders->setCurrentCell(0, 0);
    EXPECT_EQ(cell(1, 0), "Cylinder #2");

    dialog->buttonDeleteClick();
    EXPECT_EQ(row(0), (std::vector<QString>{"Cylinder #2", "24", "232", "Bottom"}));
    dialog->buttonDeleteClick();
    EXPECT_EQ(dialog->dxCylinders->rowCount(), 0);
    EXPECT_FALSE(dialog->buttonDelete->isEnabled());
    dialog->buttonOKClick();
    EXPECT_TRUE(settings().getCylinders().getValue()->empty());
}

// In the user's language the unit systems and the cylinders the dialog names are worded in it.
TEST(ConfigurationDialogLanguage, UnitsAndNewCylindersSpeakTheUsersLanguage)
{
    ASSERT_TRUE(LanguageModules::load(QString(), QString(), QStringLiteral("DE")));
    {
        const Halvex::TestSupport::ErrorLogCapture log;
        const TempDir folder;
        Halvex::TestSupport::FakeMainThread mainThread;
        TdmAppManager appManager{folder.path()};
        IConfigurationFacade& facade = appManager.getAppManager().getConfigurationFacade();
        facade.getCylinders().setValue(Halvex::SwToolkit::makeSharedVector(std::vector<Cylinder>{}));
        const ConfigurationDialogCloser::Keep keep;
        TfrmConfiguration dialog(nullptr, &facade);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ASSERT_EQ(dialog.radioUnits->count(), 2);
        EXPECT_EQ(dialog.radioUnits->itemText(0), "Metrisch");
        EXPECT_EQ(dialog.radioUnits->itemText(1), "Imperial");
        dialog.buttonAddNew->click();
        dialog.buttonAddNew->click();
        EXPECT_EQ(dialog.dxCylinders->item(1, TfrmConfiguration::columnName)->text(), "Flasche #2");
        dialog.dxCylinders->setCurrentCell(1, TfrmConfiguration::columnName);
        dialog.dxCylinders->item(1, TfrmConfiguration::columnName)->setText(QString());
        dialog.dxCylinders->setCurrentCell(0, TfrmConfiguration::columnName);
        EXPECT_EQ(dialog.dxCylinders->item(1, TfrmConfiguration::columnName)->text(), "Flasche #2");
        dialog.reject();
    }
    LanguageModules::load(QString(), QString(), QString());
}

} // namespace
