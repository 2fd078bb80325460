/*
 * Draws a framed key with a title and one line per entry, each a small sample followed by its
 * label. EntreesAffichees assembles the lines from a fixed list plus the groups switched on by
 * three flags, which SuitLesDessins reads from a karyotype drawing. Measuring and painting both go
 * through that list and HauteurLigne, so the frame fits the lines drawn. A change of flags alters
 * the height, so a size evaluated earlier no longer holds.
 */
#include "drawing/band_legend.h"

#include "drawing/canvas.h"
#include "drawing/colours.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/parental_marks.h"
#include "drawing/shape_geometry.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace caryo {

namespace {

constexpr int Marge = 5;
constexpr int LargeurBande = 24, HauteurBande = 12;
constexpr int EcartTexte = 8; // between the band and its label

// Opaque grey with the level repeated in the three colour channels: 191 (0xBF) gives 0xFFBFBFBF.
// The level must lie in 0 to 255, as a larger one would spill into the neighbouring channel.
constexpr TColor32 Gris(int Niveau)
{
    const auto n = static_cast<TColor32>(Niveau);
    return 0xFF000000u | (n << 16) | (n << 8) | n;
}

const char *const Titre = "Bandes";

} // namespace

TLegendeBandes::TLegendeBandes()
{
    Nom = Titre;
    FonteTitre = TFonte{"Arial", 10, true};
    FonteMini = TFonte{"Arial", 10};
}

// Built once, on the first call, and shared by reference, so a caller that wants more lines has to
// work on a copy. For 25 %, 0.75 × 255 = 191.25 gives level 191; for 50 %, 127.5 rounds up to 128.
const std::vector<TLegendeBandes::Entree> &TLegendeBandes::Entrees()
{
    // A gpos band of density d is grey of level round((1 - d / 100) × 255).
    static const std::vector<Entree> entrees{
        {Blanc, "gneg (bande claire)"},
        {Gris(191), "gpos 25 %"},
        {Gris(128), "gpos 50 %"},
        {Gris(64), "gpos 75 %"},
        {Gris(0), "gpos 100 %"},
        {0xFF00FF00, "centromère"},
        {0xFF00FFFF, "hétérochromatine (gvar)"},
        {Blanc, "stalk (constriction secondaire)", Forme::Stalk},
    };
    return entrees;
}

TLegendeBandes::Entree TLegendeBandes::EntreeJonction()
{
    return {Blanc, QCoreApplication::translate("TLegendeBandes", "jonction d'un remaniement").toStdString(),
            Forme::Jonction};
}

// The letter ties the entry to its parent: 'a' for the father's, 'b' for the mother's. Dessines
// passes it on to choose the mark, so letter, colour and label must stay in step.
std::array<TLegendeBandes::Entree, 2> TLegendeBandes::EntreesHomologues()
{
    return {Entree{BleuPaternel, NomHomologue('a'), Forme::Marque, 'a'},
            Entree{VermillonMaternel, NomHomologue('b'), Forme::Marque, 'b'}};
}

std::array<TLegendeBandes::Entree, 2> TLegendeBandes::EntreesRecombinants()
{
    // Translated at each call, so the labels follow the translation installed at that moment,
    // unlike the static list of Entrees.
    const auto texte = [](const char *Texte) {
        return QCoreApplication::translate("TLegendeBandes", Texte).toStdString();
    };
    return {Entree{BleuPaternel, texte("segment de l'homologue paternel (a)"), Forme::Troncon, 'a'},
            Entree{VermillonMaternel, texte("segment de l'homologue maternel (b)"), Forme::Troncon, 'b'}};
}

void TLegendeBandes::SuitLesDessins(const TSchCaryotype *Schema)
{
    // A null drawing clears the three flags, which brings the key back to its fixed lines.
    jonctions_ = Schema && Schema->MontreDesJonctions();
    homologues_ = Schema && Schema->MontreDesHomologues();
    recombinants_ = Schema && Schema->MontreDesRecombinants();
}

std::vector<TLegendeBandes::Entree> TLegendeBandes::EntreesAffichees() const
{
    // A copy, so that the optional lines do not pile up in the shared static list.
    std::vector<Entree> entrees = Entrees();
    if (jonctions_)
        entrees.push_back(EntreeJonction());
    if (homologues_)
        for (const Entree &e : EntreesHomologues())
            entrees.push_back(e);
    if (recombinants_)
        for (const Entree &e : EntreesRecombinants())
            entrees.push_back(e);
    return entrees;
}

int TLegendeBandes::HauteurLigne() const
{
    // "Pp" has both a tall capital and a descender, so it stands for a full line of text. The
    // sample's height is the minimum, and 3 pixels separate the lines.
    return std::max(rnd(HauteurTexte("Pp", FonteMini)), HauteurBande) + 3;
}

void TLegendeBandes::EvalueFixeTaille(Real &Larg, Real &Haut)
{
    Real textes = LongueurTexte(Nom, FonteTitre);
    const std::vector<Entree> entrees = EntreesAffichees();
    for (const Entree &e : entrees)
        textes = std::max<Real>(textes, LargeurBande + EcartTexte + LongueurTexte(e.Texte, FonteMini));
    Larg = 2 * Marge + rnd(textes);
    // The same terms as the vertical steps of Dessines. With a title 16 high and 8 lines of 18,
    // the height is 10 + 16 + 4 + 144 = 174; the lines start at 5 + 16 + 4 = 25 and end at 169,
    // leaving the bottom margin of 5.
    Haut = 2 * Marge + rnd(HauteurTexte(Nom, FonteTitre)) + 4 +
           static_cast<Real>(entrees.size()) * HauteurLigne();
    FLargeur = static_cast<float>(Larg);
    FHauteur = static_cast<float>(Haut);
}

void TLegendeBandes::Dessines(TToile &LeBitmap, TFloatPoint AuPoint)
{
    Real larg = 0, haut = 0;
    EvalueFixeTaille(larg, haut);
    const int x0 = rnd(AuPoint.X), y0 = rnd(AuPoint.Y);
    // The canvas belongs to the caller: its font is put back at the end, after the title and the
    // labels have each set their own.
    const TFonte fonteGardee = LeBitmap.Font;
    LeBitmap.BeginUpdate();
    LeBitmap.FrameRect(x0, y0, x0 + rnd(larg), y0 + rnd(haut), Gris(160));
    LeBitmap.Font = FonteTitre;
    LeBitmap.Textout(x0 + Marge, y0 + Marge, Nom);
    LeBitmap.Font = FonteMini;
    const int hl = HauteurLigne();
    // Measured after the small font is set, since TextHeight is given no font of its own.
    const int hauteurTexte = rnd(LeBitmap.TextHeight("Pp"));
    int y = y0 + Marge + rnd(HauteurTexte(Nom, FonteTitre)) + 4;
    const int x = x0 + Marge;
    for (const Entree &e : EntreesAffichees()) {
        // Centres the sample in its line: for a line of 18 and a sample of 12, it starts 3 pixels
        // down.
        const int yb = y + (hl - HauteurBande) / 2;
        if (e.Sorte == Forme::Jonction) {
            // A band crossed by a join, the line passing its sides as on the ideograms.
            LeBitmap.FillRect(x + 3, yb, x + LargeurBande - 3, yb + HauteurBande, e.Couleur);
            LeBitmap.FrameRect(x + 3, yb, x + LargeurBande - 3, yb + HauteurBande, Noir);
            // The band is inset by 3 pixels on each side while the line takes the full width,
            // hence the overhang. The line is three pixels thick, from milieu - 1 to milieu + 1.
            const int milieu = yb + HauteurBande / 2;
            LeBitmap.FillRect(x, milieu - 1, x + LargeurBande, milieu + 2, Noir);
        } else if (e.Sorte == Forme::Marque) {
            // The added half pixel puts the centre in the middle of a pixel, here x + 12.5 and yb
            // + 6.5.
            DessineMarqueHomologue(LeBitmap, e.Homologue,
                                   {static_cast<float>(x) + LargeurBande / 2.0f + 0.5f,
                                    static_cast<float>(yb) + HauteurBande / 2.0f + 0.5f});
        } else if (e.Sorte == Forme::Troncon) {
            // A piece of the stripe, upright as along a chromatid, as wide.
            const Real gauche = x + std::floor((LargeurBande - TSchChromosome::LargeurOrigines) / 2);
            for (const FormeParentale &f : BandeParentale(
                     e.Homologue, gauche, yb, gauche + TSchChromosome::LargeurOrigines, yb + HauteurBande))
                f.Polygone.Dessine(LeBitmap, f.Remplissage, f.Contour);
        } else if (e.Sorte == Forme::Stalk) {
            // As an ideogram draws it: a thread one pixel wide, outlined.
            const int milieu = x + LargeurBande / 2 - 1;
            LeBitmap.FillRect(milieu, yb, milieu + 3, yb + HauteurBande, e.Couleur);
            LeBitmap.FrameRect(milieu, yb, milieu + 3, yb + HauteurBande, Noir);
        } else {
            LeBitmap.FillRect(x, yb, x + LargeurBande, yb + HauteurBande, e.Couleur);
            LeBitmap.FrameRect(x, yb, x + LargeurBande, yb + HauteurBande, Noir);
        }
        // The label starts at the same x whatever the sample's shape, and is centred on its own
        // height, not the sample's.
        LeBitmap.Textout(x + LargeurBande + EcartTexte, y + (hl - hauteurTexte) / 2, e.Texte);
        y += hl;
    }
    LeBitmap.Font = fonteGardee;
    LeBitmap.EndUpdate();
}

} // namespace caryo
