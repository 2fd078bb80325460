#pragma once
// The open dialog of the window's commands ("Ouvrir" and the imports): every file Caryo can open shows
// under its first filter, and the dialog opens again in the folder and on the filter last chosen in the run.
#include <QString>
#include <QStringList>

class QWidget;

namespace caryo {

struct EtatKyx;

// "Fichiers lisibles" (documents and band, map and occurrence tables, gzip-compressed too), then documents,
// tables and every file.
QStringList FiltresOuverture();

// The file chosen in the open dialog, empty when cancelled; a confirmed choice is remembered in Etat.
QString ChoisitFichierAOuvrir(QWidget *Parent, EtatKyx &Etat);

} // namespace caryo
