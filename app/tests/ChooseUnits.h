#pragma once

#include "app/TfrmMain.h"
#include "testsupport/ui/ConfigurationDialogCloser.h"
#include "testsupport/ui/WhenShown.h"
#include "ui/configuration/TfrmConfiguration.h"
#include "ui/widgets/RadioGroup.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

// The configuration dialog from the window's tool bar, that unit system (0 metric, 1 imperial) chosen and
// confirmed with OK, as the user does it.
inline void chooseUnits(TfrmMain& windowP, int systemP)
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
    windowP.buttonConfig->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return confirmed && !QApplication::activeModalWidget(); }));
}
