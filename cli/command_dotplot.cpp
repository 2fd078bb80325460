// caryo-cli render --dotplot: the dot plot of two genetic maps of a document, drawn headless as the dot-plot
// sheet draws it; the other forms of render pass through unchanged.
#include "biology/karyotype.h"
#include "biology/store.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/gui_application.h"
#include "drawing/bitmap32.h"
#include "drawing/dot_plot.h"
#include "drawing/karyotype_maps.h"
#include "files/document/document_reader.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <memory>

namespace caryo::cli {

namespace {

constexpr std::string_view UsageDotPlot =
    "       caryo-cli render DOC.XKyx --dotplot A B [--size WxH] [--white] -o OUT.png\n"
    "  Draws the dot plot of the maps A (across, under the matrix) and B (down, at its left): A and B are\n"
    "  the names of two maps of a karyotype of DOC as its maps sheet lists them (the chromosome names; the\n"
    "  same name may be given twice). A cell is filled where the two positions carry loci of the same name\n"
    "  stem (the text before the first \"-\"). 900 x 700 pixels unless --size says otherwise; --white draws "
    "the\n"
    "  matrix on white instead of black.\n";

struct OptionsDotPlot
{
    std::string Document, Sortie, A, B;
    int Largeur = 900, Hauteur = 700;
    bool Blanc = false;
};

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

// The arguments, or a message saying what is wrong.
std::string LitOptions(const Arguments &Args, OptionsDotPlot &O)
{
    for (std::size_t i = 0; i < Args.size(); ++i) {
        const std::string &a = Args[i];
        const bool reste = i + 1 < Args.size();
        if (a == "--dotplot") {
            if (i + 2 >= Args.size())
                return "--dotplot takes two map names";
            O.A = Args[++i];
            O.B = Args[++i];
        } else if (a == "-o" || a == "--output") {
            if (!reste)
                return a + " needs a value";
            O.Sortie = Args[++i];
        } else if (a == "--size") {
            if (!reste || !LitTaille(Args[++i], O.Largeur, O.Hauteur))
                return "--size takes WxH, each from 50 to 20000";
        } else if (a == "--white") {
            O.Blanc = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return "unknown option " + a;
        } else if (O.Document.empty()) {
            O.Document = a;
        } else {
            return "one input file expected";
        }
    }
    if (O.Document.empty())
        return "one input file expected";
    if (O.Sortie.empty())
        return "-o OUT is expected";
    return {};
}

int RenderDotPlot(const OptionsDotPlot &O)
{
    const auto application = ApplicationGraphique();
    DonneesKyx donnees;
    const DocumentKyxLu lu = OuvreFichierKyx(O.Document, donnees, nullptr);
    // The first karyotype whose maps sheet would list both names.
    std::string noms;
    for (TCaryotype *caryotype : lu.CaryotypesPrincipaux) {
        TCarteCaryotype cartes;
        cartes.AjusteSur(caryotype);
        const TCarteChromosome *a = cartes.CarteNommee(O.A);
        const TCarteChromosome *b = cartes.CarteNommee(O.B);
        if (a && b && a->Donnees && b->Donnees) {
            DessinDotPlot dessin;
            dessin.Carte0 = a->Donnees;
            dessin.Carte1 = b->Donnees;
            dessin.FondNoir = !O.Blanc;
            TBitmap32 image(O.Largeur, O.Hauteur);
            dessin.Dessine(image);
            if (!image.Image().convertToFormat(QImage::Format_RGB32).save(QString::fromStdString(O.Sortie)))
                return Erreur("cannot write « " + O.Sortie + " »");
            std::cout << dessin.DotPlot.NombreColonnes() << " x " << dessin.DotPlot.NombreLignes()
                      << " positions, " << dessin.DotPlot.NombreCellules() << " homologous cells\n";
            return 0;
        }
        for (const auto &carte : cartes.ListeChromosomes)
            noms += (noms.empty() ? "" : ", ") + carte->Nom;
    }
    return Erreur("« " + O.Document + " » : no karyotype has maps named « " + O.A + " » and « " + O.B + " »" +
                  (noms.empty() ? std::string(" (it has no map)") : " (maps: " + noms + ")"));
}

} // namespace

int CommandeRenderAvecDotPlot(const Arguments &Args)
{
    const bool dotplot = std::find(Args.begin(), Args.end(), "--dotplot") != Args.end();
    if (DemandeAide(Args)) {
        const int r = CommandeRenderCartesOuSchemas(Args);
        std::cout << UsageDotPlot;
        return r;
    }
    if (!dotplot)
        return CommandeRenderCartesOuSchemas(Args);
    OptionsDotPlot o;
    if (const std::string message = LitOptions(Args, o); !message.empty())
        return ErreurUsage("render: " + message, UsageDotPlot);
    try {
        return RenderDotPlot(o);
    } catch (const std::exception &e) {
        return Erreur(e.what());
    }
}

} // namespace caryo::cli
