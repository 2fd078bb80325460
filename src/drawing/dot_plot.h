#pragma once
// The dot plot of two genetic maps: one column per distinct position of the first map, one row per distinct
// position of the second, a cell filled when the two positions carry homologous loci. The matrix is built
// from an index of the second map's name stems and kept sparse (the filled rows of each column), so its cost
// follows the filled cells, not the product of the two position counts. DessinDotPlot paints it, with both
// maps to scale on its edges, headless; the dot-plot sheet and the command line share it.
#include "biology/enums.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace caryo {

class TToile;
class TDonneesCarte;

// A rectangle of whole pixels, right and bottom edges excluded.
struct TRect
{
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Vide() const { return Right <= Left || Bottom <= Top; }
    TRect Union(const TRect &Autre) const;
    friend bool operator==(const TRect &, const TRect &) = default;
};

class MatriceDotPlot
{
public:
    MatriceDotPlot() = default;
    // Classifies both maps when they are not yet. The same map may be given twice.
    MatriceDotPlot(TDonneesCarte &Carte0, TDonneesCarte &Carte1);

    int NombreColonnes() const { return colonnes_; }
    int NombreLignes() const { return lignes_; }
    bool Vide() const { return colonnes_ == 0 || lignes_ == 0; }
    bool Cellule(int I0, int I1) const;
    // The filled rows of column I0, ascending; empty for a column out of range.
    std::span<const std::int32_t> Lignes(int I0) const;
    std::size_t NombreCellules() const { return lignesRemplies_.size(); }
    void Vider();

private:
    int colonnes_ = 0;
    int lignes_ = 0;
    std::vector<std::size_t> debutColonne_;    // colonnes_ + 1 offsets into lignesRemplies_
    std::vector<std::int32_t> lignesRemplies_; // the filled rows, column after column
};

// The names of the loci of position group I of a map, in group order, separated by ", ".
std::string NomsALaPosition(const TDonneesCarte &Carte, int I);

class DessinDotPlot
{
public:
    TDonneesCarte *Carte0 = nullptr; // horizontal axis, drawn under the matrix
    TDonneesCarte *Carte1 = nullptr; // vertical axis, drawn at its left
    MatriceDotPlot DotPlot;
    int MargeGauche = 10, MargeDroite = 10, MargeHaut = 20, MargeBas = 10;
    int LgCarte = 25;   // width of the strip that holds each map
    TRect RectGraphe;   // the matrix area
    Real EchelleCH = 0; // pixels per map unit of the first map
    Real EchelleCV = 0; // pixels per map unit of the second map
    bool FondNoir = true;
    int I0 = -1, I1 = -1; // the highlighted cell, -1 for none

    // The matrix of the current maps (emptied when one is missing).
    void ConstruitDotPlot();
    // The matrix area and the scales for a bitmap of W × H pixels.
    void Dispose(int W, int H);
    // False when a map is missing, a map has no length to scale, or there is no room or no cell: then the
    // matrix and the cursors are not drawn.
    bool MatriceDessinable() const;

    // Both maps on the edges of the matrix.
    void DessineCartes(TToile &LeBitmap) const;
    // The matrix, its cells and the highlighted cell; with a zone, only the pixels inside it change.
    void DessineGraphe(TToile &LeBitmap) const;
    void DessineGraphe(TToile &LeBitmap, const TRect &Zone) const;
    // The whole picture on a bitmap of its own size: white, maps, matrix.
    void Dessine(TToile &LeBitmap);

    // The pixels of a cell, as the matrix paints it.
    TRect RectCellule(int C0, int C1) const;
    // The cell under a pixel; false outside the matrix or when it is not drawn.
    bool CelluleAuPoint(int X, int Y, int &C0, int &C1) const;
    // Where a position lies on its axis: x on the first map's axis, y on the second's.
    Real XPosition(int C0) const;
    Real YPosition(int C1) const;

private:
    void DessineZone(TToile &LeBitmap, const TRect &Zone) const;
};

} // namespace caryo
