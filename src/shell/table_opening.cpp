/*
 * Recognises a table by its content, reads it whole, then shows it on a sheet or the map.
 * OuvreTable drives the work: one line source serves both recognition and reading, the result goes
 * into one of three local holders according to the table's kind, and only then is a sheet created
 * or the individuals placed. The sheet becomes the current one before it is filled, so a failure
 * while filling leaves it for the window to show. The remaining functions build titles and the
 * French sentences of the status line from what the reading noted.
 */
#include "shell/table_opening.h"

#include "biology/french_numbers.h"
#include "biology/karyotype.h"
#include "biology/naming.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/karyotype_maps.h"
#include "files/document/sheet_opening.h"
#include "files/imports/band_table.h"
#include "files/tables/band_files.h"
#include "files/tables/map_files.h"
#include "files/tables/occurrence_files.h"
#include "files/tables/species_guess.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/scroll_support.h"
#include "shell/geographic_commands.h"
#include "shell/import_progress.h"
#include "shell/main_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QStringList>

namespace caryo {

QString TitreCartesImportees(const TFeuilleCaryotype &Feuille)
{
    // Without maps or a karyotype the title stops at these words.
    QString titre = QStringLiteral("Cartes génétiques des chromosomes ");
    if (Feuille.CarteCaryotype && Feuille.CarteCaryotype->Caryotype) {
        const std::string espece = NomEspece(Feuille.CarteCaryotype->Caryotype->Espece);
        titre += QString::fromStdString(DApostrophe(espece) + espece);
    }
    return titre;
}

QString TitreBandesImportees(const TFeuilleCaryotype &Feuille)
{
    // Titled as the sheet of a document's species karyotype is, by its species when the file named one.
    if (!Feuille.SchemaCaryotype || !Feuille.SchemaCaryotype->Caryotype)
        return QStringLiteral("Chromosomes");
    return QString::fromStdString(FeuilleDuCaryotype(*Feuille.SchemaCaryotype->Caryotype).Titre).trimmed();
}

void SignaleImportGeo(TFPrinc &Fenetre, const IndividusLus &Lus, int Nouveaux)
{
    const auto nombre = [](std::size_t n) { return QString::fromStdString(NombreFrancais(Real(n), 0)); };
    // A negative count is brought to 0 before the cast, since -1 turned into an unsigned size
    // would be reported as an enormous number.
    const auto n = static_cast<std::size_t>(std::max(Nouveaux, 0));
    // 0 and 1 take the singular in French.
    QString message = n <= 1 ? QCoreApplication::translate("ImportGeo", "%1 individu ajouté à la carte")
                             : QCoreApplication::translate("ImportGeo", "%1 individus ajoutés à la carte");
    message = message.arg(nombre(n));
    if (const std::size_t sans = Lus.SansCoordonnees; sans > 0) {
        const QString ignorees =
            (sans == 1
                 ? QCoreApplication::translate("ImportGeo", "1 ligne sans coordonnées a été ignorée")
                 : QCoreApplication::translate("ImportGeo", "%1 lignes sans coordonnées ont été ignorées")
                       .arg(nombre(sans)));
        // Both texts go into a single arg call, which replaces the markers in one pass: a "%2"
        // inside the message so far is not taken for a marker. With 3 added and 1 row left out,
        // this gives "3 individus ajoutés à la carte ; 1 ligne sans coordonnées a été ignorée".
        message = QCoreApplication::translate("ImportGeo", "%1 ; %2").arg(message, ignorees);
    }
    for (const QString &remarque : RemarquesDeLecture(Lus.Remarques))
        message = QCoreApplication::translate("ImportGeo", "%1 ; %2").arg(message, remarque);
    Fenetre.PInfos->setText(message);
}

// Returns no sentence, one or two: the left-out lines come first, then the encoding. Callers join
// them with " ; ".
QStringList RemarquesDeLecture(const RemarquesLecture &Remarques)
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
    if (Remarques.LignesWindows1252 > 0)
        phrases << QCoreApplication::translate(
            "OuvertureTable", "fichier lu en Windows-1252 (Latin-1) : il n'est pas en UTF-8");
    return phrases;
}

void SignaleLecture(TFPrinc &Fenetre, const RemarquesLecture &Remarques)
{
    const QStringList phrases = RemarquesDeLecture(Remarques);
    // With nothing to say, the text already on the status line is left in place.
    if (!phrases.isEmpty())
        Fenetre.PInfos->setText(phrases.join(QStringLiteral(" ; ")));
}

namespace {

// The sheets open only once the whole file was read: a cancelled or refused reading leaves none.
// The species of a file that does not say it, as the user names it; none when the user does not.
std::optional<TEspece> DemandeEspece(TFPrinc &Fenetre, const QString &NomFichier)
{
    // Man is offered first, not chosen: a file of man's chromosomes names itself, so a file that asks is most
    // likely of another species, which a hasty Enter must not make human.
    QStringList proposees{QString()};
    for (const TEspece &e : EspecesProposees())
        proposees << QString::fromStdString(EcritNomEspece(e));
    bool ok = false;
    // Entry 0, the blank one, is preselected, and the list is editable, so a species that is not
    // proposed can be typed.
    const QString nom = QInputDialog::getItem(
        &Fenetre, QCoreApplication::translate("ImportBandes", "Espèce du fichier"),
        QCoreApplication::translate("ImportBandes", "« %1 » ne dit pas son espèce.\nEspèce :")
            .arg(QFileInfo(NomFichier).fileName()),
        proposees, 0, true, &ok);
    // Cancelling gives no species at all, which the caller tells apart from a name that was
    // entered.
    if (!ok)
        return std::nullopt;
    return LitNomEspece(nom.toStdString());
}

// Takes over the bands read and opens their sheet. The species must be settled first, because Lues
// is moved into the sheet and the title is then built from the sheet's own karyotype.
void OuvreBandes(TFPrinc &Fenetre, const QString &NomFichier, BandesLues &&Lues)
{
    // The user is asked only when the species is not recognised and there are chromosomes to
    // attach it to. Cancelling the question does not cancel the opening: the sheet still opens.
    if (!ReconnaitEspece(QFile::encodeName(NomFichier).toStdString(), Lues) && !Lues.Chromosomes.empty())
        if (const std::optional<TEspece> espece = DemandeEspece(Fenetre, NomFichier))
            DonneEspece(Lues, *espece);
    TFeuilleCaryotype *feuille = Fenetre.Etat.MonScrollSupport->NvFSchemaCaryo();
    Fenetre.Etat.MaScrollFeuille = feuille;
    feuille->ChargeSchema(std::move(Lues));
    feuille->Titre = TitreBandesImportees(*feuille);
}

void OuvreCartes(TFPrinc &Fenetre, CartesLues &&Lues)
{
    TFeuilleCaryotype *feuille = Fenetre.Etat.MonScrollSupport->NvFCarteCaryo();
    Fenetre.Etat.MaScrollFeuille = feuille;
    // The title comes from the loaded maps, so it can only be set after the loading. It is set on
    // the failing path too, because the sheet stays open with what it received before the error.
    try {
        feuille->ChargeCarte(std::move(Lues));
    } catch (...) {
        feuille->Titre = TitreCartesImportees(*feuille);
        throw;
    }
    feuille->Titre = TitreCartesImportees(*feuille);
}

} // namespace

// True means the file has been dealt with, a cancelled reading included; false sends the caller on
// to read it as a document. Errors other than a cancellation or a source that is not text leave as
// exceptions.
bool OuvreTable(TFPrinc &Fenetre, const QString &NomFichier)
{
    if (NomFichier.endsWith(QStringLiteral(".XKyx"), Qt::CaseInsensitive))
        return false;
    const std::string nom = QFile::encodeName(NomFichier).toStdString();
    // Opened once, recognised from its first lines, which its reading takes again: a named pipe reads once.
    const std::unique_ptr<SourceLignes> source = SourceLignes::DepuisFichier(nom);
    // Stays empty when no known layout matches. Once found, it is passed to the reader, so the
    // file is read under the layout that was recognised.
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
    // Attached only after recognition, so progress and cancelling concern the full reading.
    source->Suivre(&progression);
    // Read first, with its progress; then shown.
    BandesLues bandes;
    CartesLues cartes;
    IndividusLus individus;
    int nouveaux = 0;
    try {
        // No sheet exists yet at this stage: a cancellation or a reading error here leaves the
        // window's sheets untouched.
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
        // True although nothing opened, otherwise the caller would try the cancelled file as a
        // document.
        return true;
    }
    // Closed before the showing starts, since OuvreBandes may put its species question to the
    // user.
    progression.Ferme();
    try {
        switch (sorte) {
        case SorteTable::Bandes:
            OuvreBandes(Fenetre, NomFichier, std::move(bandes));
            break;
        case SorteTable::Cartes:
            OuvreCartes(Fenetre, std::move(cartes));
            break;
        case SorteTable::Occurrences:
            // Passed without a move, unlike the bands and maps: the message below still needs the
            // individuals' remarks and the count of rows without coordinates.
            nouveaux = PlaceIndividusLus(Fenetre.Etat, individus);
            break;
        }
    } catch (...) {
        // What was read before a bad line stays shown, with its sheet.
        Fenetre.MFermerP->setVisible(Fenetre.Etat.MonScrollSupport->NombreFeuilles() > 0);
        // The window is brought up to date with the sheets as they now stand before the error goes
        // on to the caller.
        Fenetre.FeuilleChange();
        throw;
    }
    Fenetre.MFermerP->setVisible(true);
    Fenetre.FeuilleChange();
    // An occurrence file gets a single message, in which SignaleImportGeo includes the reading
    // remarks. A separate call to SignaleLecture would overwrite the count of individuals.
    if (sorte == SorteTable::Occurrences)
        SignaleImportGeo(Fenetre, individus, nouveaux);
    else
        SignaleLecture(Fenetre, source->Remarques());
    return true;
}

} // namespace caryo
