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

#include <QFile>
#include <QLabel>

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
    const auto n = static_cast<qulonglong>(Lus.SansCoordonnees);
    if (n == 0)
        return;
    Fenetre.PInfos->setText(n == 1 ? QStringLiteral("1 ligne sans coordonnées a été ignorée")
                                   : QStringLiteral("%1 lignes sans coordonnées ont été ignorées").arg(n));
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
    const std::optional<DispositionTable> disposition = ReconnaitFichier(nom);
    if (!disposition)
        return false;
    const SorteTable sorte = Format(*disposition).Sorte;
    ProgressionImport progression(&Fenetre, NomFichier);
    // Read first, with its progress; then shown.
    BandesLues bandes;
    CartesLues cartes;
    IndividusLus individus;
    try {
        switch (sorte) {
        case SorteTable::Bandes:
            bandes = LitFichierBandes(nom, disposition, &progression);
            break;
        case SorteTable::Cartes:
            cartes = LitFichierCartes(nom, disposition, &progression);
            break;
        case SorteTable::Occurrences:
            individus = LitFichierOccurrences(nom, disposition, &progression);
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
    return true;
}

} // namespace caryo
