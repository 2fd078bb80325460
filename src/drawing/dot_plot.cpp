/*
 * Finds the homologous positions of two maps, stores them as a sparse matrix and paints it between
 * the two maps. Dessine runs the whole chain: Dispose sets the matrix area and the scales,
 * ConstruitDotPlot fills the matrix, then the maps and the cells are painted from that shared
 * state. Cells are spaced evenly by rank, while the ticks of the maps follow real positions, so a
 * cell and its tick need not line up. Whoever paints or looks up a cell without Dessine must have
 * called Dispose and ConstruitDotPlot before.
 */
#include "drawing/dot_plot.h"
#include "drawing/colours.h"

#include "biology/genetic_map.h"
#include "drawing/bitmap32.h"
#include "drawing/ellipse.h"
#include "drawing/homologous_loci.h"
#include "drawing/types2d.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace caryo {

namespace {

constexpr TColor32 VertFonce = 0xFF007F00;
constexpr TColor32 VertClair = 0xFF00FF00;
constexpr TColor32 Gris = 0xFF808080;
constexpr const char *Separateur = "-";

// Rejects the infinite or undefined result of dividing by a zero length, and the zero or negative
// scale of a picture without room.
bool EchelleValide(Real e)
{
    return std::isfinite(e) && e > 0;
}

} // namespace

// An empty rectangle adds nothing, wherever it lies: joining {0, 0, 0, 0} to {5, 5, 9, 9} gives
// the latter, where plain minima would stretch it to the origin.
TRect TRect::Union(const TRect &Autre) const
{
    if (Vide())
        return Autre;
    if (Autre.Vide())
        return *this;
    return {std::min(Left, Autre.Left), std::min(Top, Autre.Top), std::max(Right, Autre.Right),
            std::max(Bottom, Autre.Bottom)};
}

MatriceDotPlot::MatriceDotPlot(TDonneesCarte &Carte0, TDonneesCarte &Carte1)
{
    if (Carte0.NbPositions == 0)
        Carte0.ClasseGenes();
    // The index classifies the second map when it is not yet.
    const IndexHomologues index(Carte1, Separateur);
    colonnes_ = Carte0.NbPositions;
    lignes_ = Carte1.NbPositions;
    // With one map empty the other count may still be positive; Vider brings both to zero, in step
    // with the empty arrays.
    if (Vide()) {
        Vider();
        return;
    }
    // Column i occupies the entries from debutColonne_[i] up to debutColonne_[i + 1]. Columns
    // filled at rows {0, 2}, {} and {1} give the offsets 0, 2, 2, 3.
    debutColonne_.reserve(static_cast<std::size_t>(colonnes_) + 1);
    debutColonne_.push_back(0);
    // The last column that filled each row: a row is listed once per column, however many pairs match.
    std::vector<std::int32_t> marque(static_cast<std::size_t>(lignes_), -1);
    std::vector<std::string_view> racines;
    for (std::int32_t i0 = 0; i0 < colonnes_; ++i0) {
        racines.clear();
        for (const TEmplacementGene *locus : Carte0.ListeGenesParPosition[static_cast<std::size_t>(i0)])
            if (const std::string_view r = RacineGene(locus->Nom, Separateur); !r.empty())
                racines.push_back(r);
        // Sorting brings equal stems together for unique, so a stem shared by several loci of the
        // position is looked up once.
        std::sort(racines.begin(), racines.end());
        racines.erase(std::unique(racines.begin(), racines.end()), racines.end());
        const std::size_t debut = lignesRemplies_.size();
        // A stem holds no separator, so it is its own stem in the index.
        for (const std::string_view r : racines)
            for (const IndexHomologues::Occurrence &o : index.Homologues(r))
                if (std::int32_t &m = marque[static_cast<std::size_t>(o.Position)]; m != i0) {
                    // Storing the column number spares resetting the marks, as each column has its
                    // own number.
                    m = i0;
                    lignesRemplies_.push_back(o.Position);
                }
        // Only this column's part is sorted. Cellule and DessineZone search it by halves and need
        // the ascending order.
        std::sort(lignesRemplies_.begin() + static_cast<std::ptrdiff_t>(debut), lignesRemplies_.end());
        // Pushed for an empty column too, or the offsets of the following columns would shift.
        debutColonne_.push_back(lignesRemplies_.size());
    }
    lignesRemplies_.shrink_to_fit();
}

std::span<const std::int32_t> MatriceDotPlot::Lignes(int I0) const
{
    // This test also covers an emptied matrix, which has no offsets to read.
    if (I0 < 0 || I0 >= colonnes_)
        return {};
    const std::size_t debut = debutColonne_[static_cast<std::size_t>(I0)];
    const std::size_t fin = debutColonne_[static_cast<std::size_t>(I0) + 1];
    return {lignesRemplies_.data() + debut, fin - debut};
}

bool MatriceDotPlot::Cellule(int I0, int I1) const
{
    // A row or column out of range is simply not found, so the answer is false.
    const std::span<const std::int32_t> lignes = Lignes(I0);
    return std::binary_search(lignes.begin(), lignes.end(), I1);
}

void MatriceDotPlot::Vider()
{
    colonnes_ = lignes_ = 0;
    debutColonne_.clear();
    lignesRemplies_.clear();
}

std::string NomsALaPosition(const TDonneesCarte &Carte, int I)
{
    std::string noms;
    if (I < 0 || I >= static_cast<int>(Carte.ListeGenesParPosition.size()))
        return noms;
    for (const TEmplacementGene *locus : Carte.ListeGenesParPosition[static_cast<std::size_t>(I)]) {
        if (!noms.empty())
            noms += ", ";
        noms += locus->Nom;
    }
    return noms;
}

void DessinDotPlot::ConstruitDotPlot()
{
    // Emptied before the test, so that removing a map does not leave the previous matrix in place.
    DotPlot.Vider();
    if (!Carte0 || !Carte1)
        return;
    DotPlot = MatriceDotPlot(*Carte0, *Carte1);
}

void DessinDotPlot::Dispose(int W, int H)
{
    // With the default margins, a bitmap of 200 × 200 gives the area {35, 20, 190, 165}, that is
    // 155 × 145 pixels.
    RectGraphe = {MargeGauche + LgCarte, MargeHaut, W - MargeDroite, H - LgCarte - MargeBas};
    // Zero scales make MatriceDessinable false when a map is missing.
    EchelleCH = EchelleCV = 0;
    if (!Carte0 || !Carte1)
        return;
    const Real wg = W - LgCarte - MargeGauche - MargeDroite;
    const Real hg = H - LgCarte - MargeHaut - MargeBas;
    // A map without length gives no scale (an infinite or undefined one): it is then left undrawn.
    EchelleCV = hg / (Carte1->Fin - Carte1->Debut);
    EchelleCH = wg / (Carte0->Fin - Carte0->Debut);
}

bool DessinDotPlot::MatriceDessinable() const
{
    return Carte0 && Carte1 && !DotPlot.Vide() && !RectGraphe.Vide() && EchelleValide(EchelleCH) &&
           EchelleValide(EchelleCV);
}

// C0 must be a valid position of Carte0, and Dispose must have set the scale; neither is checked
// here.
Real DessinDotPlot::XPosition(int C0) const
{
    return (Carte0->ListePositions[static_cast<std::size_t>(C0)] - Carte0->Debut) * EchelleCH +
           RectGraphe.Left;
}

Real DessinDotPlot::YPosition(int C1) const
{
    return (Carte1->ListePositions[static_cast<std::size_t>(C1)] - Carte1->Debut) * EchelleCV +
           RectGraphe.Top;
}

void DessinDotPlot::DessineCartes(TToile &LeBitmap) const
{
    if (!Carte0 || !Carte1)
        return;
    const int mg = MargeGauche, mh = MargeHaut;
    const int wg = RectGraphe.Width(), hg = RectGraphe.Height();
    LeBitmap.BeginUpdate();
    LeBitmap.Font.Couleur = Noir;

    // The second map, upright in the left strip.
    LeBitmap.Textout(mg, 2, Carte1->Nom);
    // Each map is tested on its own scale, so one without length does not prevent the other from
    // being drawn.
    if (EchelleValide(EchelleCV) && hg > 0) {
        for (int dx = 5; dx <= 7; ++dx)
            LeBitmap.VertLine(mg + dx, mh, mh + hg, Noir);
        for (const Real p : Carte1->ListePositions) {
            const int y = rnd((p - Carte1->Debut) * EchelleCV + mh);
            LeBitmap.HorzLine(mg + 2, y, mg + 10, Noir);
        }
        // A negative number means no centromere to draw; otherwise it serves as an index into the
        // positions.
        if (const std::int32_t c = Carte1->NumCentromere(); c >= 0)
            TraceEllipse(LeBitmap, QPoint(mg + 6, rnd(YPosition(c))), 8, 6, 3, Transparent, VertClair);
    }

    // The first map, lying in the bottom strip.
    const int yb = mh + hg + 12;
    LeBitmap.Textout(mg, yb - 7, Carte0->Nom);
    if (EchelleValide(EchelleCH) && wg > 0) {
        for (int dy = 3; dy <= 5; ++dy)
            LeBitmap.HorzLine(mg + LgCarte, yb + dy, mg + LgCarte + wg, Noir);
        for (const Real p : Carte0->ListePositions) {
            // mg + LgCarte is the left edge of the matrix area, so the ticks agree with XPosition.
            const int x = rnd((p - Carte0->Debut) * EchelleCH + mg + LgCarte);
            LeBitmap.VertLine(x, yb, yb + 8, Noir);
        }
        if (const std::int32_t c = Carte0->NumCentromere(); c >= 0)
            TraceEllipse(LeBitmap, QPoint(rnd(XPosition(c)), yb + 4), 6, 8, 3, Transparent, VertClair);
    }
    LeBitmap.EndUpdate();
}

// Divides by the matrix counts, so the matrix must not be empty. With 1000 columns on 100 pixels,
// column 12 starts at pixel 1 and would also end there; the minimum makes it end at 2.
TRect DessinDotPlot::RectCellule(int C0, int C1) const
{
    const Real dx = static_cast<Real>(RectGraphe.Width()) / DotPlot.NombreColonnes();
    const Real dy = static_cast<Real>(RectGraphe.Height()) / DotPlot.NombreLignes();
    const int x = RectGraphe.Left + rnd(C0 * dx);
    const int y = RectGraphe.Top + rnd(C1 * dy);
    // At least one pixel each way: where positions outnumber pixels, a cell would otherwise vanish.
    return {x, y, std::max(rnd(x + dx), x + 1), std::max(rnd(y + dy), y + 1)};
}

bool DessinDotPlot::CelluleAuPoint(int X, int Y, int &C0, int &C1) const
{
    // Set first, so a false result leaves no cell selected in the caller's variables.
    C0 = C1 = -1;
    if (!MatriceDessinable())
        return false;
    const int dx = X - RectGraphe.Left, dy = Y - RectGraphe.Top;
    const int wr = RectGraphe.Width(), hr = RectGraphe.Height();
    if (dx < 0 || dy < 0 || dx >= wr || dy >= hr)
        return false;
    const Real kx = static_cast<Real>(DotPlot.NombreColonnes()) / wr;
    const Real ky = static_cast<Real>(DotPlot.NombreLignes()) / hr;
    // On 100 pixels and 4 columns, pixel 99 gives 3.96, hence column 3. The minimum keeps a
    // product rounded up to the count inside the matrix.
    C0 = std::min(static_cast<int>(dx * kx), DotPlot.NombreColonnes() - 1);
    C1 = std::min(static_cast<int>(dy * ky), DotPlot.NombreLignes() - 1);
    return true;
}

void DessinDotPlot::DessineGraphe(TToile &LeBitmap) const
{
    DessineZone(LeBitmap, {0, 0, LeBitmap.Width(), LeBitmap.Height()});
}

void DessinDotPlot::DessineGraphe(TToile &LeBitmap, const TRect &Zone) const
{
    DessineZone(LeBitmap, Zone);
}

void DessinDotPlot::DessineZone(TToile &LeBitmap, const TRect &Zone) const
{
    if (!MatriceDessinable() || Zone.Vide())
        return;
    QPainter *peintre = LeBitmap.Peintre();
    if (!peintre)
        return;
    const int nc = DotPlot.NombreColonnes(), nl = DotPlot.NombreLignes();
    const TRect &r = RectGraphe;
    const Real dx = static_cast<Real>(r.Width()) / nc;
    const Real dy = static_cast<Real>(r.Height()) / nl;

    LeBitmap.BeginUpdate();
    // Saved so that the clipping set below ends with this call.
    peintre->save();
    // Painting clipped to the zone gives there exactly the pixels of a whole redraw; a whole picture needs
    // no clipping (which some vector devices lack).
    if (Zone.Left > 0 || Zone.Top > 0 || Zone.Right < LeBitmap.Width() || Zone.Bottom < LeBitmap.Height())
        peintre->setClipRect(QRect(Zone.Left, Zone.Top, Zone.Width(), Zone.Height()));
    if (FondNoir) {
        LeBitmap.FillRect(r.Left, r.Top, r.Right, r.Bottom, Noir);
    } else {
        LeBitmap.FillRect(r.Left, r.Top, r.Right, r.Bottom, Blanc);
        LeBitmap.FrameRect(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1, Noir);
    }
    // Cells that may reach the zone: a cell begins at most half a pixel before its rank's place and ends at
    // most one pixel after the next one.
    const auto borne = [](double v, int haut) { return static_cast<int>(std::clamp(v, 0.0, double(haut))); };
    // The bounds are deliberately wide, as the clipping removes the excess. With Left = 35, cells
    // 10 pixels wide and a zone from 85 to 95, columns 3 to 8 are tried. Clamping comes before the
    // conversion to int, so a far-off zone cannot overflow it.
    const int c0 = borne(std::floor((Zone.Left - r.Left - 2) / dx) - 1, nc - 1);
    const int c1 = borne(std::ceil((Zone.Right - r.Left + 1) / dx) + 1, nc - 1);
    const int l0 = borne(std::floor((Zone.Top - r.Top - 2) / dy) - 1, nl - 1);
    const int l1 = borne(std::ceil((Zone.Bottom - r.Top + 1) / dy) + 1, nl - 1);
    for (int i0 = c0; i0 <= c1; ++i0) {
        const std::span<const std::int32_t> lignes = DotPlot.Lignes(i0);
        // Rows are ascending, so the search jumps to the first one in reach and the loop stops
        // past the last.
        for (auto it = std::lower_bound(lignes.begin(), lignes.end(), l0); it != lignes.end() && *it <= l1;
             ++it) {
            const TRect c = RectCellule(i0, *it);
            LeBitmap.FillRect(c.Left, c.Top, c.Right, c.Bottom, VertFonce);
        }
    }
    // Painted last, to lie over neighbouring cells. The range test skips -1 and a highlight left
    // from a larger matrix.
    if (I0 >= 0 && I1 >= 0 && I0 < nc && I1 < nl) {
        const TRect c = RectCellule(I0, I1);
        LeBitmap.FillRect(c.Left, c.Top, c.Right, c.Bottom, DotPlot.Cellule(I0, I1) ? VertClair : Gris);
    }
    peintre->restore();
    LeBitmap.EndUpdate();
}

void DessinDotPlot::Dessine(TToile &LeBitmap)
{
    LeBitmap.Clear(Blanc);
    // Must come before both drawing steps, which read the area and the scales.
    Dispose(LeBitmap.Width(), LeBitmap.Height());
    // Comes before the maps are drawn because it classifies those not yet classified.
    ConstruitDotPlot();
    DessineCartes(LeBitmap);
    DessineGraphe(LeBitmap);
}

} // namespace caryo
