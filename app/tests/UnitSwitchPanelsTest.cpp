#include "app/TfrmMain.h"
#include "app/tests/ChooseUnits.h"
#include "core/settings/FathomixSettings.h"
#include "testsupport/ui/QStringPrinter.h"
#include "ui/panels/tests/PanelsOnTheTrimixDive.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The main window over a run with the settings of an earlier one, the trimix dive planned and simulated:
// switching the units in the configuration dialog changes no setting but the unit system, so no new
// simulation follows. The values were chosen by the user: defaults would take the other system's.
class SidePanelsWindowWithSettings : public PanelsOnTheTrimixDive
{
protected:
    SidePanelsWindowWithSettings()
    {
        {
            // Written as it goes.
            Halvex::Diving::FathomixSettings written(folder.file("FathomixSettings.xml"));
            written.setChosenSettings({true, true, true, true});
        }
        startRoot();
        show(std::make_unique<TfrmMain>(), QSize(1000, 760));
    }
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
        chooseUnits(static_cast<TfrmMain&>(*window), c.system);
        const QStringList shown = face();
        EXPECT_EQ(shown.mid(0, 2) + shown.mid(6, 4), c.display) << c.system;
        EXPECT_EQ(properties->labelMaxDepthVal->text(), c.maxDepth) << c.system;
    }
}

} // namespace
