// caryo-cli import-map, import-geo and the map pictures of render: genetic-map tables made into karyotype
// documents, geographic tables into documents of individuals, and both drawn headless as their sheets
// show them.
#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/naming.h"
#include "biology/store.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/gui_application.h"
#include "drawing/geographic_legend.h"
#include "drawing/geographic_map.h"
#include "drawing/karyotype_maps.h"
#include "drawing/map_pictures.h"
#include "files/document/document_reader.h"
#include "files/document/document_writer.h"
#include "files/imports/genetic_map_import.h"
#include "files/imports/geographic_import.h"

#include <QGuiApplication>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>

namespace caryo::cli {

namespace {

constexpr std::string_view UsageImportMap =
    "usage: caryo-cli import-map TABLE -o OUT.XKyx [--genus G] [--species S] [--common-name N]\n"
    "       caryo-cli import-map TABLE --onto DOC.XKyx -o OUT.XKyx\n"
    "       (either with [--format table|rqtl-csv|rqtl-csvr|qtl2|columns])\n"
    "  Imports a genetic-map file, its layout recognised from the content (gzip-compressed files too)\n"
    "  unless --format forces one:\n"
    "    table      Caryo's map table, tab-separated; an optional first line such as\n"
    "               ;>/ColNomChrom/1/ColNomMarqueur/2/ColPos/3/ColSynonymes/4 declares the columns\n"
    "    rqtl-csv   R/qtl \"csv\" cross (names, chromosomes, positions in its first three rows)\n"
    "    rqtl-csvr  R/qtl \"csvr\" cross (one row per phenotype or marker); both \",\" or \";\" separated\n"
    "    qtl2       qtl2 gmap or pmap: marker,chr,pos\n"
    "    columns    chromosome, marker and position separated by blanks\n"
    "  Alone, writes a karyotype listing one chromosome per map, in the order the maps first appear, of\n"
    "  the species given (a table cannot carry it). With --onto, adds each map to the chromosome of the\n"
    "  same name in the first karyotype of DOC and writes that karyotype; maps whose chromosome DOC lacks\n"
    "  are listed on standard error and skipped.\n";

constexpr std::string_view UsageImportGeo =
    "usage: caryo-cli import-geo TABLE -o OUT.XKyx [--format table|gbif|dwc|csv]\n"
    "  Imports an occurrence file, its layout recognised from the content (gzip-compressed files too)\n"
    "  unless --format forces one:\n"
    "    table  Caryo's geographic table: a title line, then genus, species, subspecies, variety,\n"
    "           description, latitude, longitude, tab-separated\n"
    "    gbif   GBIF simple download\n"
    "    dwc    Darwin Core occurrence core (occurrence.txt)\n"
    "    csv    CSV or TSV naming latitude, longitude and species columns\n"
    "  Observations of one taxon at one place make one individual, counted as often; rows without\n"
    "  coordinates are left out and counted on standard error. Writes all the individuals to OUT.XKyx.\n";

constexpr std::string_view UsageRenderCartes =
    "       caryo-cli render DOC.XKyx|TABLE --maps [--reference N] [--developed] [--uniform|--bw]\n"
    "                        -o OUT.png\n"
    "  Draws the genetic maps of the first karyotype of DOC that has maps (or of a map file), as its sheet\n"
    "  shows them: N is the reference map (from 0; 0), the others coloured after their homologous loci;\n"
    "  --developed writes every locus name; --uniform colours in red, --bw draws in black only.\n"
    "       caryo-cli render DOC.XKyx|TABLE --geo [--size WxH] -o OUT.png\n"
    "  Draws the located individuals of DOC (or of an occurrence file) on the world map, one colour per\n"
    "  species, at 1200 x 700 pixels unless --size says otherwise, with the legend in a column to its\n"
    "  right (the picture grows to hold it). The world picture planisphere_7200.jpg is looked for\n"
    "  in the current directory, then in the program's data folder and the source tree's data/.\n"
    "  A map or occurrence file needs neither --maps nor --geo; --format names its layout as import-map\n"
    "  and import-geo take it.\n";

struct Options
{
    std::vector<std::string> Fichiers;
    std::map<std::string, std::string> Valeurs;
    std::set<std::string> Drapeaux;
};

// "--name value" options and "--name" flags in any order around the files; false with a message otherwise.
bool LitArguments(const Arguments &Args, std::initializer_list<std::string_view> AvecValeur,
                  std::initializer_list<std::string_view> Drapeaux, Options &O, std::string &Message)
{
    for (std::size_t i = 0; i < Args.size(); ++i) {
        const std::string nom = Args[i] == "-o" ? "--output" : Args[i];
        if (std::find(AvecValeur.begin(), AvecValeur.end(), nom) != AvecValeur.end()) {
            if (i + 1 >= Args.size())
                return Message = Args[i] + " needs a value", false;
            O.Valeurs[nom] = Args[++i];
        } else if (std::find(Drapeaux.begin(), Drapeaux.end(), nom) != Drapeaux.end()) {
            O.Drapeaux.insert(nom);
        } else if (nom.size() > 1 && nom[0] == '-') {
            return Message = "unknown option " + nom, false;
        } else {
            O.Fichiers.push_back(nom);
        }
    }
    if (O.Fichiers.size() != 1)
        return Message = "one input file expected", false;
    if (!O.Valeurs.count("--output"))
        return Message = "-o OUT is expected", false;
    return true;
}

// The layout --format names for that kind, when given; false with a message for an unknown name.
bool FormatDes(const Options &O, SorteTable Sorte, std::optional<DispositionTable> &Format,
               std::string &Message)
{
    const auto it = O.Valeurs.find("--format");
    return LitFormat(it == O.Valeurs.end() ? std::nullopt : std::optional<std::string>(it->second), Sorte,
                     Format, Message);
}

// Says how many rows of an occurrence file were left out for want of coordinates.
void SignaleSansCoordonnees(const std::string &Fichier, const IndividusLus &Lus)
{
    if (Lus.SansCoordonnees > 0)
        std::cerr << "caryo-cli: « " << Fichier << " » : " << Lus.SansCoordonnees
                  << (Lus.SansCoordonnees == 1 ? " ligne sans coordonnées ignorée\n"
                                               : " lignes sans coordonnées ignorées\n");
}

// The karyotype an import made: the one its chromosomes belong to.
TCaryotype *CaryotypeImporte(const TCarteCaryotype &Cartes)
{
    for (const auto &carte : Cartes.ListeChromosomes)
        if (carte->Chromosome && !carte->Chromosome->Caryotypes.empty())
            return carte->Chromosome->Caryotypes.front();
    return nullptr;
}

// Moves the first map of Source, with its genes, onto Cible.
void DeplaceCarte(TChromosome &Source, TChromosome &Cible)
{
    std::unique_ptr<TDonneesCarte> carte = std::move(Source.ListeDonneesCartes.front());
    Source.ListeDonneesCartes.erase(Source.ListeDonneesCartes.begin());
    carte->Chromosome = &Cible;
    for (auto &locus : carte->ListeEmplacements)
        locus->Chromosome = &Cible;
    Cible.ListeDonneesCartes.push_back(std::move(carte));
    for (auto &gene : Source.ListeGenes)
        Cible.ListeGenes.push_back(std::move(gene));
    Source.ListeGenes.clear();
}

bool SauveImage(const QImage &Image, const std::string &Sortie)
{
    return Image.convertToFormat(QImage::Format_RGB32).save(QString::fromStdString(Sortie));
}

int RenderCartes(const Options &O)
{
    std::int32_t reference = 0;
    if (const auto it = O.Valeurs.find("--reference"); it != O.Valeurs.end()) {
        const std::string &t = it->second;
        const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), reference);
        if (t.empty() || erreur != std::errc() || fin != t.data() + t.size() || reference < 0)
            return ErreurUsage("render: --reference takes a map number from 0", UsageRenderCartes);
    }
    if (O.Drapeaux.count("--uniform") && O.Drapeaux.count("--bw"))
        return ErreurUsage("render: --uniform and --bw exclude each other", UsageRenderCartes);
    std::optional<DispositionTable> format;
    std::string message;
    if (!FormatDes(O, SorteTable::Cartes, format, message))
        return ErreurUsage("render: " + message, UsageRenderCartes);
    const auto application = ApplicationGraphique();
    DonneesKyx donnees;
    TCaryotype *caryotype = nullptr;
    std::unique_ptr<TCarteCaryotype> importees;
    if (!EstDocumentKyx(O.Fichiers[0])) {
        if (ChargeFichierCartes(O.Fichiers[0], format, importees, donnees))
            caryotype = CaryotypeImporte(*importees);
    } else {
        const DocumentKyxLu lu = OuvreFichierKyx(O.Fichiers[0], donnees, nullptr);
        for (TCaryotype *k : lu.CaryotypesPrincipaux)
            if (std::any_of(k->ListeChromosomes.begin(), k->ListeChromosomes.end(),
                            [](const TChromosome *c) { return c && c->NombreCartes() > 0; })) {
                caryotype = k;
                break;
            }
    }
    if (!caryotype)
        return Erreur("« " + O.Fichiers[0] + " » : no karyotype with a genetic map");
    TCarteCaryotype cartes;
    cartes.AjusteSur(caryotype);
    if (reference >= cartes.NombreChromosomes())
        return Erreur("« " + O.Fichiers[0] + " » : no map " + std::to_string(reference) +
                      " (the karyotype has " + std::to_string(cartes.NombreChromosomes()) + ")");
    cartes.NumRef = reference;
    cartes.TailleReduite = O.Drapeaux.count("--developed") == 0;
    cartes.ArcEnCiel = O.Drapeaux.count("--uniform") == 0;
    if (O.Drapeaux.count("--bw")) {
        // Black and white: no comparison, and each map's own colours all black.
        cartes.EnCouleur = false;
        cartes.NumRef = -1;
        for (auto &carte : cartes.ListeChromosomes) {
            carte->ArcEnCiel = false;
            carte->CouleurRef = 0xFF000000;
        }
    }
    if (!SauveImage(ImageCartesCaryotype(cartes), O.Valeurs.at("--output")))
        return Erreur("cannot write « " + O.Valeurs.at("--output") + " »");
    return 0;
}

int RenderGeo(const Options &O)
{
    int largeur = 1200, hauteur = 700;
    if (const auto it = O.Valeurs.find("--size"); it != O.Valeurs.end()) {
        const std::string &t = it->second;
        const std::size_t x = t.find_first_of("xX");
        const auto lit = [](std::string_view s, int &v) {
            const auto [fin, erreur] = std::from_chars(s.data(), s.data() + s.size(), v);
            return !s.empty() && erreur == std::errc() && fin == s.data() + s.size() && v >= 50 && v <= 20000;
        };
        if (x == std::string::npos || !lit(std::string_view(t).substr(0, x), largeur) ||
            !lit(std::string_view(t).substr(x + 1), hauteur))
            return ErreurUsage("render: --size takes WxH, each from 50 to 20000", UsageRenderCartes);
    }
    std::optional<DispositionTable> format;
    std::string message;
    if (!FormatDes(O, SorteTable::Occurrences, format, message))
        return ErreurUsage("render: " + message, UsageRenderCartes);
    const auto application = ApplicationGraphique();
    DonneesKyx donnees;
    if (EstDocumentKyx(O.Fichiers[0]))
        OuvreFichierKyx(O.Fichiers[0], donnees, nullptr);
    else
        SignaleSansCoordonnees(O.Fichiers[0],
                               ImporteFichierOccurrences(O.Fichiers[0], format, donnees, nullptr));
    // As the geographic sheet does on opening a document: the located individuals, their species in the
    // order met, every species shown, the frame fitted to them.
    TCarteGeo carte;
    TLegendeGeo legende;
    carte.Legende = &legende;
    carte.LgSigne = 2;
    carte.MargeLong = carte.MargeLat = 4;
    legende.LgSigne = 2;
    legende.FonteMini.Taille = 8;
    for (const auto &individu : donnees.LesIndividus)
        if (individu && individu->LocalisationGeo.EstLocalise()) {
            carte.AjouteIndividu(individu.get());
            if (carte.NumEspece(individu->Espece) < 0)
                carte.AjouteEspece(individu->Espece);
        }
    if (carte.MesIndividus.empty())
        std::cerr << "caryo-cli: « " << O.Fichiers[0]
                  << " » has no located individual: the whole world is drawn\n";
    carte.EtablitCouleurs();
    for (TEspece &espece : carte.MesEspeces)
        espece.Afficher = true;
    carte.AjusteEspeces();
    carte.Recadrer();
    if (!SauveImage(ImageCarteGeo(carte, &legende, largeur, hauteur), O.Valeurs.at("--output")))
        return Erreur("cannot write « " + O.Valeurs.at("--output") + " »");
    return 0;
}

} // namespace

int CommandeImportMap(const Arguments &Args)
{
    if (DemandeAide(Args))
        return Aide(UsageImportMap);
    Options o;
    std::string message;
    std::optional<DispositionTable> format;
    if (!LitArguments(Args, {"--output", "--onto", "--genus", "--species", "--common-name", "--format"}, {},
                      o, message) ||
        !FormatDes(o, SorteTable::Cartes, format, message))
        return ErreurUsage("import-map: " + message, UsageImportMap);
    const auto application = ApplicationGraphique();
    try {
        DonneesKyx donnees;
        std::unique_ptr<TCarteCaryotype> cartes;
        if (!ChargeFichierCartes(o.Fichiers[0], format, cartes, donnees) || cartes->NombreChromosomes() == 0)
            return Erreur("« " + o.Fichiers[0] + " » : no genetic map in the table");
        const auto onto = o.Valeurs.find("--onto");
        if (onto == o.Valeurs.end()) {
            TCaryotype *caryotype = CaryotypeImporte(*cartes);
            const auto valeur = [&](const char *Nom) {
                const auto it = o.Valeurs.find(Nom);
                return it == o.Valeurs.end() ? std::string() : it->second;
            };
            caryotype->Espece.Genre = valeur("--genus");
            caryotype->Espece.Espece = valeur("--species");
            caryotype->Espece.NomCommun = valeur("--common-name");
            for (TChromosome *chromosome : caryotype->ListeChromosomes)
                chromosome->Espece = caryotype->Espece;
            caryotype->Nom = "Cartes génétiques des chromosomes";
            EnregistreCaryotype(*caryotype, o.Valeurs.at("--output"));
            return 0;
        }
        const DocumentKyxLu lu = OuvreFichierKyx(onto->second, donnees, nullptr);
        if (lu.CaryotypesPrincipaux.empty())
            return Erreur("« " + onto->second + " » : no karyotype");
        TCaryotype &cible = *lu.CaryotypesPrincipaux.front();
        for (const auto &carte : cartes->ListeChromosomes) {
            const auto it = std::find_if(cible.ListeChromosomes.begin(), cible.ListeChromosomes.end(),
                                         [&](const TChromosome *c) { return c && c->Nom == carte->Nom; });
            if (it == cible.ListeChromosomes.end()) {
                std::cerr << "caryo-cli: map « " << carte->Nom
                          << " » skipped: no chromosome of that name in « " << onto->second << " »\n";
                continue;
            }
            DeplaceCarte(*carte->Chromosome, **it);
        }
        cartes.reset(); // its drawings leave the moved maps before they are written
        EnregistreCaryotype(cible, o.Valeurs.at("--output"));
        return 0;
    } catch (const std::exception &e) {
        return Erreur(e.what());
    }
}

int CommandeImportGeo(const Arguments &Args)
{
    if (DemandeAide(Args))
        return Aide(UsageImportGeo);
    Options o;
    std::string message;
    std::optional<DispositionTable> format;
    if (!LitArguments(Args, {"--output", "--format"}, {}, o, message) ||
        !FormatDes(o, SorteTable::Occurrences, format, message))
        return ErreurUsage("import-geo: " + message, UsageImportGeo);
    try {
        DonneesKyx donnees;
        SignaleSansCoordonnees(o.Fichiers[0],
                               ImporteFichierOccurrences(o.Fichiers[0], format, donnees, nullptr));
        EnregistreIndividus(donnees, o.Valeurs.at("--output"));
        return 0;
    } catch (const std::exception &e) {
        return Erreur(e.what());
    }
}

namespace {

// The one file among the arguments, past the values of the options that take one; empty when there is none.
std::string FichierDesArguments(const Arguments &Args)
{
    static const std::set<std::string> avecValeur{"-o",           "--output", "--karyotype",
                                                  "--chromatids", "--width",  "--length",
                                                  "--reference",  "--size",   "--format"};
    for (std::size_t i = 0; i < Args.size(); ++i) {
        if (avecValeur.count(Args[i]))
            ++i;
        else if (Args[i].empty() || Args[i][0] != '-')
            return Args[i];
    }
    return {};
}

} // namespace

int CommandeRenderCartesOuSchemas(const Arguments &Args)
{
    bool cartes = std::find(Args.begin(), Args.end(), "--maps") != Args.end();
    bool geo = std::find(Args.begin(), Args.end(), "--geo") != Args.end();
    if (DemandeAide(Args)) {
        const int r = CommandeRender(Args);
        std::cout << UsageRenderCartes;
        return r;
    }
    // A map or occurrence file is drawn as its kind is: the kind of the layout --format names, else the
    // kind its content shows.
    if (const std::string fichier = FichierDesArguments(Args);
        !cartes && !geo && !fichier.empty() && !EstDocumentKyx(fichier)) {
        std::optional<SorteTable> sorte;
        const auto format = std::find(Args.begin(), Args.end(), "--format");
        int sortes = 0; // "table" names a layout of every kind and decides none
        if (format != Args.end() && format + 1 != Args.end())
            for (const SorteTable s : {SorteTable::Bandes, SorteTable::Cartes, SorteTable::Occurrences})
                if (DispositionNommee(s, *(format + 1)) && ++sortes)
                    sorte = s;
        if (sortes != 1)
            sorte.reset();
        try {
            if (!sorte)
                if (const std::optional<DispositionTable> d = ReconnaitFichier(fichier))
                    sorte = Format(*d).Sorte;
        } catch (const std::exception &) {
            // a file that cannot be read: the band reading below says so
        }
        cartes = sorte == SorteTable::Cartes;
        geo = sorte == SorteTable::Occurrences;
    }
    if (!cartes && !geo)
        return CommandeRender(Args);
    if (cartes && geo)
        return ErreurUsage("render: --maps and --geo exclude each other", UsageRenderCartes);
    Options o;
    std::string message;
    const bool lu = cartes ? LitArguments(Args, {"--output", "--reference", "--format"},
                                          {"--maps", "--developed", "--uniform", "--bw"}, o, message)
                           : LitArguments(Args, {"--output", "--size", "--format"}, {"--geo"}, o, message);
    if (!lu)
        return ErreurUsage("render: " + message, UsageRenderCartes);
    try {
        return cartes ? RenderCartes(o) : RenderGeo(o);
    } catch (const std::exception &e) {
        return Erreur(e.what());
    }
}

} // namespace caryo::cli
