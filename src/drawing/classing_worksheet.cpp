/*
 * Lays out the worksheet in page coordinates and returns it as a sheet of painters that run when
 * the sheet is painted. The karyotype picture is made first, since its size, with that of the
 * head, fixes the smallest page. In rows, the empty places are then computed under the picture and
 * may widen or lengthen the page. The painters are added in the order they must paint: picture,
 * head, places.
 */
#include "drawing/classing_worksheet.h"

#include "drawing/canvas.h"
#include "drawing/classing_exercise.h"
#include "drawing/karyogram_label.h"
#include "drawing/karyogram_rows.h"
#include "drawing/karyotype_ideogram.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace caryo {

ImageFeuille FicheExercice(TSchCaryotype &Schema, TOptionsImageCaryotype Options,
                           const ExerciceClassement &Exercice, std::string_view Nom)
{
    // Options is a copy, so the caller's own options stay unchanged.
    Options.Exercice = &Exercice;
    // Drawn first: the picture sizes the chromosomes the places are made for.
    ImageFeuille dessins = ImageCaryotype(Schema, Options);
    // The head keeps a margin above and below: a margin of 10 and a head of 40 put the picture at
    // y = 60.
    const int haut = 2 * Options.Marge + ExerciceClassement::HauteurEntete();
    const std::string titre = ExerciceClassement::TitreFiche(Nom),
                      nomDate = ExerciceClassement::LigneNomDate();
    int largeur =
        std::max(dessins.Largeur(), 2 * Options.Marge + ExerciceClassement::LargeurEntete(titre, nomDate));
    int hauteur = haut + dessins.Hauteur();

    std::vector<CaseVide> cases;
    // Otherwise cases stays empty: the page keeps its size and no painter of places is added.
    if (Options.Rangees && Schema.NombreChromosomes() > 0) {
        std::vector<DessinARanger> tailles;
        const int pas = Schema.LargeurCase();
        for (int i = 0; i < Schema.NombreChromosomes(); ++i) {
            const TSchChromosome *chromosome = Schema.LeChromosome(i);
            tailles.push_back({chromosome->Nom, chromosome->GetLargeur(), chromosome->GetHauteur()});
        }
        OptionsRangees options;
        options.Gauche = Options.Marge;
        options.Haut = haut + dessins.Hauteur() + 3 * Options.EspaceDessins;
        options.Droite = Options.LargeurRangees - Options.Marge;
        options.Pas = pas;
        options.Espace = Options.EspaceDessins;
        options.HauteurEtiquette = TEtiquetteRangee::HauteurEtiquette();
        cases = Exercice.CasesVides(tailles, options);
        for (const CaseVide &c : cases) {
            // The + 1 turns the last pixel into a width: right() = 99 and a margin of 10 need 110
            // pixels.
            largeur = std::max(largeur, c.Cadre.right() + 1 + Options.Marge);
            // The number under the place.
            hauteur = std::max(hauteur, c.Cadre.bottom() + 1 + 2 * Options.EspaceDessins + Options.Marge);
        }
    }

    ImageFeuille fiche(largeur, hauteur);
    // The picture first, under the head: it whitens the page before its drawings.
    fiche.Ajoute([dessins = std::move(dessins), haut](TToile &Toile) {
        QPainter *peintre = Toile.Peintre();
        if (!peintre)
            return;
        // The shift is undone after the picture, because the head and the places are painted in
        // page coordinates.
        peintre->save();
        peintre->translate(0, haut);
        dessins.Peint(Toile);
        peintre->restore();
    });
    fiche.Ajoute([titre, nomDate, marge = Options.Marge](TToile &Toile) {
        ExerciceClassement::PeintEntete(Toile, marge, marge, titre, nomDate);
    });
    if (!cases.empty())
        fiche.Ajoute([cases](TToile &Toile) { ExerciceClassement::PeintCasesVides(Toile, cases); });
    return fiche;
}

} // namespace caryo
