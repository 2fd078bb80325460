// caryo-cli render --dotplot: the dot plot of two genetic maps of a document, drawn headless as the dot-plot
// sheet draws it.
#include "biology/karyotype.h"
#include "biology/store.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/gui_application.h"
#include "cli/render.h"
#include "drawing/dot_plot.h"
#include "drawing/karyotype_maps.h"
#include "files/document/document_reader.h"

#include <iostream>
#include <memory>

namespace caryo::cli {

// Looks through the document's main karyotypes in order for the first that has both named maps,
// draws their dot plot to the output and prints its counts. That first match ends the search, even
// when its picture cannot be written. The names of the maps in karyotypes passed over are gathered
// along the way, and decide at the end between two errors: no map at all, or maps under other
// names.
int RenderDotPlot(const OptionsDotPlot &O, const SortieImage &Sortie)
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
        // A map found by name but without data counts as missing, and the search goes on with the
        // next karyotype.
        if (a && b && a->Donnees && b->Donnees) {
            DessinDotPlot dessin;
            dessin.Carte0 = a->Donnees;
            dessin.Carte1 = b->Donnees;
            dessin.FondNoir = !O.Blanc;
            ImageFeuille image(O.Largeur, O.Hauteur);
            // The drawing is captured by reference, so dessin must stay alive until EcritRendu has
            // returned; the counts printed below are read from it afterwards.
            image.Ajoute([&dessin](TToile &Toile) { dessin.Dessine(Toile); });
            if (const int statut = EcritRendu(image, Sortie, O.A + " / " + O.B))
                return statut;
            std::cout << QCoreApplication::translate("caryo-cli", "%1 x %2 positions, %3 cellules homologues")
                             .arg(dessin.DotPlot.NombreColonnes())
                             .arg(dessin.DotPlot.NombreLignes())
                             .arg(dessin.DotPlot.NombreCellules())
                             .toStdString()
                      << "\n";
            return 0;
        }
        for (const auto &carte : cartes.ListeChromosomes)
            noms += (noms.empty() ? "" : ", ") + carte->Nom;
    }
    if (noms.empty())
        return Erreur(QCoreApplication::translate("caryo-cli",
                                                  "« %1 » : aucune carte génétique, donc ni « %2 » ni « %3 »")
                          .arg(Qs(O.Document), Qs(O.A), Qs(O.B)));
    return Erreur(QCoreApplication::translate(
                      "caryo-cli", "« %1 » : aucun caryotype n'a de cartes nommées « %2 » et « %3 » "
                                   "(cartes : %4)")
                      .arg(Qs(O.Document), Qs(O.A), Qs(O.B), Qs(noms)));
}

} // namespace caryo::cli
