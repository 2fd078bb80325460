// caryo-cli import-bands and the ideogram form of render: a band table made into a species karyotype
// document, and the ideogram of a karyotype drawn headless to a picture, as its sheet shows it.
#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "biology/text_utils.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/gui_application.h"
#include "cli/render.h"
#include "drawing/classing_exercise.h"
#include "drawing/classing_worksheet.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/karyotype_picture.h"
#include "files/document/document_reader.h"
#include "files/imports/band_table.h"
#include "files/saving/document_saving.h"

#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

namespace caryo::cli {

namespace {

// Turns a band table into a saved species karyotype, and draws a karyotype's ideogram or a
// classing exercise with its key. The import settles the whole command line before it opens the
// table, then loads it, completes the species and sex data, and saves. The drawing goes through
// SchemaDemande, which reads a document or a table into a store owned by the caller; an exercise
// calls it twice, with a separate store for the key. Exceptions thrown while loading, drawing or
// saving become an error status through ErreurSur.
constexpr const char *UsageImport = QT_TRANSLATE_NOOP(
    "caryo-cli",
    "usage: caryo-cli import-bands TABLE -o OUT.XKyx [--genus G] [--species S] [--common-name N]\n"
    "                              [--sex-system XY|X0|ZW|Z0|HD|00] [--sex-letter L] [--diploid]\n"
    "                              [--format table|ncbi|ucsc|circos]\n"
    "  Importe un fichier de bandes comme caryotype d'espèce, lui donne l'espèce et le système de\n"
    "  détermination du sexe qu'une table ne peut porter, et l'écrit dans OUT.XKyx. Sans --genus, --species\n"
    "  ni --common-name, l'espèce est celle que nomme le fichier (hg38, GRCm39, rn4... dans son nom ou son\n"
    "  en-tête, identifiants Circos hs, mm, rn, ou le jeu des chromosomes humains). La disposition est\n"
    "  reconnue d'après le contenu (fichiers compressés par gzip compris) ; --format en impose une :\n"
    "    table   table de bandes de Caryo : ligne d'en-tête, dix colonnes, lignes de bras\n"
    "    ncbi    idéogramme NCBI : #chromosome arm band iscn_start iscn_stop bp_start bp_stop stain density\n"
    "    ucsc    cytoBand ou cytoBandIdeo UCSC : chrom chromStart chromEnd name gieStain\n"
    "    circos  caryotype Circos : lignes chr et band\n"
    "  Les bandes nommées par des lettres (A1, C1.1, 36.33a) sont écrites avec un code de rang et leur "
    "nom.\n");

// The text goes through Majuscules before the lookup, so "xy" finds the same entry as "XY". Text
// that is not in the table gives nullopt, which the caller can tell from any real system and
// report as a usage error.
std::optional<TTypeDetSexe> SystemeSexe(const std::string &Texte)
{
    static const std::map<std::string, TTypeDetSexe> Systemes{{"XY", tsXY}, {"X0", tsX0}, {"ZW", tsZW},
                                                              {"Z0", tsZ0}, {"HD", tsHD}, {"00", ts00}};
    const auto it = Systemes.find(Majuscules(Texte));
    if (it == Systemes.end())
        return std::nullopt;
    return it->second;
}

} // namespace

// Returns StatutUsage for a wrong command line, StatutErreur for a table that cannot be used, and
// 0 once the document is written.
int CommandeImportBands(const Arguments &Args)
{
    if (DemandeAide(Args))
        return Aide(UsageImport);
    // The options have to be declared before Lit runs, because it refuses any it does not know;
    // the second argument, true, marks those that take a value.
    LigneCommande ligne("import-bands");
    ligne.Option({"o", "output"}, true);
    for (const char *nom : {"genus", "species", "common-name", "sex-system", "sex-letter"})
        ligne.Option({nom}, true);
    ligne.Option({"diploid"});
    ligne.Option({"format"}, true);
    if (!ligne.Lit(Args))
        return ErreurUsage("import-bands: " + ligne.Message(), UsageImport);
    if (ligne.Positionnels().size() != 1)
        return ErreurUsage("import-bands: " + UnSeulFichier(), UsageImport);
    if (!ligne.A("output"))
        return ErreurUsage("import-bands: " + SortieManquante(), UsageImport);
    const std::string &entree = ligne.Positionnels().front();
    std::optional<DispositionTable> format;
    QString message;
    if (!LitFormat(ValeurFormat(ligne), SorteTable::Bandes, format, message))
        return ErreurUsage("import-bands: " + message, UsageImport);
    // XY holds when --sex-system is absent. The assignment inside the condition replaces it with
    // the lookup's answer, and an unknown name leaves the optional empty and returns here, so
    // systeme always has a value when it is dereferenced below.
    std::optional<TTypeDetSexe> systeme = tsXY;
    if (ligne.A("sex-system") && !(systeme = SystemeSexe(ligne.Valeur("sex-system"))))
        return ErreurUsage(
            "import-bands: " +
                QCoreApplication::translate(
                    "caryo-cli", "système de détermination du sexe inconnu « %1 » (XY, X0, ZW, Z0, HD ou 00)")
                    .arg(Qs(ligne.Valeur("sex-system"))),
            UsageImport);
    char lettre = '\0';
    // Exactly one char is taken: an empty value and "XY" are both refused. Without the option,
    // '\0' stands for no letter given.
    if (ligne.A("sex-letter")) {
        const std::string l = ligne.Valeur("sex-letter");
        if (l.size() != 1)
            return ErreurUsage("import-bands: " + QCoreApplication::translate(
                                                      "caryo-cli", "--sex-letter attend une seule lettre"),
                               UsageImport);
        lettre = l[0];
    }
    try {
        // donnees is declared before schema, so it is destroyed after it.
        DonneesKyx donnees;
        std::unique_ptr<TSchCaryotype> schema;
        // The load runs first, as the argument, and fills schema and donnees; what it remarked is
        // then told, even when the check below finds no band row.
        SignaleRemarques(entree, ChargeFichierBandes(entree, format, schema, donnees));
        if (!schema || !schema->Caryotype)
            return Erreur(
                QCoreApplication::translate("caryo-cli", "« %1 » ne contient aucune ligne de bandes")
                    .arg(Qs(entree)));
        TCaryotype &k = *schema->Caryotype;
        // The species the file names stays unless the options name one.
        if (ligne.A("genus") || ligne.A("species") || ligne.A("common-name")) {
            // One option is enough to replace the whole species, since Valeur gives an empty
            // string for those not given: --genus Mus alone leaves the species and common name
            // empty rather than mixing them with what the file named.
            k.Espece = TEspece{};
            k.Espece.Genre = ligne.Valeur("genus");
            k.Espece.Espece = ligne.Valeur("species");
            k.Espece.NomCommun = ligne.Valeur("common-name");
        }
        // These three are set on every import: without options the karyotype gets XY, no letter
        // and not diploid.
        k.TypeDetSexe = *systeme;
        k.ChromSexDet = lettre;
        k.EspeceDiploide = ligne.A("diploid");
        // The chromosomes carry the species too, so this loop must come after the karyotype's own
        // species is settled, whether it came from the file or from the options.
        for (TChromosome *c : k.ListeChromosomes)
            c->Espece = k.Espece;
        EnregistreCaryotype(k, ligne.Valeur("output"));
        return 0;
    } catch (const std::exception &e) {
        return ErreurSur(e, entree);
    }
}

namespace {

// The karyotype drawing the options name, read anew; null once the reason is told, Statut then holding
// the status to return.
std::unique_ptr<TSchCaryotype> SchemaDemande(const OptionsSchema &O, DonneesKyx &Donnees, int &Statut)
{
    std::unique_ptr<TSchCaryotype> schema;
    // The name alone decides how the input is read. A document uses O.Index and ignores O.Format;
    // a table does the reverse.
    if (EstDocumentKyx(O.Entree)) {
        OuvreFichierKyx(O.Entree, Donnees, nullptr);
        // The index counts from 0: in a document of two karyotypes, 0 and 1 are accepted and 2 is
        // refused before the list is accessed.
        if (O.Index >= Donnees.NombreCaryotypes()) {
            Statut = Erreur(CaryotypeAbsent(O.Entree, static_cast<std::size_t>(O.Index),
                                            static_cast<std::size_t>(Donnees.NombreCaryotypes())));
            return nullptr;
        }
        // Only a raw pointer is handed over and the store keeps ownership of the karyotype, so the
        // caller must keep Donnees alive as long as the drawing.
        schema = TSchCaryotype::CreeAvec(Donnees.LesCaryotypes[static_cast<std::size_t>(O.Index)].get());
    } else {
        ChargeFichierBandes(O.Entree, O.Format, schema, Donnees);
    }
    // Covers both branches: a table that yielded no drawing at all, and a drawing without
    // chromosomes.
    if (!schema || schema->NombreChromosomes() == 0) {
        Statut =
            Erreur(QCoreApplication::translate("caryo-cli", "« %1 » : aucun chromosome à bandes à dessiner")
                       .arg(Qs(O.Entree)));
        return nullptr;
    }
    return schema;
}

// Keeps the low 32 bits of the clock's tick count, so that exercises asked for without a seed
// differ from one run to the next.
std::uint32_t GraineHorloge()
{
    return static_cast<std::uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

} // namespace

// Puts "-correction" before the extension. A dot counts only after the last separator:
// "out/fiche.png" has its dot at 9 and its slash at 3, and gives "out/fiche-correction.png", while
// "a.b/fiche" has its dot at 1, before the slash at 3, and gives "a.b/fiche-correction".
std::string FichierCorrection(const std::string &Fichier)
{
    const std::size_t dossier = Fichier.find_last_of("/\\");
    const std::size_t point = Fichier.find_last_of('.');
    const bool extension = point != std::string::npos && (dossier == std::string::npos || point > dossier);
    return extension ? Fichier.substr(0, point) + "-correction" + Fichier.substr(point)
                     : Fichier + "-correction";
}

int RenderSchema(const OptionsSchema &O, const SortieImage &Sortie)
{
    // Held outside the try block so that it outlives the stores and drawings made inside it.
    const auto application = ApplicationGraphique();
    try {
        DonneesKyx donnees;
        int statut = 0;
        const std::unique_ptr<TSchCaryotype> schema = SchemaDemande(O, donnees, statut);
        if (!schema)
            return statut;
        const std::string titre = schema->Caryotype ? schema->Caryotype->Nom : "";
        if (!O.Exercice) {
            schema->SetClasses(O.Classer);
            return EcritRendu(ImageCaryotype(*schema, O.Image), Sortie, titre);
        }
        const ExerciceClassement exercice(*schema, O.Graine.value_or(GraineHorloge()));
        // A status other than 0 means the sheet was not written; it is returned at once and no key
        // is made.
        if (const int s = EcritRendu(FicheExercice(*schema, O.Image, exercice, titre), Sortie, titre))
            return s;
        // The key is the karyotype read and drawn again, classified: what --classify writes.
        DonneesKyx donneesCorrection;
        // The second reading has its own store, so classifying the key does not touch the
        // karyotype the exercise was made from. By now the sheet is already written, and a failure
        // here leaves it in place.
        const std::unique_ptr<TSchCaryotype> correction = SchemaDemande(O, donneesCorrection, statut);
        if (!correction)
            return statut;
        correction->SetClasses(true);
        // The key keeps the sheet's output settings and changes only the file name, so the two
        // pictures share one format.
        SortieImage sortieCorrection = Sortie;
        sortieCorrection.Fichier = FichierCorrection(Sortie.Fichier);
        return EcritRendu(ImageCaryotype(*correction, O.Image), sortieCorrection, titre);
    } catch (const std::exception &e) {
        return ErreurSur(e, O.Entree);
    }
}

} // namespace caryo::cli
