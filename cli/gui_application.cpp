/*
 * Creates the process's single Qt application object on demand, choosing a platform and filtering
 * messages first.
 */
#include "cli/gui_application.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace caryo::cli {

namespace {

void FiltreMessages(QtMsgType Type, const QMessageLogContext &Contexte, const QString &Message)
{
    if (Type == QtWarningMsg && (Message.startsWith(QLatin1String("QStandardPaths:")) ||
                                 Message.contains(QLatin1String("propagateSizeHints"))))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(Type, Contexte, Message)));
}

} // namespace

std::unique_ptr<QGuiApplication> ApplicationGraphique(bool Fenetres)
{
    // Qt allows one application per process; whoever made the existing one keeps owning it.
    if (QCoreApplication::instance())
        return nullptr;
    // Qt reads this during construction, so it is set beforehand; a user's choice is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(FiltreMessages);
    // Static because Qt keeps referring to argc and argv throughout the application's life.
    static int argc = 1;
    static char nom[] = "caryo-cli";
    static char *argv[] = {nom, nullptr};
    if (Fenetres)
        return std::make_unique<QApplication>(argc, argv);
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace caryo::cli
