#pragma once

#include <QApplication>
#include <QSize>

namespace Halvex::Bench {

// The size of the chart in the main window at its design size, which the benchmarks paint.
inline const QSize CHART_SIZE(560, 370);

// The widgets need an application; the benchmarks paint without a display.
inline void ensureApplication()
{
    if (QApplication::instance() == nullptr) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "fathomix_bench";
        static char* argv[] = {name, nullptr};
        static QApplication application(argc, argv);
    }
}

} // namespace Halvex::Bench
