/*
 * Builds sheet pictures of the karyotype maps and of the world map with an optional legend. Each
 * builder measures its drawings first, refuses sizes outside 1 to CoteMax by throwing, and only
 * then creates the image. The painting is handed over as closures that hold references or pointers
 * to the drawings, not copies. Positions worked out during measuring are therefore captured by
 * value.
 */
#include "drawing/map_pictures.h"

#include "drawing/canvas.h"
#include "drawing/geographic_legend.h"
#include "drawing/geographic_map.h"
#include "drawing/karyotype_maps.h"

#include <string>

namespace caryo {

namespace {

constexpr int CoteMax = 32000; // pixels; beyond, a picture is not worth allocating

void VerifieTaille(Real Largeur, Real Hauteur)
{
    // Written as a negated conjunction so that a NaN size, for which every comparison is false, is
    // refused too.
    if (!(Largeur >= 1 && Hauteur >= 1 && Largeur <= CoteMax && Hauteur <= CoteMax))
        throw ErreurTailleImage("image de " + std::to_string(rnd(std::min<Real>(Largeur, 1e9))) + " x " +
                                std::to_string(rnd(std::min<Real>(Hauteur, 1e9))) +
                                " pixels : trop grande ou vide (au plus " + std::to_string(CoteMax) +
                                " de côté)");
}

} // namespace

ImageFeuille ImageCartesCaryotype(TCarteCaryotype &Cartes)
{
    Real l = 0, h = 0;
    Cartes.EvalueFixeTaille(l, h);
    VerifieTaille(l, h);
    ImageFeuille image(rnd(l) + 1, rnd(h) + 1);
    image.Ajoute([&Cartes](TToile &Toile) { Cartes.Dessines(Toile, {0, 0}); });
    return image;
}

ImageFeuille ImageCarteGeo(TCarteGeo &Carte, TLegendeGeo *Legende, int Largeur, int Hauteur)
{
    VerifieTaille(Largeur, Hauteur);
    constexpr int marge = 10;
    Real l = std::max(1, Largeur - 2 * marge), h = std::max(1, Hauteur - 2 * marge);
    Carte.EvalueFixeTaille(l, h);
    Real ll = 0, hl = 0;
    const bool avecLegende = Legende && !Legende->Etiquettes.empty();
    if (avecLegende)
        Legende->EvalueFixeTaille(ll, hl);
    // The legend stands right of the part of the map actually painted (a tall frame paints it narrower).
    const QImage &monde = Carte.Planisphere();
    // With Largeur 800, a map painted 780 wide puts the legend at 10 + 780 + 10 = 800; a legend
    // 100 wide then makes the picture 911 wide.
    const int largeurCarte = Carte.Fenetre(monde.width(), monde.height()).Largeur;
    const int xLegende = marge + largeurCarte + marge;
    const int largeurTotale = avecLegende ? std::max(Largeur, xLegende + rnd(ll) + marge + 1) : Largeur;
    const int hauteurTotale = avecLegende ? std::max(Hauteur, rnd(hl) + 2 * marge + 1) : Hauteur;
    // Checked again because the legend may have pushed a valid requested size past the limit.
    VerifieTaille(largeurTotale, hauteurTotale);
    ImageFeuille image(largeurTotale, hauteurTotale);
    image.Ajoute([&Carte](TToile &Toile) { Carte.Dessines(Toile, {marge, marge}); });
    if (avecLegende) {
        const QRect cadre(xLegende - 1, marge - 1, rnd(ll) + 2, rnd(hl) + 2);
        image.Ajoute([Legende, cadre](TToile &Toile) {
            // QRect::right() is left + width - 1, hence the + 1 to pass the edges as left + width
            // and top + height.
            Toile.FrameRect(cadre.left(), cadre.top(), cadre.right() + 1, cadre.bottom() + 1, 0xFF000000);
            Legende->Dessines(Toile, {static_cast<float>(cadre.left() + 1), static_cast<float>(marge)});
        });
    }
    return image;
}

} // namespace caryo
