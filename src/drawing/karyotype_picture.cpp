#include "drawing/karyotype_picture.h"

#include "drawing/karyotype_ideogram.h"

#include <algorithm>
#include <vector>

namespace caryo {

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
    std::int32_t w = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        Real lg = 0, ht = 0;
        Schema.LeChromosome(i)->EvalueFixeTaille(lg, ht);
        w = std::max(w, Schema.LeChromosome(i)->GetLargeur());
    }
    // Each drawing in its frame, as a drawing on a sheet: 3 pixels wider and higher than its size.
    std::vector<QRect> cadres;
    std::int32_t hauteur = 0;
    std::int32_t largeur = (Options.EspaceDessins + w) * n + 2 * Options.Marge;
    for (std::int32_t i = 0; i < n; ++i) {
        TSchChromosome *chromosome = Schema.LeChromosome(i);
        Real lg = 0, ht = 0;
        chromosome->EvalueFixeTaille(lg, ht);
        const QRect cadre(Options.Marge + i * (Options.EspaceDessins + w), Options.Marge,
                          chromosome->GetLargeur() + 3, chromosome->GetHauteur() + 3);
        cadres.push_back(cadre);
        hauteur = std::max(hauteur, cadre.height());
        // A drawing wider than the step still shows whole.
        largeur = std::max(largeur, cadre.x() + cadre.width() + Options.Marge);
    }
    ImageFeuille image(largeur, hauteur + 2 * Options.Marge);
    for (std::int32_t i = 0; i < n; ++i)
        image.AjouteDessin(*Schema.LeChromosome(i), cadres[static_cast<std::size_t>(i)]);
    return image;
}

} // namespace caryo
