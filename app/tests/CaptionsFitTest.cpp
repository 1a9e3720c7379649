#include "app/TfraMenuItem.h"
#include "app/TfrmMain.h"
#include "os/FunctorMgr.h"
#include "root/AppManager.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/ConfigurationDialogCloser.h"
#include "testsupport/ui/CutTexts.h"
#include "toolkit/ResourceStrings.h"
#include "ui/LanguageModules.h"
#include "ui/TdmAppManager.h"
#include "ui/TfraFathomixBase.h"
#include "ui/configuration/TfrmConfiguration.h"
#include "ui/panels/TfraDiveProperties.h"
#include "ui/profile/TfraDiveProfile.h"
#include "ui/widgets/RadioGroup.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each case in one language: its modules loaded first, the dispatcher and the texts put back after.
class CaptionsFit : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { ASSERT_TRUE(LanguageModules::load(QString(), QString(), GetParam())); }

    void TearDown() override
    {
        Halvex::Os::FunctorMgr::instance().reset();
        Halvex::SwToolkit::setLanguageStrings({});
    }

    static void expectWhole(QWidget& widgetP, const char* whenP = "")
    {
        for (const std::string& fault : CutTexts::find(widgetP)) {
            ADD_FAILURE() << whenP << fault;
        }
    }

    const Halvex::TestSupport::ErrorLogCapture log;
    const Halvex::TestSupport::TempDir folder;
};

// In every language the captions of the navigation items and the panels fit in their strips, and the
// profile table's switches and link in the centre of the window at its first size; a switch is bold
// while its profile shows.
TEST_P(CaptionsFit, NavigationAndPanelCaptionsAreNotCut)
{
    TdmAppManager appManager(folder.path());
    TfrmMain window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    std::vector<QLabel*> captions;
    for (TfraMenuItem* item : window.findChildren<TfraMenuItem*>()) {
        captions.push_back(item->labelMenu);
    }
    for (TfraFathomixBase* panel : window.findChildren<TfraFathomixBase*>()) {
        captions.push_back(panel->labelHeader);
    }
    ASSERT_EQ(captions.size(), 10u);
    for (QLabel* caption : captions) {
        EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width())
            << caption->text().toStdString();
    }
    // Both switches bold, the widest the header gets.
    const TfraDiveProfile* profile = window.findChild<TfraDiveProfile*>();
    ASSERT_NE(profile, nullptr);
    QFont bold = profile->labelDiveProfile->font();
    bold.setBold(true);
    profile->labelBackupProfile->setFont(bold);
    QCoreApplication::processEvents();
    for (QLabel* label : {profile->labelDiveProfile, profile->labelBackupProfile, profile->labelPrintSlate}) {
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->text().toStdString();
    }
}

// In every language the properties panel shows each caption whole in the window's side column, so
// that no two rows read alike; the rows the column has no room for scroll.
TEST_P(CaptionsFit, PropertyCaptionsAreWholeInTheSideColumn)
{
    TdmAppManager appManager(folder.path());
    TfrmMain window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* properties = window.findChild<TfraDiveProperties*>();
    ASSERT_NE(properties, nullptr);
    expectWhole(*properties);
}

// In every language the configuration dialog's labels, boxes, buttons and table captions show their
// whole texts in the dialog's one size: its border cannot be resized.
TEST_P(CaptionsFit, ConfigurationDialogTextsAreNotCut)
{
    TdmAppManager appManager(folder.path());
    const ConfigurationDialogCloser::Keep keep;
    TfrmConfiguration dialog(nullptr, &appManager.getAppManager().getConfigurationFacade());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
            << label->text().toStdString();
    }
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
    }
    dialog.buttonAddNew->click();
    QCoreApplication::processEvents();
    expectWhole(dialog);
    EXPECT_EQ(dialog.minimumWidth(), dialog.maximumWidth());
    EXPECT_EQ(dialog.minimumHeight(), dialog.maximumHeight());
    EXPECT_EQ(dialog.width(), dialog.minimumWidth());
    // The imperial units' longer names too.
    dialog.radioUnits->findChildren<QRadioButton*>().value(1)->click();
    QCoreApplication::processEvents();
    expectWhole(dialog, "imperial: ");
    EXPECT_EQ(dialog.minimumWidth(), dialog.maximumWidth());
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionsFit, ::testing::Values("EN", "DE", "ES", "FI", "FR", "IT", "JP"));

} // namespace
