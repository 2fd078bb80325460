#pragma once
// Drawables measure text, which needs a GUI application object, and sheets are widgets: benchmarks that
// build them call this first. The application is a widgets one so that both kinds can run in one program.
#include <QApplication>
#include <cstdlib>

namespace caryo::bench {

inline void AssureApplicationGui()
{
    if (QApplication::instance())
        return;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char nom[] = "caryo-bench";
    static char *argv[] = {nom, nullptr};
    // Never destroyed: a widgets application torn down among the static objects at exit would crash.
    new QApplication(argc, argv);
}

} // namespace caryo::bench
