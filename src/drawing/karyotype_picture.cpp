#include "drawing/karyotype_picture.h"

#include "biology/karyogram_groups.h"
#include "biology/karyotype.h"
#include "drawing/classing_exercise.h"
#include "drawing/karyogram_label.h"
#include "drawing/karyogram_rows.h"
#include "drawing/karyotype_ideogram.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace caryo {

namespace {

// The drawings laid out by the sheet's rows, Pas the common slot's width.
ImageFeuille ImageEnRangees(TSchCaryotype &Schema, const TOptionsImageCaryotype &Options, std::int32_t Pas)
{
    const std::int32_t n = Schema.NombreChromosomes();
    std::vector<DessinARanger> dessins;
    std::vector<std::string> noms;
    for (std::int32_t i = 0; i < n; ++i) {
        const TSchChromosome *chromosome = Schema.LeChromosome(i);
        dessins.push_back({chromosome->Nom, chromosome->GetLargeur(), chromosome->GetHauteur()});
        noms.push_back(chromosome->Nom);
    }
    OptionsRangees options;
    options.Gauche = options.Haut = Options.Marge;
    options.Droite = Options.LargeurRangees - Options.Marge;
    options.Pas = Pas;
    options.Espace = Options.EspaceDessins;
    options.GroupesHumains =
        Schema.Classes() && Schema.Caryotype && EstCaryotypeHumain(Schema.Caryotype->Espece, noms);
    options.HauteurEtiquette = TEtiquetteRangee::HauteurEtiquette();
    const Caryogramme caryogramme =
        Options.Exercice ? Options.Exercice->Cases(dessins, options) : DisposeEnRangees(dessins, options);

    std::vector<QRect> cadres;
    int largeur = caryogramme.Droite + Options.Marge, hauteur = caryogramme.Bas + Options.Marge;
    for (std::int32_t i = 0; i < n; ++i) {
        const TSchChromosome *chromosome = Schema.LeChromosome(i);
        cadres.emplace_back(caryogramme.Positions[static_cast<std::size_t>(i)],
                            QSize(chromosome->GetLargeur() + 3, chromosome->GetHauteur() + 3));
        largeur = std::max(largeur, cadres.back().right() + 1 + Options.Marge);
        hauteur = std::max(hauteur, cadres.back().bottom() + 1 + Options.Marge);
    }
    ImageFeuille image(largeur, hauteur);
    for (std::int32_t i = 0; i < n; ++i)
        image.AjouteDessin(*Schema.LeChromosome(i), cadres[static_cast<std::size_t>(i)]);
    // The labels are the picture's own: it keeps them alive.
    for (const EtiquetteGroupe &e : caryogramme.Etiquettes) {
        auto etiquette = std::make_shared<TEtiquetteRangee>(std::string(1, e.Groupe), e.Largeur);
        Real lg = 0, ht = 0;
        etiquette->EvalueFixeTaille(lg, ht);
        image.AjouteDansCadre(QRect(e.X, e.Y, rnd(lg) + 3, rnd(ht) + 3), [etiquette](TToile &Toile) {
            etiquette->Dessines(Toile, {0, 0});
        });
    }
    return image;
}

} // namespace

ImageFeuille ImageCaryotype(TSchCaryotype &Schema, const TOptionsImageCaryotype &Options)
{
    const std::int32_t n = Schema.NombreChromosomes();
    if (n == 0)
        return ImageFeuille(2 * Options.Marge, 2 * Options.Marge);
    Schema.DeuxChromatides = Options.DeuxChromatides;
    Schema.LargeurChromatide = Options.LargeurChromatide;
    Schema.HauteurMaxChromatide = Options.HauteurMaxChromatide;
    Schema.RepartitDimensionsChromosomes();

    // The step comes from the evaluated width: the width setting alone can be stale before a first paint.
    const std::int32_t w = Schema.LargeurCase();
    if (Options.Rangees)
        return ImageEnRangees(Schema, Options, w);
    // Each drawing in its frame, as a drawing on a sheet: 3 pixels wider and higher than its size.
    std::vector<QRect> cadres;
    std::int32_t hauteur = 0;
    std::int32_t x = Options.Marge, largeur = 0;
    // The sizes stand as the evaluation above left them; a ring wider than the step takes its own.
    for (std::int32_t i = 0; i < n; ++i) {
        const TSchChromosome *chromosome = Schema.LeChromosome(i);
        const QRect cadre(x, Options.Marge, chromosome->GetLargeur() + 3, chromosome->GetHauteur() + 3);
        x += Options.EspaceDessins + std::max(w, chromosome->GetLargeur());
        cadres.push_back(cadre);
        hauteur = std::max(hauteur, cadre.height());
        // A drawing wider than the step still shows whole.
        largeur = std::max(largeur, cadre.x() + cadre.width() + Options.Marge);
    }
    largeur = std::max(largeur, x + Options.Marge);
    ImageFeuille image(largeur, hauteur + 2 * Options.Marge);
    for (std::int32_t i = 0; i < n; ++i)
        image.AjouteDessin(*Schema.LeChromosome(i), cadres[static_cast<std::size_t>(i)]);
    return image;
}

} // namespace caryo
