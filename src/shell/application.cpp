/*
 * Wraps event delivery in a catch, so that an exception from a handler does not unwind through
 * Qt's event loop.
 */
#include "shell/application.h"

#include <QMessageBox>
#include <exception>

namespace caryo {

bool ApplicationCaryo::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &erreur) {
        QMessageBox::critical(activeWindow(), QStringLiteral("Schéma de caryotype"),
                              QString::fromUtf8(erreur.what()));
    } catch (...) {
        QMessageBox::critical(activeWindow(), QStringLiteral("Schéma de caryotype"),
                              QStringLiteral("Erreur inattendue"));
    }
    // Reached only after an exception: the event is reported as not handled.
    return false;
}

} // namespace caryo
