// Caryo: the desktop program. Everything but start-up lives in the libraries under src/.
#include <QApplication>
#include <QMainWindow>
#include <clocale>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Number conversions follow the user's locale (decimal comma in French).
    std::setlocale(LC_NUMERIC, "");
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Schéma de caryotype"));
    window.resize(766, 487);
    window.showMaximized();
    return app.exec();
}
