#pragma once

#include <QApplication>

namespace Halvex::Bench {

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
