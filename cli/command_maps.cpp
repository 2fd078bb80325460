// caryo-cli import-map, import-geo and the map forms of render: genetic-map tables made into karyotype
// documents, geographic tables into documents of individuals, and both drawn headless as their sheets
// show them.
#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/naming.h"
#include "biology/store.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/gui_application.h"
#include "cli/render.h"
#include "drawing/geographic_legend.h"
#include "drawing/geographic_map.h"
#include "drawing/karyotype_maps.h"
#include "drawing/map_pictures.h"
#include "files/document/document_reader.h"
#include "files/imports/genetic_map_import.h"
#include "files/imports/geographic_import.h"
#include "files/saving/document_saving.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>

namespace caryo::cli {

namespace {

// The text is kept by hand beside the options declared in CommandeImportMap, so an option added
// there has to be described here as well.
constexpr const char *UsageImportMap = QT_TRANSLATE_NOOP(
    "caryo-cli",
    "usage: caryo-cli import-map TABLE -o OUT.XKyx [--genus G] [--species S] [--common-name N]\n"
    "       caryo-cli import-map TABLE --onto DOC.XKyx -o OUT.XKyx\n"
    "       (l'une ou l'autre avec [--format table|rqtl-csv|rqtl-csvr|qtl2|columns])\n"
    "  Importe un fichier de carte génétique, sa disposition reconnue d'après le contenu (fichiers\n"
    "  compressés par gzip compris) à moins que --format n'en impose une :\n"
    "    table      table de carte de Caryo, séparée par des tabulations ; une première ligne facultative\n"
    "               comme ;>/ColNomChrom/1/ColNomMarqueur/2/ColPos/3/ColSynonymes/4 déclare les colonnes\n"
    "    rqtl-csv   croisement R/qtl « csv » (noms, chromosomes, positions dans ses trois premières lignes)\n"
    "    rqtl-csvr  croisement R/qtl « csvr » (une ligne par phénotype ou marqueur) ; séparés par « , » ou « "
    "; »\n"
    "    qtl2       gmap ou pmap qtl2 : marker,chr,pos\n"
    "    columns    chromosome, marqueur et position séparés par des blancs\n"
    "  Seul, écrit un caryotype de l'espèce donnée (une table ne peut la porter) qui liste un chromosome "
    "par\n"
    "  carte, dans l'ordre où les cartes apparaissent. Avec --onto, ajoute chaque carte au chromosome de "
    "même\n"
    "  nom du premier caryotype de DOC et écrit ce caryotype ; les cartes dont DOC n'a pas le chromosome "
    "sont\n"
    "  nommées sur la sortie d'erreur et laissées de côté.\n");

constexpr const char *UsageImportGeo = QT_TRANSLATE_NOOP(
    "caryo-cli",
    "usage: caryo-cli import-geo TABLE -o OUT.XKyx [--format table|gbif|dwc|csv]\n"
    "  Importe un fichier d'occurrences, sa disposition reconnue d'après le contenu (fichiers compressés "
    "par\n"
    "  gzip compris) à moins que --format n'en impose une :\n"
    "    table  table géographique de Caryo : une ligne de titre, puis genre, espèce, sous-espèce, variété,\n"
    "           description, latitude, longitude, séparés par des tabulations\n"
    "    gbif   téléchargement simple de GBIF\n"
    "    dwc    cœur d'occurrences Darwin Core (occurrence.txt)\n"
    "    csv    CSV ou TSV qui nomme des colonnes de latitude, de longitude et d'espèce\n"
    "  Les observations d'un taxon en un lieu font un individu, compté autant de fois ; les lignes sans\n"
    "  coordonnées sont laissées de côté et comptées sur la sortie d'erreur. Écrit tous les individus dans\n"
    "  OUT.XKyx.\n");

// Says how many rows of an occurrence file were left out for want of coordinates, and what else the reading
// met.
void SignaleSansCoordonnees(const std::string &Fichier, const IndividusLus &Lus)
{
    // Everything goes to standard error, which keeps standard output free for results.
    SignaleRemarques(Fichier, Lus.Remarques);
    // A count of 0 prints nothing, 1 takes the singular, and 12 gives "12 lignes sans coordonnées
    // ignorées".
    if (Lus.SansCoordonnees > 0)
        std::cerr << "caryo-cli: « " << Fichier << " » : " << Lus.SansCoordonnees
                  << (Lus.SansCoordonnees == 1 ? " ligne sans coordonnées ignorée\n"
                                               : " lignes sans coordonnées ignorées\n");
}

// The karyotype an import made: the one its chromosomes belong to.
TCaryotype *CaryotypeImporte(const TCarteCaryotype &Cartes)
{
    // Stops at the first map whose chromosome belongs to a karyotype and takes the first karyotype
    // of that chromosome. The pointer returned is borrowed, not owned.
    for (const auto &carte : Cartes.ListeChromosomes)
        if (carte->Chromosome && !carte->Chromosome->Caryotypes.empty())
            return carte->Chromosome->Caryotypes.front();
    // Reached when there are no maps, or none is tied to a karyotype. RenderCartes turns this null
    // into its "no genetic map" message.
    return nullptr;
}

// Moves the first map of Source, with its genes, onto Cible.
void DeplaceCarte(TChromosome &Source, TChromosome &Cible)
{
    // Source must hold at least one map, as front() on an empty list is undefined. The map is
    // moved out first, then its emptied slot is erased, so a further call on the same Source would
    // take the next map.
    std::unique_ptr<TDonneesCarte> carte = std::move(Source.ListeDonneesCartes.front());
    Source.ListeDonneesCartes.erase(Source.ListeDonneesCartes.begin());
    // The map and each of its loci point back to their chromosome. Without this they would still
    // name Source after the move, and would dangle once Source is gone.
    carte->Chromosome = &Cible;
    for (auto &locus : carte->ListeEmplacements)
        locus->Chromosome = &Cible;
    Cible.ListeDonneesCartes.push_back(std::move(carte));
    // All the genes of Source go along, not just those of the map moved. The list then holds
    // moved-from entries, hence the clear below.
    for (auto &gene : Source.ListeGenes)
        Cible.ListeGenes.push_back(std::move(gene));
    Source.ListeGenes.clear();
}

} // namespace

// Takes either a table or a document. Both branches do no more than find a karyotype; the checks
// and the drawing that follow are shared.
int RenderCartes(const OptionsCartes &O, const SortieImage &Sortie)
{
    // Declared first so that it outlives everything drawn here: Qt needs its GUI application in
    // place before fonts and text can be used.
    const auto application = ApplicationGraphique();
    DonneesKyx donnees;
    TCaryotype *caryotype = nullptr;
    // Declared outside the branch because caryotype is reached through these maps and is still
    // used when the image is written.
    std::unique_ptr<TCarteCaryotype> importees;
    if (!EstDocumentKyx(O.Document)) {
        // When nothing could be loaded, caryotype stays null and the message below covers that
        // case too.
        if (ChargeFichierCartes(O.Document, O.Format, importees, donnees))
            caryotype = CaryotypeImporte(*importees);
    } else {
        const DocumentKyxLu lu = OuvreFichierKyx(O.Document, donnees, nullptr);
        // Takes the first main karyotype with a map on at least one chromosome. If the first has
        // none and the second has two, the second is drawn. Null chromosome slots are passed over.
        for (TCaryotype *k : lu.CaryotypesPrincipaux)
            if (std::any_of(k->ListeChromosomes.begin(), k->ListeChromosomes.end(),
                            [](const TChromosome *c) { return c && c->NombreCartes() > 0; })) {
                caryotype = k;
                break;
            }
    }
    if (!caryotype)
        return Erreur(
            QCoreApplication::translate("caryo-cli", "« %1 » : aucun caryotype n'a de carte génétique")
                .arg(Qs(O.Document)));
    // A separate set of maps is fitted to the karyotype for drawing, whichever branch found it.
    // AjusteSur comes before the count is tested and before single maps are changed.
    TCarteCaryotype cartes;
    cartes.AjusteSur(caryotype);
    // Reference counts from 0: with 3 maps, 0 to 2 are accepted and 3 is refused. The test also
    // applies in black and white, although the reference is then dropped.
    if (O.Reference >= cartes.NombreChromosomes())
        return Erreur(
            QCoreApplication::translate("caryo-cli", "« %1 » : pas de carte %2 (le caryotype en a %3)")
                .arg(Qs(O.Document))
                .arg(O.Reference)
                .arg(cartes.NombreChromosomes()));
    // The options name the departures from the usual drawing, hence the negations: with neither
    // given, the maps are reduced and in rainbow colours.
    cartes.NumRef = O.Reference;
    cartes.TailleReduite = !O.Developpees;
    cartes.ArcEnCiel = !O.Uniformes;
    if (O.NoirEtBlanc) {
        // Black and white: no comparison, and each map's own colours all black.
        cartes.EnCouleur = false;
        // Overrides the reference set just above, so this block must stay after that assignment.
        cartes.NumRef = -1;
        // The colour settings exist on the set and on each map, so the maps have to be changed one
        // by one as well.
        for (auto &carte : cartes.ListeChromosomes) {
            carte->ArcEnCiel = false;
            carte->CouleurRef = 0xFF000000;
        }
    }
    return EcritRendu(ImageCartesCaryotype(cartes), Sortie, caryotype->Nom);
}

// A document and an occurrence table both end up as individuals in donnees, and from there the
// path is the same.
int RenderGeo(const OptionsGeo &O, const SortieImage &Sortie)
{
    const auto application = ApplicationGraphique();
    DonneesKyx donnees;
    // The value returned by the reader is dropped, since the individuals are taken from donnees
    // and no karyotype is needed.
    if (EstDocumentKyx(O.Document))
        OuvreFichierKyx(O.Document, donnees, nullptr);
    else
        SignaleSansCoordonnees(O.Document, ImporteFichierOccurrences(O.Document, O.Format, donnees, nullptr));
    // As the geographic sheet does on opening a document: the located individuals, their species in the
    // order met, every species shown, the frame fitted to them.
    TCarteGeo carte;
    TLegendeGeo legende;
    // The map holds a plain pointer to the legend, so legende has to stay alive until the image
    // has been made.
    carte.Legende = &legende;
    // The same value is given to the legend below; change both together so that the signs agree.
    carte.LgSigne = 2;
    carte.MargeLong = carte.MargeLat = 4;
    legende.LgSigne = 2;
    legende.FonteMini.Taille = 8;
    // NumEspece below 0 means the species is not listed yet, so it is added once however many
    // individuals share it: individuals of species A, B, A give the list A, B. Null and unlocated
    // individuals are left out, and so is a species that has no located individual.
    for (const auto &individu : donnees.LesIndividus)
        if (individu && individu->LocalisationGeo.EstLocalise()) {
            carte.AjouteIndividu(individu.get());
            if (carte.NumEspece(individu->Espece) < 0)
                carte.AjouteEspece(individu->Espece);
        }
    // This is a warning and not a failure: the function goes on and the picture is still written.
    if (carte.MesIndividus.empty())
        std::cerr << "caryo-cli: "
                  << QCoreApplication::translate(
                         "caryo-cli", "« %1 » n'a aucun individu localisé : le monde entier est dessiné")
                         .arg(Qs(O.Document))
                         .toStdString()
                  << "\n";
    // From here on the steps work on the complete lists, so they must stay after the loop that
    // fills them.
    carte.EtablitCouleurs();
    // Taken by reference so that the flag is set on the species held by the map and not on a copy.
    for (TEspece &espece : carte.MesEspeces)
        espece.Afficher = true;
    carte.AjusteEspeces();
    carte.Recadrer();
    return EcritRendu(ImageCarteGeo(carte, &legende, O.Largeur, O.Hauteur), Sortie, "Carte du monde");
}

// Loads the table once, then takes one of two routes: without --onto the imported karyotype itself
// is named and saved, with --onto its maps are moved into a karyotype read from another document
// and that one is saved.
int CommandeImportMap(const Arguments &Args)
{
    if (DemandeAide(Args))
        return Aide(UsageImportMap);
    LigneCommande ligne("import-map");
    // The second argument marks an option that takes a value, and the two names in the braces
    // stand for the same option, so A("output") also answers for -o.
    ligne.Option({"o", "output"}, true);
    for (const char *nom : {"onto", "genus", "species", "common-name", "format"})
        ligne.Option({nom}, true);
    if (!ligne.Lit(Args))
        return ErreurUsage("import-map: " + ligne.Message(), UsageImportMap);
    if (ligne.Positionnels().size() != 1)
        return ErreurUsage("import-map: " + UnSeulFichier(), UsageImportMap);
    if (!ligne.A("output"))
        return ErreurUsage("import-map: " + SortieManquante(), UsageImportMap);
    const std::string &table = ligne.Positionnels().front();
    const std::string sortie = ligne.Valeur("output");
    // Optional because --format may be absent; the layout is then recognised from the content, as
    // the usage text says.
    std::optional<DispositionTable> format;
    QString message;
    // message is meant for the failure case. SorteTable::Cartes asks for the map layouts, where
    // import-geo passes Occurrences.
    if (!LitFormat(ValeurFormat(ligne), SorteTable::Cartes, format, message))
        return ErreurUsage("import-map: " + message, UsageImportMap);
    // Created once the command line has been accepted, so a usage error or a request for help
    // returns without starting the GUI application.
    const auto application = ApplicationGraphique();
    try {
        DonneesKyx donnees;
        std::unique_ptr<TCarteCaryotype> cartes;
        RemarquesLecture remarques;
        // A file with nothing to read is refused here. One that was read but gave no map gets its
        // own message in the next test.
        if (!ChargeFichierCartes(table, format, cartes, donnees, &remarques))
            return Erreur(QCoreApplication::translate("caryo-cli", "« %1 » est vide : aucune ligne à lire")
                              .arg(Qs(table)));
        // The import route below also relies on this, because CaryotypeImporte can reach the
        // karyotype through a map and in no other way.
        if (cartes->NombreChromosomes() == 0)
            return Erreur(QCoreApplication::translate("caryo-cli",
                                                      "« %1 » ne contient aucune carte génétique : "
                                                      "aucune ligne de marqueur")
                              .arg(Qs(table)));
        SignaleRemarques(table, remarques);
        if (!ligne.A("onto")) {
            TCaryotype *caryotype = CaryotypeImporte(*cartes);
            // A table cannot carry a species, so it comes from the options.
            caryotype->Espece.Genre = ligne.Valeur("genus");
            caryotype->Espece.Espece = ligne.Valeur("species");
            caryotype->Espece.NomCommun = ligne.Valeur("common-name");
            // Each chromosome has its own Espece, so setting the one on the karyotype would not be
            // enough.
            for (TChromosome *chromosome : caryotype->ListeChromosomes)
                chromosome->Espece = caryotype->Espece;
            caryotype->Nom = "Cartes génétiques des chromosomes";
            EnregistreCaryotype(*caryotype, sortie);
            return 0;
        }
        const std::string onto = ligne.Valeur("onto");
        // donnees was also handed to the import above, so the target is picked from lu, which
        // lists the main karyotypes of the document just opened.
        const DocumentKyxLu lu = OuvreFichierKyx(onto, donnees, nullptr);
        if (lu.CaryotypesPrincipaux.empty())
            return Erreur(
                QCoreApplication::translate("caryo-cli", "« %1 » ne contient aucun caryotype").arg(Qs(onto)));
        // The first main karyotype receives the maps and is the one saved; other karyotypes of the
        // document do not reach the output.
        TCaryotype &cible = *lu.CaryotypesPrincipaux.front();
        // Names must be equal character for character: a map called "1" does not go to a
        // chromosome called "chr1". Two maps with the same name would both go to the first
        // chromosome that bears it.
        for (const auto &carte : cartes->ListeChromosomes) {
            const auto it = std::find_if(cible.ListeChromosomes.begin(), cible.ListeChromosomes.end(),
                                         [&](const TChromosome *c) { return c && c->Nom == carte->Nom; });
            if (it == cible.ListeChromosomes.end()) {
                std::cerr << "caryo-cli: "
                          << QCoreApplication::translate(
                                 "caryo-cli", "carte « %1 » ignorée : « %2 » n'a pas de chromosome de ce "
                                              "nom")
                                 .arg(Qs(carte->Nom), Qs(onto))
                                 .toStdString()
                          << "\n";
                // A map left aside does not change the status: the target is saved and 0 returned
                // even if no map found its chromosome.
                continue;
            }
            DeplaceCarte(*carte->Chromosome, **it);
        }
        cartes.reset(); // its drawings leave the moved maps before they are written
        EnregistreCaryotype(cible, sortie);
        return 0;
    } catch (const std::exception &e) {
        return ErreurSur(e, table);
    }
}

// Follows the same order of checks as CommandeImportMap, but makes no GUI application, since
// nothing here is drawn.
int CommandeImportGeo(const Arguments &Args)
{
    if (DemandeAide(Args))
        return Aide(UsageImportGeo);
    LigneCommande ligne("import-geo");
    ligne.Option({"o", "output"}, true);
    ligne.Option({"format"}, true);
    if (!ligne.Lit(Args))
        return ErreurUsage("import-geo: " + ligne.Message(), UsageImportGeo);
    if (ligne.Positionnels().size() != 1)
        return ErreurUsage("import-geo: " + UnSeulFichier(), UsageImportGeo);
    if (!ligne.A("output"))
        return ErreurUsage("import-geo: " + SortieManquante(), UsageImportGeo);
    const std::string &table = ligne.Positionnels().front();
    std::optional<DispositionTable> format;
    QString message;
    if (!LitFormat(ValeurFormat(ligne), SorteTable::Occurrences, format, message))
        return ErreurUsage("import-geo: " + message, UsageImportGeo);
    try {
        DonneesKyx donnees;
        // The import runs first, as an argument of the report, so its remarks and the count of
        // rows left out appear before the saving starts.
        SignaleSansCoordonnees(table, ImporteFichierOccurrences(table, format, donnees, nullptr));
        // Located or not, the individuals in donnees are handed over together; no filter like the
        // one in RenderGeo is applied here.
        EnregistreIndividus(donnees, ligne.Valeur("output"));
        return 0;
    } catch (const std::exception &e) {
        return ErreurSur(e, table);
    }
}

} // namespace caryo::cli
