#include "app/TfrmMain.h"
#include "app/tests/ChooseUnits.h"
#include "core/settings/FathomixSettings.h"
#include "testsupport/ui/QStringPrinter.h"
#include "ui/panels/tests/PanelsOnTheTrimixDive.h"
#include "ui/profile/TfraDiveProfile.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>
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
            written.setChosenSettings(
                {.bottomSac = true, .decoSac = true, .maxEnd = true, .descentRate = true});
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

// A row picked in the profile table stays the selected moment through a switch to imperial and back:
// the table, which the rebuilt rows leave without a current row, takes the focus back as the dialog
// closes and must not select its first row, the dive's start, then.
TEST_F(SidePanelsWindowWithSettings, TheRowPickedInTheTableStaysSelectedThroughAUnitSwitch)
{
    auto* table = window->findChild<TfraDiveProfile*>()->dxDiveProfile;
    const Halvex::Diving::IDiveProfileFacade::Rows rows =
        app().getDiveProfileFacade().getProfile().getValue();
    const int picked = 4;
    ASSERT_GT(rows->size(), static_cast<std::size_t>(picked));
    const unsigned int second = (*rows)[picked].second;
    ASSERT_GT(second, 0u);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(picked, 1)).center());
    ASSERT_EQ(app().getDiveProfileFacade().getSelectedSecond().getValue(), second);
    ASSERT_TRUE(table->hasFocus());
    const QStringList pickedFace = face();

    for (const int system : {1, 0}) {
        chooseUnits(static_cast<TfrmMain&>(*window), system);
        // The desktop gives the window back its activation, and the table the focus.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == table; })) << system;
        EXPECT_EQ(app().getDiveProfileFacade().getSelectedSecond().getValue(), second) << system;
        EXPECT_EQ(table->currentIndex().row(), picked) << system;
        // The dive time of the moment, in either unit.
        EXPECT_EQ(display->lblRightValue->text(), pickedFace.at(8)) << system;
    }
    // Depth, ceiling and tank pressure of the moment, in metric again.
    for (const int label : {0, 2, 6}) {
        EXPECT_EQ(face().at(label), pickedFace.at(label)) << label;
    }
}

} // namespace
