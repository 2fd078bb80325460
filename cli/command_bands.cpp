// caryo-cli import-bands and render: a band table made into a species karyotype document, and the
// ideogram of a karyotype drawn headless to a picture, as its sheet shows it.
#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "biology/text_utils.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/gui_application.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/karyotype_picture.h"
#include "files/document/document_reader.h"
#include "files/document/document_writer.h"
#include "files/imports/band_table.h"

#include <QGuiApplication>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace caryo::cli {

namespace {

constexpr std::string_view UsageImport =
    "usage: caryo-cli import-bands TABLE -o OUT.XKyx [--genus G] [--species S] [--common-name N]\n"
    "                              [--sex-system XY|X0|ZW|Z0|HD|00] [--sex-letter L] [--diploid]\n"
    "                              [--format table|ncbi|ucsc|circos]\n"
    "  Imports a band file as a species karyotype, gives it the species and sex system that a table\n"
    "  cannot carry, and writes it to OUT.XKyx. The layout is recognised from the content (gzip-compressed\n"
    "  files too); --format forces one:\n"
    "    table   Caryo's band table: header line, ten columns, arm rows\n"
    "    ncbi    NCBI ideogram: #chromosome arm band iscn_start iscn_stop bp_start bp_stop stain density\n"
    "    ucsc    UCSC cytoBand or cytoBandIdeo: chrom chromStart chromEnd name gieStain\n"
    "    circos  Circos karyotype: chr and band lines\n"
    "  Letter-coded bands (A1, C1.1, 36.33a) are written with a rank code and their own name.\n";

constexpr std::string_view UsageRender =
    "usage: caryo-cli render DOC.XKyx -o OUT.png|OUT.jpg\n"
    "  Writes the picture of each sheet that opening the document gives in Caryo, drawn by the program's\n"
    "  own sheets in a 1280 x 800 window: OUT itself for one sheet, OUT-1, OUT-2 ... for several.\n"
    "       caryo-cli render DOC.XKyx|TABLE -o OUT.png|OUT.jpg [--karyotype N] [--chromatids 1|2]\n"
    "                        [--width W] [--length L] [--classify] [--format table|ncbi|ucsc|circos]\n"
    "  Draws the ideogram of a karyotype as its sheet shows it: one row of chromosomes, chromatid width W\n"
    "  (18), longest chromosome L pixels long (400). N counts the document's karyotypes from 0 (0); a file\n"
    "  not ending in .XKyx is read as a band file of any layout, as import-bands reads it. Without\n"
    "  --classify the order is random, as on a sheet.\n";

// Options "--name value" and flags "--name"; the one positional argument.
struct Options
{
    std::string Entree;
    std::map<std::string, std::string> Valeurs;
    std::map<std::string, bool> Drapeaux;
};

std::optional<Options> LitOptions(const Arguments &Args, const std::vector<std::string> &AvecValeur,
                                  const std::vector<std::string> &SansValeur, std::string &Message)
{
    Options o;
    for (std::size_t i = 0; i < Args.size(); ++i) {
        const std::string &a = Args[i];
        const std::string nom = a == "-o" ? "--output" : a;
        if (std::find(AvecValeur.begin(), AvecValeur.end(), nom) != AvecValeur.end()) {
            if (i + 1 >= Args.size()) {
                Message = a + " needs a value";
                return std::nullopt;
            }
            o.Valeurs[nom] = Args[++i];
        } else if (std::find(SansValeur.begin(), SansValeur.end(), nom) != SansValeur.end()) {
            o.Drapeaux[nom] = true;
        } else if (a.size() > 1 && a[0] == '-') {
            Message = "unknown option " + a;
            return std::nullopt;
        } else if (o.Entree.empty()) {
            o.Entree = a;
        } else {
            Message = "one input file expected";
            return std::nullopt;
        }
    }
    if (o.Entree.empty()) {
        Message = "an input file is expected";
        return std::nullopt;
    }
    if (!o.Valeurs.count("--output")) {
        Message = "-o OUT is expected";
        return std::nullopt;
    }
    return o;
}

std::optional<std::int32_t> EntierPositif(const std::string &Texte)
{
    std::int32_t v = 0;
    const auto [fin, erreur] = std::from_chars(Texte.data(), Texte.data() + Texte.size(), v);
    if (Texte.empty() || erreur != std::errc() || fin != Texte.data() + Texte.size() || v < 0)
        return std::nullopt;
    return v;
}

std::optional<TTypeDetSexe> SystemeSexe(const std::string &Texte)
{
    static const std::map<std::string, TTypeDetSexe> Systemes{{"XY", tsXY}, {"X0", tsX0}, {"ZW", tsZW},
                                                              {"Z0", tsZ0}, {"HD", tsHD}, {"00", ts00}};
    const auto it = Systemes.find(Majuscules(Texte));
    if (it == Systemes.end())
        return std::nullopt;
    return it->second;
}

// The layout --format asks for, when given.
std::optional<std::string> ValeurFormat(const Options &O)
{
    const auto it = O.Valeurs.find("--format");
    return it == O.Valeurs.end() ? std::nullopt : std::optional<std::string>(it->second);
}

} // namespace

int CommandeImportBands(const Arguments &Args)
{
    if (DemandeAide(Args))
        return Aide(UsageImport);
    std::string message;
    const auto o = LitOptions(
        Args,
        {"--output", "--genus", "--species", "--common-name", "--sex-system", "--sex-letter", "--format"},
        {"--diploid"}, message);
    if (!o)
        return ErreurUsage("import-bands: " + message, UsageImport);
    std::optional<DispositionTable> format;
    if (!LitFormat(ValeurFormat(*o), SorteTable::Bandes, format, message))
        return ErreurUsage("import-bands: " + message, UsageImport);
    std::optional<TTypeDetSexe> systeme = tsXY;
    if (o->Valeurs.count("--sex-system") && !(systeme = SystemeSexe(o->Valeurs.at("--sex-system"))))
        return ErreurUsage("import-bands: unknown sex system '" + o->Valeurs.at("--sex-system") + "'",
                           UsageImport);
    char lettre = '\0';
    if (o->Valeurs.count("--sex-letter")) {
        const std::string &l = o->Valeurs.at("--sex-letter");
        if (l.size() != 1)
            return ErreurUsage("import-bands: --sex-letter takes one character", UsageImport);
        lettre = l[0];
    }
    try {
        DonneesKyx donnees;
        std::unique_ptr<TSchCaryotype> schema;
        ChargeFichierBandes(o->Entree, format, schema, donnees);
        if (!schema || !schema->Caryotype)
            return Erreur("« " + o->Entree + " » holds no line");
        TCaryotype &k = *schema->Caryotype;
        const auto valeur = [&](const char *nom) {
            const auto it = o->Valeurs.find(nom);
            return it == o->Valeurs.end() ? std::string() : it->second;
        };
        k.Espece.Genre = valeur("--genus");
        k.Espece.Espece = valeur("--species");
        k.Espece.NomCommun = valeur("--common-name");
        k.TypeDetSexe = *systeme;
        k.ChromSexDet = lettre;
        k.EspeceDiploide = o->Drapeaux.count("--diploid") > 0;
        for (TChromosome *c : k.ListeChromosomes)
            c->Espece = k.Espece;
        EnregistreCaryotype(k, o->Valeurs.at("--output"));
        return 0;
    } catch (const std::exception &e) {
        return Erreur(e.what());
    }
}

int CommandeRender(const Arguments &Args)
{
    if (DemandeAide(Args))
        return Aide(UsageRender);
    std::string message;
    const auto o =
        LitOptions(Args, {"--output", "--karyotype", "--chromatids", "--width", "--length", "--format"},
                   {"--classify"}, message);
    if (!o)
        return ErreurUsage("render: " + message, UsageRender);
    std::optional<DispositionTable> format;
    if (!LitFormat(ValeurFormat(*o), SorteTable::Bandes, format, message))
        return ErreurUsage("render: " + message, UsageRender);
    TOptionsImageCaryotype options;
    std::int32_t index = 0;
    const std::vector<std::pair<const char *, std::int32_t *>> entiers{
        {"--karyotype", &index},
        {"--width", &options.LargeurChromatide},
        {"--length", &options.HauteurMaxChromatide}};
    for (const auto &[nom, cible] : entiers)
        if (const auto it = o->Valeurs.find(nom); it != o->Valeurs.end()) {
            const auto v = EntierPositif(it->second);
            if (!v)
                return ErreurUsage(std::string("render: ") + nom + " takes a number", UsageRender);
            *cible = *v;
        }
    if (const auto it = o->Valeurs.find("--chromatids"); it != o->Valeurs.end()) {
        if (it->second != "1" && it->second != "2")
            return ErreurUsage("render: --chromatids takes 1 or 2", UsageRender);
        options.DeuxChromatides = it->second == "2";
    }
    const std::string &sortie = o->Valeurs.at("--output");
    const std::string extension = Majuscules(std::filesystem::path(sortie).extension().string());
    if (extension != ".PNG" && extension != ".JPG" && extension != ".JPEG")
        return ErreurUsage("render: OUT must end in .png, .jpg or .jpeg", UsageRender);
    // A document without any ideogram choice: the pictures of the sheets that opening it gives.
    const bool choixIdeogramme = o->Drapeaux.count("--classify") > 0 ||
                                 std::any_of(entiers.begin(), entiers.end(),
                                             [&o](const auto &e) { return o->Valeurs.count(e.first) > 0; }) ||
                                 o->Valeurs.count("--chromatids") > 0;
    if (EstDocumentKyx(o->Entree) && !choixIdeogramme)
        return RenderFeuilles(o->Entree, sortie, 1280, 800);
    const auto application = ApplicationGraphique();
    try {
        DonneesKyx donnees;
        std::unique_ptr<TSchCaryotype> schema;
        if (EstDocumentKyx(o->Entree)) {
            OuvreFichierKyx(o->Entree, donnees, nullptr);
            if (index >= donnees.NombreCaryotypes())
                return Erreur("« " + o->Entree + " » : no karyotype " + std::to_string(index) +
                              " (the document holds " + std::to_string(donnees.NombreCaryotypes()) + ")");
            schema = TSchCaryotype::CreeAvec(donnees.LesCaryotypes[static_cast<std::size_t>(index)].get());
        } else {
            ChargeFichierBandes(o->Entree, format, schema, donnees);
        }
        if (!schema || schema->NombreChromosomes() == 0)
            return Erreur("« " + o->Entree + " » : no banded chromosome to draw");
        schema->SetClasses(o->Drapeaux.count("--classify") > 0);
        const QImage image = ImageCaryotype(*schema, options);
        if (!image.convertToFormat(QImage::Format_RGB32).save(QString::fromStdString(sortie)))
            return Erreur("cannot write « " + sortie + " »");
        return 0;
    } catch (const std::exception &e) {
        return Erreur(e.what());
    }
}

} // namespace caryo::cli
