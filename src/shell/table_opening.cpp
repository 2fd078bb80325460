#include "shell/table_opening.h"

#include "biology/karyotype.h"
#include "biology/naming.h"
#include "drawing/karyotype_maps.h"
#include "files/tables/band_files.h"
#include "files/tables/map_files.h"
#include "files/tables/occurrence_files.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/scroll_support.h"
#include "shell/geographic_commands.h"
#include "shell/import_progress.h"
#include "shell/main_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QStringList>

namespace caryo {

QString FiltreOuverture()
{
    return QStringLiteral("Fichier .XKyx (*.XKyx);;Tables de données (*.tsv *.txt *.csv *.gz);;Tous (*)");
}

QString TitreCartesImportees(const TFeuilleCaryotype &Feuille)
{
    QString titre = QStringLiteral("Cartes génétiques des chromosomes ");
    if (Feuille.CarteCaryotype && Feuille.CarteCaryotype->Caryotype) {
        const std::string espece = NomEspece(Feuille.CarteCaryotype->Caryotype->Espece);
        titre += QString::fromStdString(DApostrophe(espece) + espece);
    }
    return titre;
}

void SignaleLignesSansCoordonnees(TFPrinc &Fenetre, const IndividusLus &Lus)
{
    SignaleLecture(Fenetre, Lus.Remarques, Lus.SansCoordonnees);
}

void SignaleLecture(TFPrinc &Fenetre, const RemarquesLecture &Remarques, std::size_t SansCoordonnees)
{
    QStringList phrases;
    const auto ignorees = static_cast<qulonglong>(Remarques.LignesIgnorees);
    const QString raison = QString::fromStdString(Remarques.RaisonPremiereIgnoree);
    if (ignorees == 1)
        phrases << QCoreApplication::translate("OuvertureTable", "1 ligne ignorée (ligne %1 : %2)")
                       .arg(static_cast<qulonglong>(Remarques.PremiereIgnoree))
                       .arg(raison);
    else if (ignorees > 1)
        phrases << QCoreApplication::translate("OuvertureTable",
                                               "%1 lignes ignorées (première : ligne %2 : %3)")
                       .arg(ignorees)
                       .arg(static_cast<qulonglong>(Remarques.PremiereIgnoree))
                       .arg(raison);
    const auto n = static_cast<qulonglong>(SansCoordonnees);
    if (n > 0)
        phrases << (n == 1 ? QStringLiteral("1 ligne sans coordonnées a été ignorée")
                           : QStringLiteral("%1 lignes sans coordonnées ont été ignorées").arg(n));
    if (Remarques.LignesWindows1252 > 0)
        phrases << QCoreApplication::translate("OuvertureTable",
                                               "Le fichier n'est pas en UTF-8 : il a été lu comme du texte "
                                               "Windows-1252 (Latin-1)");
    if (!phrases.isEmpty())
        Fenetre.PInfos->setText(phrases.join(QStringLiteral(" — ")));
}

namespace {

// The sheets open only once the whole file was read: a cancelled or refused reading leaves none.
void OuvreBandes(TFPrinc &Fenetre, BandesLues &&Lues)
{
    TFeuilleCaryotype *feuille = Fenetre.Etat.MonScrollSupport->NvFSchemaCaryo();
    Fenetre.Etat.MaScrollFeuille = feuille;
    feuille->ChargeSchema(std::move(Lues));
}

void OuvreCartes(TFPrinc &Fenetre, CartesLues &&Lues)
{
    TFeuilleCaryotype *feuille = Fenetre.Etat.MonScrollSupport->NvFCarteCaryo();
    Fenetre.Etat.MaScrollFeuille = feuille;
    try {
        feuille->ChargeCarte(std::move(Lues));
    } catch (...) {
        feuille->Titre = TitreCartesImportees(*feuille);
        throw;
    }
    feuille->Titre = TitreCartesImportees(*feuille);
}

} // namespace

bool OuvreTable(TFPrinc &Fenetre, const QString &NomFichier)
{
    if (NomFichier.endsWith(QStringLiteral(".XKyx"), Qt::CaseInsensitive))
        return false;
    const std::string nom = QFile::encodeName(NomFichier).toStdString();
    // Opened once, recognised from its first lines, which its reading takes again: a named pipe reads once.
    const std::unique_ptr<SourceLignes> source = SourceLignes::DepuisFichier(nom);
    std::optional<DispositionTable> disposition;
    try {
        disposition = ReconnaitSource(*source);
    } catch (const ErreurPasDuTexte &) {
        return false; // no table: the reading as a document says what it is
    }
    if (!disposition)
        return false;
    const SorteTable sorte = Format(*disposition).Sorte;
    ProgressionImport progression(&Fenetre, NomFichier);
    source->Suivre(&progression);
    // Read first, with its progress; then shown.
    BandesLues bandes;
    CartesLues cartes;
    IndividusLus individus;
    try {
        switch (sorte) {
        case SorteTable::Bandes:
            bandes = LitFichierBandes(*source, disposition);
            break;
        case SorteTable::Cartes:
            cartes = LitFichierCartes(*source, disposition);
            break;
        case SorteTable::Occurrences:
            individus = LitFichierOccurrences(*source, disposition);
            break;
        }
    } catch (const LectureAnnulee &) {
        Fenetre.PInfos->setText(
            QStringLiteral("Importation annulée : « %1 » n'a pas été ouvert").arg(NomFichier));
        return true;
    }
    progression.Ferme();
    try {
        switch (sorte) {
        case SorteTable::Bandes:
            OuvreBandes(Fenetre, std::move(bandes));
            break;
        case SorteTable::Cartes:
            OuvreCartes(Fenetre, std::move(cartes));
            break;
        case SorteTable::Occurrences:
            PlaceIndividusLus(Fenetre.Etat, individus);
            break;
        }
    } catch (...) {
        // What was read before a bad line stays shown, with its sheet.
        Fenetre.MFermerP->setVisible(Fenetre.Etat.MonScrollSupport->NombreFeuilles() > 0);
        Fenetre.FeuilleChange();
        throw;
    }
    Fenetre.MFermerP->setVisible(true);
    Fenetre.FeuilleChange();
    if (sorte == SorteTable::Occurrences)
        SignaleLignesSansCoordonnees(Fenetre, individus);
    else
        SignaleLecture(Fenetre, source->Remarques());
    return true;
}

} // namespace caryo
