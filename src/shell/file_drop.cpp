/*
 * Filters the events of the main window so that local files dragged onto it are accepted and
 * opened. The drag and the drop apply the same test through FichiersLocaux, so the cursor promises
 * what the drop will do. The drop copies the paths and returns; the opening runs from the event
 * loop, through the window's Protege.
 */
#include "shell/file_drop.h"

#include "shell/main_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace caryo {

namespace {

// Addresses that are not local files are left out, so a mixed drop keeps its files alone. Null
// data or data without addresses gives an empty list.
QStringList FichiersLocaux(const QMimeData *Donnees)
{
    QStringList fichiers;
    if (Donnees && Donnees->hasUrls())
        for (const QUrl &url : Donnees->urls())
            if (url.isLocalFile())
                fichiers << url.toLocalFile();
    return fichiers;
}

} // namespace

DepotFichiers::DepotFichiers(TFPrinc &Fenetre) : QObject(&Fenetre), fenetre_(Fenetre)
{
    Fenetre.setAcceptDrops(true);
    Fenetre.installEventFilter(this);
}

bool DepotFichiers::eventFilter(QObject *Objet, QEvent *Evenement)
{
    if (Objet != &fenetre_)
        return false;
    if (Evenement->type() == QEvent::DragEnter || Evenement->type() == QEvent::DragMove) {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both kinds.
        auto *glisse = static_cast<QDragMoveEvent *>(Evenement);
        if (FichiersLocaux(glisse->mimeData()).isEmpty())
            return false;
        glisse->acceptProposedAction();
        return true;
    }
    if (Evenement->type() == QEvent::Drop) {
        auto *depot = static_cast<QDropEvent *>(Evenement);
        // The paths are copied out now because the event and its data do not outlive the drop.
        const QStringList fichiers = FichiersLocaux(depot->mimeData());
        if (fichiers.isEmpty())
            return false;
        depot->acceptProposedAction();
        // Opened once the drop is over, so that the application the files come from is not kept waiting by a
        // long reading or a message.
        QTimer::singleShot(0, &fenetre_, [fenetre = QPointer<TFPrinc>(&fenetre_), fichiers] {
            // The window is looked at again before each file, as opening one may run an event loop
            // in which it is destroyed. Protege wraps each file separately, so one that fails with
            // an exception does not stop the next.
            for (const QString &fichier : fichiers)
                if (fenetre)
                    fenetre->Protege([&] { fenetre->OuvreDocument(fichier); });
        });
        return true;
    }
    return false;
}

} // namespace caryo
