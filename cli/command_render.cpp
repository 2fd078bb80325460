// caryo-cli render: one command line read for every form (the sheets of a document, the ideogram of a
// karyotype, the genetic maps, the world map, a dot plot), then the form's own drawing.
#include "biology/text_utils.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/render.h"

#include <QTemporaryFile>
#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

namespace caryo::cli {

namespace {

// QT_TRANSLATE_NOOP only marks the text for extraction, so Usage stays the French source string,
// and "caryo-cli" is the context it has to be looked up under. The adjacent literals join into one
// message: changing a single character makes it a new key for the translations. The 1280 x 800
// quoted here is repeated as literals in the call to RenderFeuilles, so the two change together.
constexpr const char *Usage = QT_TRANSLATE_NOOP(
    "caryo-cli",
    "usage: caryo-cli render DOC.XKyx -o OUT.png|OUT.jpg\n"
    "  Écrit l'image de chaque feuille que l'ouverture du document donne dans Caryo, dessinée par les "
    "feuilles\n"
    "  mêmes du programme dans une fenêtre de 1280 x 800 : OUT pour une seule feuille, OUT-1, OUT-2 ... "
    "pour\n"
    "  plusieurs.\n"
    "       caryo-cli render DOC.XKyx|TABLE -o OUT.png|OUT.jpg [--karyotype N] [--chromatids 1|2]\n"
    "                        [--width W] [--length L] [--classify] [--rows]\n"
    "                        [--format table|ncbi|ucsc|circos] [--exercise [--seed S]]\n"
    "  Dessine l'idéogramme d'un caryotype comme sa feuille le montre : une rangée de chromosomes, "
    "chromatides\n"
    "  de largeur W (18), le plus long chromosome de L pixels (400). N compte les caryotypes du document à "
    "partir\n"
    "  de 0 (0) ; un fichier dont le nom ne finit pas par .XKyx est lu comme fichier de bandes de n'importe\n"
    "  quelle disposition, comme import-bands le lit. Sans --classify l'ordre est aléatoire, comme sur une\n"
    "  feuille.\n"
    "  --rows range les chromosomes en rangées d'au plus 1200 pixels de large, comme « en rangées » de la\n"
    "  feuille, sans jamais séparer une paire ; avec --classify un caryotype humain (Homo sapiens) prend "
    "les\n"
    "  rangées du caryogramme standard, ses groupes A à G nommés, X avec C et Y avec G.\n"
    "  --exercise écrit dans OUT une feuille d'exercice de classement : les chromosomes mélangés, leurs "
    "noms\n"
    "  cachés, quelques-uns retournés ; et sa correction dans OUT-correction (OUT-correction.png pour "
    "OUT.png),\n"
    "  dessinée comme --classify la dessine. La même graine S (un nombre) donne la même feuille ; sans "
    "elle,\n"
    "  celle de l'horloge.\n"
    "       caryo-cli render DOC.XKyx|TABLE --maps [--reference N] [--developed] [--uniform|--bw]\n"
    "                        -o OUT.png\n"
    "  Dessine les cartes génétiques du premier caryotype de DOC qui en a (ou d'un fichier de carte), comme\n"
    "  leur feuille les montre : N est la carte de référence (à partir de 0 ; 0), les autres colorées "
    "d'après\n"
    "  leurs loci homologues ; --developed écrit le nom de chaque locus ; --uniform colore en rouge, --bw\n"
    "  dessine en noir seulement.\n"
    "       caryo-cli render DOC.XKyx|TABLE --geo [--size WxH] -o OUT.png\n"
    "  Dessine les individus localisés de DOC (ou d'un fichier d'occurrences) sur la carte du monde, une\n"
    "  couleur par espèce, à 1200 x 700 pixels à moins que --size ne dise autre chose, avec la légende en\n"
    "  colonne à sa droite (l'image s'agrandit pour la tenir). L'image du monde planisphere_7200.jpg est\n"
    "  cherchée dans le dossier courant, puis dans le dossier de données du programme et dans data/ des "
    "sources.\n"
    "  Un fichier de carte ou d'occurrences n'a besoin ni de --maps ni de --geo ; --format nomme sa\n"
    "  disposition comme import-map et import-geo la prennent.\n"
    "       caryo-cli render DOC.XKyx --dotplot A B [--size WxH] [--white] -o OUT.png\n"
    "  Dessine le dot plot des cartes A (en travers, sous la matrice) et B (en hauteur, à sa gauche) : A et "
    "B\n"
    "  sont les noms de deux cartes d'un caryotype de DOC comme sa feuille de cartes les liste (les noms "
    "des\n"
    "  chromosomes ; le même nom peut être donné deux fois). Une cellule est remplie là où les deux "
    "positions\n"
    "  portent des loci de même radical (le texte avant le premier « - »). 900 x 700 pixels à moins que\n"
    "  --size ne dise autre chose ; --white dessine la matrice sur du blanc au lieu du noir.\n"
    "  Toutes les formes : l'extension de OUT choisit le format, .png, .jpg (.jpeg), .svg ou .pdf ; SVG et "
    "PDF\n"
    "  gardent formes et texte en vecteurs et en texte. --scale F (0.5 à 8) dessine une image PNG ou JPEG F\n"
    "  fois plus grande, texte et traits dessinés à cette taille.\n");

// What will be drawn, settled once in CommandeRender and then used to choose the allowed options,
// the table layout and the drawing call. A new value needs its entry in OptionsDesFormes and its
// own case in the final switch, and one in NomForme unless the ideogram's name suits it.
enum class Forme { Feuilles, Schema, Cartes, Geo, DotPlot };

// The options of each form, beyond -o; the sheets of a document take none.
const std::map<Forme, QStringList> &OptionsDesFormes()
{
    // Built on the first call and kept. Names are written without dashes, as the parsed line is
    // asked for them. Callers use at(), which throws on a missing key, and they do so outside the
    // try block of CommandeRender, so every Forme must have an entry even when its list is empty.
    static const std::map<Forme, QStringList> options{
        {Forme::Feuilles, {}},
        {Forme::Schema,
         {"karyotype", "chromatids", "width", "length", "classify", "rows", "format", "exercise", "seed"}},
        {Forme::Cartes, {"maps", "reference", "developed", "uniform", "bw", "format"}},
        {Forme::Geo, {"geo", "size", "format"}},
        {Forme::DotPlot, {"dotplot", "size", "white"}},
    };
    return options;
}

// Words the form for the message that refuses a misplaced option. The default covers both Schema
// and Feuilles, because the sheets of a document have no option of their own to name.
QString NomForme(Forme F)
{
    switch (F) {
    case Forme::Cartes:
        return QStringLiteral("--maps");
    case Forme::Geo:
        return QStringLiteral("--geo");
    case Forme::DotPlot:
        return QStringLiteral("--dotplot");
    default:
        return QCoreApplication::translate("caryo-cli", "l'idéogramme");
    }
}

// "--size takes WxH": the message of both forms that take a size.
QString TailleAttendue()
{
    return QCoreApplication::translate("caryo-cli", "--size attend WxH, chaque côté de 50 à 20000");
}

// Reads a whole number from 0 to 2147483647, zero included. from_chars stops at the first
// character it cannot use, so comparing fin with the end is what refuses "12px"; a larger number
// comes back as an error in erreur, and a leading space or "+" is not accepted.
std::optional<std::int32_t> EntierPositif(const std::string &Texte)
{
    std::int32_t v = 0;
    const auto [fin, erreur] = std::from_chars(Texte.data(), Texte.data() + Texte.size(), v);
    if (Texte.empty() || erreur != std::errc() || fin != Texte.data() + Texte.size() || v < 0)
        return std::nullopt;
    return v;
}

// Splits at the first "x" or "X" and reads each side on its own: "1200x700" gives 1200 and 700,
// while "1200x700x3" fails because "700x3" is not read to its end. Largeur may already be written
// when the height is refused, so a caller must drop both values on false.
bool LitTaille(const std::string &Texte, int &Largeur, int &Hauteur)
{
    const std::size_t x = Texte.find_first_of("xX");
    const auto lit = [](std::string_view s, int &v) {
        const auto [fin, erreur] = std::from_chars(s.data(), s.data() + s.size(), v);
        return !s.empty() && erreur == std::errc() && fin == s.data() + s.size() && v >= 50 && v <= 20000;
    };
    return x != std::string::npos && lit(std::string_view(Texte).substr(0, x), Largeur) &&
           lit(std::string_view(Texte).substr(x + 1), Hauteur);
}

// Same whole-text rule as EntierPositif, for a decimal number, with both limits accepted. The
// comparisons are negated on purpose: from_chars also reads "nan", for which every comparison is
// false, so v < EchelleMin || v > EchelleMax would let it through.
std::optional<double> Echelle(const std::string &Texte)
{
    double v = 0;
    const auto [fin, erreur] = std::from_chars(Texte.data(), Texte.data() + Texte.size(), v);
    if (Texte.empty() || erreur != std::errc() || fin != Texte.data() + Texte.size() || !(v >= EchelleMin) ||
        !(v <= EchelleMax))
        return std::nullopt;
    return v;
}

// The kind of data a table holds: the kind of the layout --format names when it names one kind only ("table"
// names a layout of every kind), else the kind its content shows; bands when neither tells.
SorteTable SorteDeLaTable(const std::string &Fichier, const std::optional<std::string> &Format)
{
    std::optional<SorteTable> sorte;
    int sortes = 0;
    // Counts the kinds that know this layout name. ++sortes is never zero here, so it only counts
    // and does not affect the condition; sorte ends as the last match and is trusted only when the
    // count is exactly 1.
    if (Format)
        for (const SorteTable s : {SorteTable::Bandes, SorteTable::Cartes, SorteTable::Occurrences})
            if (DispositionNommee(s, *Format) && ++sortes)
                sorte = s;
    if (sortes == 1)
        return *sorte;
    // Reached with no format name, or with one that fits no kind or several. The content then
    // decides, and a failure to read is swallowed because this function only guesses a kind and
    // leaves the reporting to the reading that follows.
    try {
        if (const std::optional<DispositionTable> d = ReconnaitFichier(Fichier))
            return caryo::Format(*d).Sorte;
    } catch (const std::exception &) {
        // a file that cannot be read: the band reading says so
    }
    return SorteTable::Bandes;
}

// "--dotplot A B" takes two values, which the parser reads as "--dotplot A --dotplot B".
std::optional<Arguments> DeplieDotPlot(const Arguments &Args)
{
    // Rewrites into a new list and leaves the other arguments in their order. For --dotplot 1 2 -o
    // a.png the result is --dotplot 1 --dotplot 2 -o a.png.
    Arguments args;
    for (std::size_t i = 0; i < Args.size(); ++i) {
        if (Args[i] != "--dotplot") {
            args.push_back(Args[i]);
            continue;
        }
        // Both names must follow. With --dotplot 1 as the last two arguments, i + 2 equals the
        // size and the caller gets nothing, which it reports as two names being expected.
        if (i + 2 >= Args.size())
            return std::nullopt;
        args.insert(args.end(), {"--dotplot", Args[i + 1], "--dotplot", Args[i + 2]});
        // Steps over the two names just copied; the loop's own increment then moves past --dotplot
        // itself.
        i += 2;
    }
    return args;
}

} // namespace

// Turns a failed write into a printed message and a status, where 0 means the picture was written.
// RenderFeuilles calls it once per sheet and stops at the first status that is not 0.
int EcritRendu(const ImageFeuille &Image, const SortieImage &Sortie, const std::string &Titre)
{
    QString erreur;
    if (!EcritImage(Image, QString::fromStdString(Sortie.Fichier), Sortie.Format, Sortie.Echelle,
                    QString::fromStdString(Titre), &erreur))
        return Erreur(erreur);
    return 0;
}

// Works from the general to the particular: unfold and parse the line, refuse contradictory
// options, find out what the input is, choose the form, refuse options foreign to it, read the
// output settings, then fill the form's own options and draw. Usage mistakes return at once with
// the usage text; exceptions thrown by the drawing are turned into a status at the end.
int CommandeRender(const Arguments &Args)
{
    // Tested before anything else, so that a request for help is answered even when the rest of
    // the line is wrong.
    if (DemandeAide(Args))
        return Aide(Usage);
    const auto erreur = [](const QString &Message) { return ErreurUsage("render: " + Message, Usage); };
    const auto deuxCartes = [] {
        return QCoreApplication::translate("caryo-cli", "--dotplot attend deux noms de cartes");
    };
    // Has to come before parsing, since an option takes one value there and the second map name
    // would be counted as another input file.
    const std::optional<Arguments> args = DeplieDotPlot(Args);
    if (!args)
        return erreur(deuxCartes());

    // The options of all forms are declared together because the form is known only after parsing.
    // An option that is valid but misplaced therefore passes Lit and is refused further down, by
    // the loop over OptionsDonnees.
    LigneCommande ligne("render");
    ligne.Option({"o", "output"}, true);
    for (const char *nom : {"scale", "karyotype", "chromatids", "width", "length", "reference", "size",
                            "dotplot", "format", "seed"})
        ligne.Option({nom}, true);
    for (const char *nom :
         {"classify", "rows", "maps", "developed", "uniform", "bw", "geo", "white", "exercise"})
        ligne.Option({nom});
    if (!ligne.Lit(*args))
        return erreur(ligne.Message());
    if (ligne.A("maps") && ligne.A("geo"))
        return erreur(QCoreApplication::translate("caryo-cli", "--maps et --geo s'excluent"));
    // This pair needs its own test: both options belong to the ideogram's list, so the later check
    // by form would accept them together.
    if (ligne.A("exercise") && ligne.A("classify"))
        return erreur(QCoreApplication::translate("caryo-cli", "--exercise et --classify s'excluent"));
    if (ligne.A("seed") && !ligne.A("exercise"))
        return erreur(QCoreApplication::translate("caryo-cli", "--seed ne va qu'avec --exercise"));
    if (ligne.Positionnels().size() != 1)
        return erreur(UnSeulFichier());
    // Recognising what the file holds reads it before the drawing reads it: a pipe is read once, into a
    // copy that both read.
    QTemporaryFile copieDuTube;
    // entree may name the temporary copy, so copieDuTube is declared at function level: its file
    // is removed when the object is destroyed, and the drawing calls at the end still read it.
    const std::string entree = Relisible(ligne.Positionnels().front(), copieDuTube);
    if (!ligne.A("output"))
        return erreur(SortieManquante());
    SortieImage sortie;
    sortie.Fichier = ligne.Valeur("output");

    const QStringList &schema = OptionsDesFormes().at(Forme::Schema);
    const bool choixSchema =
        std::any_of(schema.begin(), schema.end(), [&](const QString &o) { return ligne.A(o); });
    // Separates the two sorts of input. With no option that picks a form, a document opens as its
    // sheets, while a table has no sheets and goes by its content.
    const bool document = EstDocumentKyx(entree);
    // A table without --maps or --geo is drawn as the kind of data it holds.
    const SorteTable sorte =
        document || ligne.A("dotplot") || ligne.A("maps") || ligne.A("geo") || choixSchema
            ? SorteTable::Bandes
            : SorteDeLaTable(entree, ValeurFormat(ligne));
    // The order of the tests is the precedence. Given --dotplot with --maps, DotPlot wins here and
    // the loop below then refuses --maps. sorte can differ from Bandes only for a table whose
    // command line chose nothing, so it never overrides an explicit option. A document with
    // --classify falls through to Schema instead of its sheets.
    const Forme forme = ligne.A("dotplot")                                   ? Forme::DotPlot
                        : ligne.A("maps") || sorte == SorteTable::Cartes     ? Forme::Cartes
                        : ligne.A("geo") || sorte == SorteTable::Occurrences ? Forme::Geo
                        : (document && !choixSchema)                         ? Forme::Feuilles
                                                                             : Forme::Schema;
    for (const QString &nom : ligne.OptionsDonnees()) {
        // A document drawn as sheets was given no ideogram option, or it would be Schema by now,
        // so anything left, such as --white, is foreign. Borrowing the ideogram's list keeps the
        // test in step with the name that NomForme puts in the message.
        const QStringList &propres = OptionsDesFormes().at(forme == Forme::Feuilles ? Forme::Schema : forme);
        if (nom != "o" && nom != "output" && nom != "scale" && !propres.contains(nom))
            return erreur(
                QCoreApplication::translate("caryo-cli", "--%1 ne va pas avec %2").arg(nom, NomForme(forme)));
    }

    // The extension is checked before any drawing starts, so a wrong name for OUT costs no reading
    // of a large document.
    const std::optional<FormatImage> format = FormatDuNom(QString::fromStdString(sortie.Fichier));
    if (!format)
        return erreur(
            QCoreApplication::translate("caryo-cli", "OUT doit finir par .png, .jpg, .jpeg, .svg ou .pdf"));
    sortie.Format = *format;
    // Without --scale, the value that SortieImage starts with stays.
    if (ligne.A("scale")) {
        const std::optional<double> echelle = Echelle(ligne.Valeur("scale"));
        if (!echelle)
            return erreur(QCoreApplication::translate("caryo-cli", "--scale attend un nombre de 0.5 à 8"));
        sortie.Echelle = *echelle;
    }

    // Stays empty for the sheets and the dot plot, whose options do not include --format. The
    // other three forms look the name up among the layouts of their own kind only.
    std::optional<DispositionTable> disposition;
    if (forme == Forme::Schema || forme == Forme::Cartes || forme == Forme::Geo) {
        const SorteTable sorteForme = forme == Forme::Cartes ? SorteTable::Cartes
                                      : forme == Forme::Geo  ? SorteTable::Occurrences
                                                             : SorteTable::Bandes;
        QString message;
        if (!LitFormat(ValeurFormat(ligne), sorteForme, disposition, message))
            return erreur(message);
    }

    // The readers and drawings called below may throw; the handler reports the failure against the
    // input file.
    try {
        switch (forme) {
        case Forme::Feuilles:
            return RenderFeuilles(entree, sortie, 1280, 800);
        case Forme::Schema: {
            // Each option left out keeps the default that the structure gives it, which is why the
            // numeric fields are assigned only under a test.
            OptionsSchema o;
            o.Entree = entree;
            o.Format = disposition;
            o.Classer = ligne.A("classify");
            o.Exercice = ligne.A("exercise");
            o.Image.Rangees = ligne.A("rows");
            if (ligne.A("seed")) {
                const auto graine = EntierPositif(ligne.Valeur("seed"));
                if (!graine)
                    return erreur(QCoreApplication::translate("caryo-cli", "--seed attend un nombre"));
                // The cast cannot wrap: EntierPositif returns 0 to 2147483647, which fits an
                // unsigned 32-bit number.
                o.Graine = static_cast<std::uint32_t>(*graine);
            }
            // Pairs each option name with the field it fills, so that the three share one reading
            // and one message. The pointers lead into o, which must stay in place while the loop
            // runs.
            const std::vector<std::pair<const char *, std::int32_t *>> entiers{
                {"karyotype", &o.Index},
                {"width", &o.Image.LargeurChromatide},
                {"length", &o.Image.HauteurMaxChromatide}};
            for (const auto &[nom, cible] : entiers)
                if (ligne.A(nom)) {
                    const auto v = EntierPositif(ligne.Valeur(nom));
                    if (!v)
                        return erreur(QCoreApplication::translate("caryo-cli", "--%1 attend un nombre")
                                          .arg(QLatin1String(nom)));
                    *cible = *v;
                }
            if (ligne.A("chromatids")) {
                const std::string n = ligne.Valeur("chromatids");
                // Compared as text, so "01" or "2.0" is refused as well.
                if (n != "1" && n != "2")
                    return erreur(QCoreApplication::translate("caryo-cli", "--chromatids attend 1 ou 2"));
                o.Image.DeuxChromatides = n == "2";
            }
            return RenderSchema(o, sortie);
        }
        case Forme::Cartes: {
            OptionsCartes o;
            o.Document = entree;
            o.Format = disposition;
            if (ligne.A("reference")) {
                const auto v = EntierPositif(ligne.Valeur("reference"));
                if (!v)
                    return erreur(QCoreApplication::translate(
                        "caryo-cli", "--reference attend un numéro de carte, à partir de 0"));
                o.Reference = *v;
            }
            // Both belong to the maps' own list, so the check by form has let the pair through.
            if (ligne.A("uniform") && ligne.A("bw"))
                return erreur(QCoreApplication::translate("caryo-cli", "--uniform et --bw s'excluent"));
            o.Developpees = ligne.A("developed");
            o.Uniformes = ligne.A("uniform");
            o.NoirEtBlanc = ligne.A("bw");
            return RenderCartes(o, sortie);
        }
        case Forme::Geo: {
            OptionsGeo o;
            o.Document = entree;
            o.Format = disposition;
            // Without --size, the && leaves the default width and height untouched. When LitTaille
            // fails half way, o is abandoned with the return.
            if (ligne.A("size") && !LitTaille(ligne.Valeur("size"), o.Largeur, o.Hauteur))
                return erreur(TailleAttendue());
            return RenderGeo(o, sortie);
        }
        case Forme::DotPlot: {
            OptionsDotPlot o;
            o.Document = entree;
            const std::vector<std::string> cartes = ligne.Valeurs("dotplot");
            // DeplieDotPlot guarantees two names after each --dotplot but not a single use of it:
            // --dotplot 1 2 --dotplot 3 4 arrives here as four values.
            if (cartes.size() != 2)
                return erreur(deuxCartes());
            // The order of the command line matters: the first map runs across, under the matrix,
            // and the second goes up its left side.
            o.A = cartes[0];
            o.B = cartes[1];
            if (ligne.A("size") && !LitTaille(ligne.Valeur("size"), o.Largeur, o.Hauteur))
                return erreur(TailleAttendue());
            o.Blanc = ligne.A("white");
            return RenderDotPlot(o, sortie);
        }
        }
    } catch (const std::exception &e) {
        return ErreurSur(e, entree);
    }
    // Every case above returns, so this is reached only if forme holds a value the switch does not
    // list.
    return StatutErreur;
}

} // namespace caryo::cli
