#include "drawing/karyotype_picture.h"

#include "drawing/independent_drawing.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/layers.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace caryo {

QImage ImageCaryotype(TSchCaryotype &Schema, const TOptionsImageCaryotype &Options)
{
    TCustomImage32 image;
    const std::int32_t n = Schema.NombreChromosomes();
    if (n == 0) {
        image.Bitmap.SetSize(2 * Options.Marge, 2 * Options.Marge);
        image.Bitmap.Clear();
        return image.Render();
    }
    Schema.DeuxChromatides = Options.DeuxChromatides;
    Schema.LargeurChromatide = Options.LargeurChromatide;
    Schema.HauteurMaxChromatide = Options.HauteurMaxChromatide;
    Schema.RepartitDimensionsChromosomes();

    std::vector<std::unique_ptr<TDessinIndep>> dessins;
    for (std::int32_t i = 0; i < n; ++i)
        dessins.push_back(TDessinIndep::CreeSur(Schema.LeChromosome(i), &image));
    // The step comes from the evaluated width: the width setting alone can be stale before a first paint.
    std::int32_t w = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        Real lg = 0, ht = 0;
        Schema.LeChromosome(i)->EvalueFixeTaille(lg, ht);
        w = std::max(w, Schema.LeChromosome(i)->GetLargeur());
    }
    std::int32_t hauteur = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        TDessinIndep &d = *dessins[static_cast<std::size_t>(i)];
        d.Bitmap->SetSize(w, d.ObjetRep->GetHauteur());
        d.SetPosition({static_cast<float>(Options.Marge + i * (Options.EspaceDessins + w)),
                       static_cast<float>(Options.Marge)});
        d.Dessine();
        hauteur = std::max(hauteur, d.Bitmap->Height());
    }
    std::int32_t largeur = (Options.EspaceDessins + w) * n + 2 * Options.Marge;
    for (const auto &d : dessins) // a drawing wider than the step still shows whole
        largeur = std::max(largeur, static_cast<std::int32_t>(d->GetPosition().X) + d->Bitmap->Width() +
                                        Options.Marge);
    image.Bitmap.SetSize(largeur, hauteur + 2 * Options.Marge);
    image.Bitmap.Clear();
    QImage rendu = image.Render();
    dessins.clear();
    return rendu;
}

} // namespace caryo
