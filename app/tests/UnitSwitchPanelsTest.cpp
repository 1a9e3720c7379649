#include "app/TfrmMain.h"
#include "core/settings/FathomixSettings.h"
#include "facades/IDiveProfileFacade.h"
#include "os/FunctorMgr.h"
#include "root/AppManager.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/ConfigurationDialogCloser.h"
#include "testsupport/ui/QStringPrinter.h"
#include "testsupport/ui/TrimixDive.h"
#include "testsupport/ui/WhenShown.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"
#include "ui/configuration/TfrmConfiguration.h"
#include "ui/panels/TfraDisplay.h"
#include "ui/panels/TfraDiveProperties.h"
#include "ui/widgets/RadioGroup.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using Halvex::TestSupport::TempDir;

namespace {

// A second at a decompression stop of the trimix dive: 15 m on nitrox 50, ceiling 6 m.
const unsigned int DECO_STOP = 1800;

// The main window over a run with the settings of an earlier one, the trimix dive planned and simulated:
// switching the units in the configuration dialog changes no setting but the unit system, so no new
// simulation follows.
class SidePanelsWindowWithSettings : public ::testing::Test
{
protected:
    SidePanelsWindowWithSettings()
    {
        TrimixDive::writeGases(folder);
        {
            // Written as it goes.
            Halvex::Diving::FathomixSettings written(folder.file("FathomixSettings.xml"));
        }
        appManager = std::make_unique<TdmAppManager>(folder.path());
        window = std::make_unique<TfrmMain>();
        resources = std::make_unique<TdmResources>();
        window->resize(1000, 760);
        QCursor::setPos(2000, 2000);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        TrimixDive::planDive(app());
        EXPECT_TRUE(QTest::qWaitFor([this] { return TrimixDive::simulated(app()); }, 10000));
        display = window->findChild<TfraDisplay*>();
        properties = window->findChild<TfraDiveProperties*>();
    }
    ~SidePanelsWindowWithSettings() override
    {
        window.reset();
        resources.reset();
        appManager.reset();
        Halvex::Os::FunctorMgr::instance().reset();
    }

    Halvex::Diving::AppManager& app() { return appManager->getAppManager(); }
    void select(unsigned int secondP) { app().getDiveProfileFacade().getSelectedSecond().setValue(secondP); }

    // What the display shows: its ten labels, caption after value.
    QStringList face() const
    {
        QStringList labels;
        for (QLabel* label :
             {display->lblDepthValue, display->lblDepthUnit, display->lblCeilingValue, display->lblCeiling,
              display->lblAscTimeValue, display->lblAscTime, display->lblLeftValue, display->lblLeftCaption,
              display->lblRightValue, display->lblRightCaption}) {
            labels << label->text();
        }
        return labels;
    }

    // The configuration dialog from the tool bar, the unit system chosen, OK.
    void chooseUnits(int systemP)
    {
        const ConfigurationDialogCloser::Keep keep;
        bool confirmed = false;
        WhenShown dialog([] { return qobject_cast<TfrmConfiguration*>(QApplication::activeModalWidget()); },
                         [&] {
                             auto* shown = qobject_cast<TfrmConfiguration*>(QApplication::activeModalWidget());
                             shown->radioUnits->findChildren<QRadioButton*>().at(systemP)->click();
                             QTest::mouseClick(shown->buttonOK, Qt::LeftButton);
                             confirmed = true;
                         });
        window->buttonConfig->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return confirmed && !QApplication::activeModalWidget(); }));
    }

    TempDir folder;
    std::unique_ptr<TdmAppManager> appManager;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<TdmResources> resources;
    TfraDisplay* display = nullptr;
    TfraDiveProperties* properties = nullptr;
};

// Every panel shows the new units as soon as the dialog closes, the display's fields included: no psi
// figure under "BAR", no feet under "DEPTH M". The oxygen partial pressure stays in bar.
TEST_F(SidePanelsWindowWithSettings, EveryPanelShowsTheNewUnitsAsTheDialogCloses)
{
    select(DECO_STOP);
    QTest::mouseClick(display->lblRightCaption, Qt::LeftButton, {}, QPoint(2, 2));
    const struct
    {
        int system;
        QStringList display; // depth, its caption, the lower fields
        QString maxDepth;
    } cases[] = {
        {1, {"51", "DEPTH FT", "3159", "PSI", "1.30", "PO2"}, "131 ft"},
        {0, {"15", "DEPTH M", "218", "BAR", "1.30", "PO2"}, "40 m"},
    };
    for (const auto& c : cases) {
        chooseUnits(c.system);
        const QStringList shown = face();
        EXPECT_EQ(shown.mid(0, 2) + shown.mid(6, 4), c.display) << c.system;
        EXPECT_EQ(properties->labelMaxDepthVal->text(), c.maxDepth) << c.system;
    }
}

} // namespace
