#pragma once
// Drawables measure text, which needs a GUI application object: benchmarks that build them call this first.
// It is a widget application, for the benchmarks that drive the real window.
#include <QApplication>
#include <cstdlib>

namespace caryo::bench {

inline void AssureApplicationGui()
{
    if (QGuiApplication::instance())
        return;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char nom[] = "caryo-bench";
    static char *argv[] = {nom, nullptr};
    static QApplication application(argc, argv); // lives until the program ends
}

} // namespace caryo::bench
