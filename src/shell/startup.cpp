/*
 * Loads Qt's French texts, and hands requested documents to the window from a zero-delay timer.
 */
#include "shell/startup.h"

#include "shell/main_window.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

namespace caryo {

QTranslator *TraduitQtEnFrancais(QCoreApplication &Application)
{
    // French whatever the user's locale: the whole program speaks French.
    auto *traducteur = new QTranslator(&Application);
    if (!traducteur->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(traducteur)) {
        delete traducteur;
        return nullptr;
    }
    return traducteur;
}

void OuvreDocumentsDemandes(TFPrinc &Fenetre, const QStringList &Documents)
{
    // The list is captured by copy because the lambda runs after this function has returned. The
    // window is the timer's context, so the call is dropped if it is destroyed first.
    QTimer::singleShot(0, &Fenetre, [&Fenetre, Documents] {
        for (const QString &document : Documents)
            Fenetre.Protege([&] { Fenetre.OuvreDocument(document); });
    });
}

} // namespace caryo
