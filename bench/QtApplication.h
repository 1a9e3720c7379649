#pragma once

#include <QApplication>
#include <QSize>

#include <memory>

namespace Halvex::Bench {

// The size of the chart in the main window at its design size, which the benchmarks paint.
inline const QSize CHART_SIZE(560, 370);

inline std::unique_ptr<QApplication>& application()
{
    static std::unique_ptr<QApplication> instance;
    return instance;
}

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
        application() = std::make_unique<QApplication>(argc, argv);
    }
}

// Ends the application before the program's static objects go: among them, after Qt's own, it would
// crash the program on its way out.
inline void closeApplication()
{
    application().reset();
}

} // namespace Halvex::Bench
