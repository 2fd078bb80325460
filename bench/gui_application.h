#pragma once
// Drawables measure text, which needs a GUI application object, and sheets are widgets: benchmarks that
// build them call this first. The application is a widgets one so that both kinds can run in one program.
#include <QApplication>
#include <cstdlib>
#include <memory>
#include <vector>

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
    // Destroyed by FermeApplicationGui at the end of main: among the static objects at exit it would crash.
    new QApplication(argc, argv);
}

// The objects several benchmarks share, oldest first.
inline std::vector<std::shared_ptr<void>> &ObjetsPartages()
{
    static std::vector<std::shared_ptr<void>> objets;
    return objets;
}

// One object of type T that several benchmarks share (a window built once for them), made on first use.
// It goes at the end of main, before the application: left to the static objects' teardown at exit, a
// window outlives the objects that Qt made after it and needs to close it (its thread data), and crashes.
template <class T> T &Partage()
{
    static T *const objet = [] {
        auto p = std::make_shared<T>();
        ObjetsPartages().push_back(p);
        return p.get();
    }();
    return *objet;
}

// The shared objects, newest first, then the application (main calls it once the benchmarks have run).
inline void FermeApplicationGui()
{
    std::vector<std::shared_ptr<void>> &objets = ObjetsPartages();
    while (!objets.empty())
        objets.pop_back();
    delete QApplication::instance();
}

} // namespace caryo::bench
