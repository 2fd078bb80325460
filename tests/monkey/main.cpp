// caryo-monkey: drives the main window offscreen through a seeded random sequence of user actions and
// checks, after every one, that the window still holds together; at the end every karyotype shown and the
// individuals are saved and read back. A fault prints the seed and the step: the same seed replays it.
//
//   caryo-monkey [--seed S] [--steps N] [--journal]
#include "dialog_answers.h"
#include "invariants.h"
#include "monkey.h"
#include "round_trip.h"

#include "printing/print_dialog.h"
#include "sheets/scroll_support.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/startup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define CARYO_SANITIZERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CARYO_SANITIZERS 1
#endif
#endif
#ifdef CARYO_SANITIZERS
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// What a crash reports: written before each step, read by the signal handler and the sanitizers' last
// words, which may call nothing that allocates.
char EtapeEnCours[512] = "caryo-monkey : avant la première étape\n";

void DitLEtape()
{
    const ssize_t ecrit = ::write(STDERR_FILENO, EtapeEnCours, std::strlen(EtapeEnCours));
    (void)ecrit;
}

extern "C" void SurSignal(int Signal)
{
    DitLEtape();
    std::signal(Signal, SIG_DFL);
    std::raise(Signal);
}

struct Options
{
    unsigned long long Graine = 1;
    long Etapes = 1500;
    bool Journal = false;
};

bool LitOptions(int argc, char **argv, Options &O)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a = argv[i];
        if (a == "--seed" && i + 1 < argc)
            O.Graine = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--steps" && i + 1 < argc)
            O.Etapes = std::strtol(argv[++i], nullptr, 10);
        else if (a == "--journal")
            O.Journal = true;
        else
            return false;
    }
    return O.Etapes >= 0;
}

QStringList Fichiers(const QString &Dossier, const QStringList &Filtres)
{
    QStringList noms;
    for (const QString &n : QDir(Dossier).entryList(Filtres, QDir::Files, QDir::Name))
        noms << Dossier + QLatin1Char('/') + n;
    return noms;
}

// Documents damaged as they come to a teacher: cut short, lines lost, bytes of nothing, empty.
QStringList Abimes(const QString &Dossier, std::mt19937_64 &Hasard)
{
    QFile source(QStringLiteral(CARYO_SOURCE_DIR "/samples/mus-musculus.XKyx"));
    const QByteArray texte = source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
    QByteArray sansLignes;
    int n = 0;
    for (const QByteArray &ligne : texte.split('\n'))
        if (++n % 7 != 0)
            sansLignes += ligne + '\n';
    QByteArray octets(4096, '\0');
    for (char &c : octets)
        c = static_cast<char>(Hasard() & 0xFF);
    const std::pair<const char *, QByteArray> abimes[] = {{"coupe.XKyx", texte.left(texte.size() / 2)},
                                                          {"lignes-perdues.XKyx", sansLignes},
                                                          {"octets.XKyx", octets},
                                                          {"vide.XKyx", QByteArray()}};
    QStringList noms;
    for (const auto &[nom, contenu] : abimes) {
        QFile f(Dossier + QLatin1Char('/') + QLatin1String(nom));
        if (f.open(QIODevice::WriteOnly) && f.write(contenu) == contenu.size())
            noms << f.fileName();
    }
    return noms;
}

// Lets the dialogs and menus of the step be answered, then closes what stays and frees what was closed.
void FinDEtape(caryo::singe::Repondeur &Reponses)
{
    for (int attente = 0; attente < 150; ++attente) {
        if (!QApplication::activePopupWidget() && !QApplication::activeModalWidget())
            break;
        QTest::qWait(20);
    }
    Reponses.FermeTout();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The offscreen platform says at every menu and dialog what it cannot do (raise a window, grab the
// keyboard): nothing the program needs, and it would drown the report.
void Messages(QtMsgType Type, const QMessageLogContext &Contexte, const QString &Message)
{
    if (Message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(Type, Contexte, Message)));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Messages);
    caryo::ApplicationCaryo app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    caryo::TraduitQtEnFrancais(app);
    Options options;
    if (!LitOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage : caryo-monkey [--seed S] [--steps N] [--journal]\n");
        return 2;
    }
    for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
        std::signal(s, SurSignal);
#ifdef CARYO_SANITIZERS
    __sanitizer_set_death_callback(DitLEtape);
#endif

    QTemporaryDir dossier;
    if (!dossier.isValid()) {
        std::fprintf(stderr, "caryo-monkey : pas de dossier temporaire\n");
        return 2;
    }
    std::mt19937_64 hasard(options.Graine);
    const QString donnees = QStringLiteral(CARYO_SOURCE_DIR "/tests/data");
    QStringList documents = Fichiers(QStringLiteral(CARYO_SOURCE_DIR "/samples"), {"*.XKyx", "*.tsv"});
    for (const char *sorte : {"documents", "shell", "bands", "maps", "geo"})
        documents << Fichiers(donnees + QLatin1Char('/') + QLatin1String(sorte), {"*"});
    documents << Abimes(dossier.path(), hasard);

    caryo::TFPrinc fenetre;
    fenetre.resize(1200, 800);
    fenetre.show();
    QApplication::processEvents();
    // Printing writes a PDF file in the temporary folder rather than going to a printer.
    fenetre.AssureDialogueImpression().ChoisitFichierPdf(dossier.filePath(QStringLiteral("impression.pdf")));

    caryo::singe::Repondeur reponses(documents, dossier.path());
    caryo::singe::Singe singe(fenetre, reponses, documents);
    reponses.Demarre();
    for (long etape = 1; etape <= options.Etapes; ++etape) {
        std::snprintf(
            EtapeEnCours, sizeof EtapeEnCours,
            "caryo-monkey : arrêt à la graine %llu, étape %ld (rejouer : caryo-monkey --seed %llu --steps "
            "%ld)\n",
            options.Graine, etape, options.Graine, etape);
        reponses.NouvelleEtape(options.Graine * 1000003ULL + static_cast<unsigned long long>(etape));
        QElapsedTimer duree;
        duree.start();
        const QString action = singe.Agit(hasard);
        // Written before the checks, so that a crash among them follows the action that led to it; the time
        // of each step shows what makes a long run slow.
        if (options.Journal)
            std::fprintf(stderr, "%ld %s", etape, qPrintable(action));
        FinDEtape(reponses);
        const QString faute = caryo::singe::VerifieFenetre(fenetre);
        if (options.Journal)
            std::fprintf(stderr, " (%lld ms)\n", duree.elapsed());
        if (!faute.isEmpty()) {
            std::fprintf(stderr, "caryo-monkey : graine %llu, étape %ld (%s) : %s\n", options.Graine, etape,
                         qPrintable(action), qPrintable(faute));
            return 1;
        }
    }
    reponses.Arrete();
    std::snprintf(EtapeEnCours, sizeof EtapeEnCours,
                  "caryo-monkey : arrêt à la graine %llu, pendant l'enregistrement final\n", options.Graine);
    const QStringList fautes = caryo::singe::EnregistreEtRelit(fenetre, dossier.path());
    for (const QString &f : fautes)
        std::fprintf(stderr, "caryo-monkey : graine %llu, fin : %s\n", options.Graine, qPrintable(f));
    if (!fautes.isEmpty()) {
        // The files stay for a look.
        dossier.setAutoRemove(false);
        std::fprintf(stderr, "caryo-monkey : les fichiers restent dans %s\n", qPrintable(dossier.path()));
    }
    std::printf("caryo-monkey : graine %llu, %ld étapes, %d fenêtres répondues, %d pages ouvertes à la fin\n",
                options.Graine, options.Etapes, reponses.DialoguesRepondus(),
                fenetre.Etat.MonScrollSupport->NombreFeuilles());
    std::snprintf(EtapeEnCours, sizeof EtapeEnCours, "caryo-monkey : arrêt à la graine %llu, à la sortie\n",
                  options.Graine);
    return fautes.isEmpty() ? 0 : 1;
}
