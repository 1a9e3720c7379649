#include "testsupport/ui/ConfigurationDialogCloser.h"
#include "ui/widgets/FieldFocus.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

// Widgets need an application object; without a display they run on the offscreen platform, also
// when the test binary is started by hand or listed by CTest.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // Typed numbers in the tests use a decimal point, whatever the machine's language.
    QLocale::setDefault(QLocale::c());
    application.installEventFilter(&ConfigurationDialogCloser::instance());
    // The fields meet the wheel and the focus as in the program.
    FieldFocus::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
