#include "round_trip.h"

#include "biology/store.h"
#include "files/document/document_reader.h"
#include "files/document/document_writer.h"
#include "files/saving/document_saving.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"

#include <QFile>

#include <exception>
#include <functional>
#include <sstream>

namespace caryo::singe {

namespace {

std::string Contenu(const QString &Nom)
{
    QFile f(Nom);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// The text written again from what was read is the saved one, but for what reading a document adds on
// purpose: a karyotype with sex chromosomes saved without its sex-deciding letter (a blank or the zero
// character) reads back with the letter its chromosomes give, the last value of its opening line.
bool MemeDocument(const std::string &Enregistre, const std::string &Relu)
{
    std::istringstream a(Enregistre), b(Relu);
    std::string la, lb;
    while (true) {
        const bool fa = !std::getline(a, la), fb = !std::getline(b, lb);
        if (fa || fb)
            return fa && fb;
        if (la == lb)
            continue;
        const std::size_t ta = la.rfind('\t'), tb = lb.rfind('\t');
        const bool lettreDeduite =
            la.starts_with("<Caryo ") && ta != std::string::npos && ta == tb &&
            la.compare(0, ta, lb, 0, tb) == 0 &&
            (la.substr(ta) == "\t  >\r" || la.substr(ta) == std::string("\t\0 >\r", 5));
        if (!lettreDeduite)
            return false;
    }
}

// Saves with Enregistre, reads the file into a new store and writes what was read with Reecrit: the text
// must be the saved one.
QString AllerRetour(const QString &Nom, const std::function<void(const std::string &)> &Enregistre,
                    const std::function<std::string(const DonneesKyx &, const DocumentKyxLu &)> &Reecrit)
{
    try {
        Enregistre(QFile::encodeName(Nom).toStdString());
        DonneesKyx relues;
        const DocumentKyxLu lu = OuvreFichierKyx(QFile::encodeName(Nom).toStdString(), relues, nullptr);
        const std::string relu = Reecrit(relues, lu);
        if (!MemeDocument(Contenu(Nom), relu)) {
            // What was read, written beside, for a look at the difference.
            QFile f(Nom + QStringLiteral(".relu"));
            if (f.open(QIODevice::WriteOnly))
                f.write(relu.data(), static_cast<qint64>(relu.size()));
            return QStringLiteral("%1 ne se relit pas à l'identique (relu : %1.relu)").arg(Nom);
        }
    } catch (const std::exception &e) {
        return QStringLiteral("%1 : %2").arg(Nom, QString::fromUtf8(e.what()));
    }
    return {};
}

} // namespace

QStringList EnregistreEtRelit(const TFPrinc &Fenetre, const QString &Dossier)
{
    QStringList fautes;
    const TScrollSupport &support = *Fenetre.Etat.MonScrollSupport;
    for (int i = 0; i < support.NombreFeuilles(); ++i) {
        const auto *page = dynamic_cast<const TFeuilleCaryotype *>(support.Feuille(i));
        if (!page || !page->Caryotype)
            continue;
        const TCaryotype &caryotype = *page->Caryotype;
        const QString faute = AllerRetour(
            QStringLiteral("%1/fin-page-%2.XKyx").arg(Dossier).arg(i + 1),
            [&](const std::string &nom) { EnregistreCaryotype(caryotype, nom); },
            [](const DonneesKyx &, const DocumentKyxLu &lu) {
                return lu.CaryotypesPrincipaux.size() == 1
                           ? TexteDocumentKyx(DocumentCaryotype(*lu.CaryotypesPrincipaux.front()))
                           : std::string();
            });
        if (!faute.isEmpty())
            fautes << faute;
    }
    const QString faute = AllerRetour(
        Dossier + QStringLiteral("/fin-individus.XKyx"),
        [&](const std::string &nom) { EnregistreIndividus(Fenetre.Etat.Donnees, nom); },
        [](const DonneesKyx &relues, const DocumentKyxLu &) {
            return TexteDocumentKyx(DocumentIndividus(relues));
        });
    if (!faute.isEmpty())
        fautes << faute;
    return fautes;
}

} // namespace caryo::singe
