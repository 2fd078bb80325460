#pragma once
// The layout of a grid of copies of one picture on a page: sizes in whole millimetres, centring, cells.
#include <QImage>
#include <QRect>

#include <vector>

namespace caryo {

// The settings and the computed sizes of a page layout; every length in whole millimetres.
struct MiseEnPage
{
    int LargeurPage = 210; // page width in the current orientation
    int HauteurPage = 297; // page height in the current orientation
    int NbrLig = 1;        // rows of pictures
    int NbrCol = 1;        // columns of pictures
    int LargDocMM = 0;     // width of one printed picture
    int HautDocMM = 0;     // height of one printed picture
    int MargeGaucheMM = 10;
    int MargeDroiteMM = 10;
    int MargeHautMM = 10;
    int MargeBasMM = 10;
    int EspaceMM = 5;         // between neighbouring pictures, both ways
    double CoefHautSLarg = 1; // the picture's height divided by its width

    bool operator==(const MiseEnPage &) const = default;
};

// Preview pixels per millimetre: an A4 page is 183 pixels high, the same scale on both axes.
inline constexpr double EchelleApercu = 183.0 / 297.0;
// The smallest side, in millimetres, of a picture worth printing.
inline constexpr int TailleMiniMM = 5;
// The margin that "RAZ" gives back, in millimetres.
inline constexpr int MargeInitialeMM = 10;

// Nearest integer, halves to even.
int Arrondi(double Valeur);

// Sizes one picture as large as the margins, spacing and grid allow while keeping its proportions, then
// centres the grid across the direction that has room to spare by widening both of its margins.
// Returns false, leaving Page as it was, when the picture would be too small to print.
bool CalculeCadre(MiseEnPage &Page);

// Margins kept from an earlier print may leave too little room for a new picture or page: puts the left
// and right margins back to MargeInitialeMM, else the top and bottom ones, else all four, whichever first
// lets the picture be printed. Margins that still fit are kept. Returns true when margins were put back.
bool RemetLesMargesQuiNeTiennentPas(MiseEnPage &Page);

// The size of one picture once the four margins are put back to MargeInitialeMM; false when even then
// the picture would be too small.
bool CadreSansMarges(const MiseEnPage &Page, MiseEnPage &SansMarges);

// The cell of each picture, row by row, at Echelle device units per millimetre; each length is rounded
// on its own so that every cell has the same size.
std::vector<QRect> CellulesGrille(const MiseEnPage &Page, double Echelle);

// The page preview: white, of the given size in pixels, with a light grey rectangle per picture. Given the
// picture, each rectangle shows it, scaled to its printed size and edged in the same grey.
QImage ApercuPage(const MiseEnPage &Page, QSize Taille, const QImage &Image = QImage());

// The picture in grey levels (luminance, white stays white), opaque.
QImage NiveauxDeGris(const QImage &Image);

// The picture laid on white paper: transparent parts become white.
QImage ImageSurBlanc(const QImage &Image);

} // namespace caryo
