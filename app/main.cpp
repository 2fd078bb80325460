// Caryo: the desktop program. Everything but start-up lives in the libraries under src/.
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/startup.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QStringList>
#include <clocale>

int main(int argc, char *argv[])
{
    caryo::ApplicationCaryo app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Caryo"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/caryo.svg")));
    // Numbers follow the user's locale (a decimal comma in French), as documents expect.
    std::setlocale(LC_NUMERIC, "");
    caryo::TraduitQtEnFrancais(app);

    caryo::TFPrinc fenetre;
    // Without a window manager (a bare X server) maximising does nothing: take the screen ourselves.
    if (const QScreen *ecran = QGuiApplication::primaryScreen())
        fenetre.setGeometry(ecran->availableGeometry());
    fenetre.showMaximized();

    // Documents named on the command line open as "Ouvrir" opens them.
    caryo::OuvreDocumentsDemandes(fenetre, app.arguments().mid(1));
    return app.exec();
}
