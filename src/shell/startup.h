#pragma once
// The start-up of the window program, kept out of app/main.cpp so that tests run the same steps: Qt's own
// dialogs in French, and the documents named on the command line opened as "Ouvrir" opens them.
#include <QStringList>

class QCoreApplication;
class QTranslator;

namespace caryo {

class TFPrinc;

// Installs Qt's French translations (standard buttons; open, save, colour and print dialogs) and gives the
// translator, which the application owns; null when they are not installed, the dialogs staying in English.
QTranslator *TraduitQtEnFrancais(QCoreApplication &Application);

// Opens the documents once the event loop runs, when the window has its size. A document that cannot be
// opened shows its message box, and the next ones still open.
void OuvreDocumentsDemandes(TFPrinc &Fenetre, const QStringList &Documents);

} // namespace caryo
