/*
 * Runs the window's file-open dialog. The folder and filter held in the shared state set it up
 * before it is shown, and are written back only after an accepted choice, so cancelling leaves
 * them as they were.
 */
#include "shell/open_dialog.h"

#include "shell/application_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>

namespace caryo {

QStringList FiltresOuverture()
{
    return {QCoreApplication::translate("Ouverture", "Fichiers lisibles (*.XKyx *.tsv *.txt *.csv *.gz)"),
            QCoreApplication::translate("Ouverture", "Fichier .XKyx (*.XKyx)"),
            QCoreApplication::translate("Ouverture", "Tables de données (*.tsv *.txt *.csv *.gz)"),
            QCoreApplication::translate("Ouverture", "Tous (*)")};
}

QString ChoisitFichierAOuvrir(QWidget *Parent, EtatKyx &Etat)
{
    QFileDialog dialogue(Parent, QCoreApplication::translate("Ouverture", "Ouvrir un fichier de Caryotype"));
    // Qt's own dialog, as for the printing's PDF file: the same everywhere, filters and folder included.
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    dialogue.setFileMode(QFileDialog::ExistingFile);
    const QStringList filtres = FiltresOuverture();
    dialogue.setNameFilters(filtres);
    // The remembered filter is compared by its full text. One not in the list, such as an empty
    // one, gives way to the first.
    dialogue.selectNameFilter(filtres.contains(Etat.FiltreOuverture) ? Etat.FiltreOuverture
                                                                     : filtres.front());
    // A remembered folder that no longer exists is passed over, and the dialog keeps its own
    // default.
    if (!Etat.DossierOuverture.isEmpty() && QDir(Etat.DossierOuverture).exists())
        dialogue.setDirectory(Etat.DossierOuverture);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return {};
    Etat.FiltreOuverture = dialogue.selectedNameFilter();
    Etat.DossierOuverture = dialogue.directory().absolutePath();
    return dialogue.selectedFiles().front();
}

} // namespace caryo
