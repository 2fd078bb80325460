#include "printing/page_layout.h"

#include <QPainter>

#include <cmath>

namespace caryo {

int Arrondi(double Valeur)
{
    // The default floating-point rounding mode rounds halves to even.
    return static_cast<int>(std::lrint(Valeur));
}

bool CalculeCadre(MiseEnPage &Page)
{
    // Worked on a copy: a picture found too small must leave the margins shown to the user untouched.
    MiseEnPage P = Page;
    if (P.NbrLig < 1 || P.NbrCol < 1 || P.CoefHautSLarg <= 0) {
        return false;
    }
    // Integer divisions truncate toward zero, as the sizes are whole millimetres.
    const int l =
        (P.LargeurPage - P.MargeGaucheMM - P.MargeDroiteMM - (P.NbrCol - 1) * P.EspaceMM) / P.NbrCol;
    if (l <= TailleMiniMM || Arrondi(l * P.CoefHautSLarg) <= TailleMiniMM) {
        return false;
    }
    P.LargDocMM = l;
    const int h = (P.HauteurPage - P.MargeHautMM - P.MargeBasMM - (P.NbrLig - 1) * P.EspaceMM) / P.NbrLig;
    if (h < Arrondi(P.LargDocMM * P.CoefHautSLarg)) {
        // The height limits the size: the spare width is shared between the left and right margins.
        P.HautDocMM = h;
        P.LargDocMM = Arrondi(P.HautDocMM / P.CoefHautSLarg);
        const int reste = P.LargeurPage - P.MargeGaucheMM - P.MargeDroiteMM - P.LargDocMM * P.NbrCol -
                          (P.NbrCol - 1) * P.EspaceMM;
        if (reste > 1) {
            P.MargeGaucheMM += reste / 2;
            P.MargeDroiteMM += reste / 2;
        }
    } else {
        // The width limits the size: the spare height is shared between the top and bottom margins.
        P.HautDocMM = Arrondi(P.LargDocMM * P.CoefHautSLarg);
        const int reste = P.HauteurPage - P.MargeHautMM - P.MargeBasMM - P.HautDocMM * P.NbrLig -
                          (P.NbrLig - 1) * P.EspaceMM;
        if (reste > 1) {
            P.MargeHautMM += reste / 2;
            P.MargeBasMM += reste / 2;
        }
    }
    // A very tall picture limited by the height can end up too narrow as well as too short.
    if (P.HautDocMM < TailleMiniMM || P.LargDocMM < TailleMiniMM) {
        return false;
    }
    Page = P;
    return true;
}

namespace {

bool Tient(const MiseEnPage &Page)
{
    MiseEnPage Essai = Page;
    return CalculeCadre(Essai);
}

} // namespace

bool RemetLesMargesQuiNeTiennentPas(MiseEnPage &Page)
{
    if (Tient(Page)) {
        return false;
    }
    MiseEnPage Largeur = Page;
    Largeur.MargeGaucheMM = Largeur.MargeDroiteMM = MargeInitialeMM;
    MiseEnPage Hauteur = Page;
    Hauteur.MargeHautMM = Hauteur.MargeBasMM = MargeInitialeMM;
    MiseEnPage Toutes = Largeur;
    Toutes.MargeHautMM = Toutes.MargeBasMM = MargeInitialeMM;
    for (const MiseEnPage *Essai : {&Largeur, &Hauteur, &Toutes}) {
        if (Tient(*Essai)) {
            const bool Change = !(*Essai == Page);
            Page = *Essai;
            return Change;
        }
    }
    return false;
}

bool CadreSansMarges(const MiseEnPage &Page, MiseEnPage &SansMarges)
{
    SansMarges = Page;
    SansMarges.MargeGaucheMM = SansMarges.MargeDroiteMM = MargeInitialeMM;
    SansMarges.MargeHautMM = SansMarges.MargeBasMM = MargeInitialeMM;
    return CalculeCadre(SansMarges);
}

std::vector<QRect> CellulesGrille(const MiseEnPage &Page, double Echelle)
{
    const int gx = Arrondi(Page.MargeGaucheMM * Echelle);
    const int gy = Arrondi(Page.MargeHautMM * Echelle);
    const int w = Arrondi(Page.LargDocMM * Echelle);
    const int h = Arrondi(Page.HautDocMM * Echelle);
    const int sx = Arrondi((Page.LargDocMM + Page.EspaceMM) * Echelle);
    const int sy = Arrondi((Page.HautDocMM + Page.EspaceMM) * Echelle);
    std::vector<QRect> Cellules;
    if (w <= 0 || h <= 0) {
        return Cellules;
    }
    Cellules.reserve(static_cast<std::size_t>(std::max(Page.NbrLig, 0) * std::max(Page.NbrCol, 0)));
    for (int r = 0; r < Page.NbrLig; ++r) {
        for (int c = 0; c < Page.NbrCol; ++c) {
            Cellules.emplace_back(c * sx + gx, r * sy + gy, w, h);
        }
    }
    return Cellules;
}

QImage ApercuPage(const MiseEnPage &Page, QSize Taille, const QImage &Image)
{
    QImage Apercu(Taille, QImage::Format_ARGB32);
    Apercu.fill(QColor::fromRgba(0xFFFFFFFF));
    const QColor Gris = QColor::fromRgba(0xFFBFBFBF);
    const std::vector<QRect> Cellules = CellulesGrille(Page, EchelleApercu);
    QPainter Peintre(&Apercu);
    if (Image.isNull() || Cellules.empty() || Cellules.front().width() < 3 || Cellules.front().height() < 3) {
        for (const QRect &Cellule : Cellules) {
            Peintre.fillRect(Cellule, Gris);
        }
        return Apercu;
    }
    // Scaled once for all the cells, which share one size; the grey edge keeps a white picture's place
    // visible on the white page.
    const QImage Vignette =
        ImageSurBlanc(Image).scaled(Cellules.front().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (const QRect &Cellule : Cellules) {
        Peintre.drawImage(Cellule.topLeft(), Vignette);
        Peintre.fillRect(QRect(Cellule.left(), Cellule.top(), Cellule.width(), 1), Gris);
        Peintre.fillRect(QRect(Cellule.left(), Cellule.bottom(), Cellule.width(), 1), Gris);
        Peintre.fillRect(QRect(Cellule.left(), Cellule.top(), 1, Cellule.height()), Gris);
        Peintre.fillRect(QRect(Cellule.right(), Cellule.top(), 1, Cellule.height()), Gris);
    }
    return Apercu;
}

QImage NiveauxDeGris(const QImage &Image)
{
    QImage Gris = ImageSurBlanc(Image);
    for (int y = 0; y < Gris.height(); ++y) {
        auto *Ligne = reinterpret_cast<QRgb *>(Gris.scanLine(y));
        for (int x = 0; x < Gris.width(); ++x) {
            const QRgb p = Ligne[x];
            // Weights summing to 256 so that white stays white.
            const int g = (77 * qRed(p) + 150 * qGreen(p) + 29 * qBlue(p)) >> 8;
            Ligne[x] = qRgb(g, g, g);
        }
    }
    return Gris;
}

QImage ImageSurBlanc(const QImage &Image)
{
    QImage Opaque(Image.size(), QImage::Format_RGB32);
    Opaque.fill(Qt::white);
    QPainter Peintre(&Opaque);
    Peintre.drawImage(0, 0, Image);
    return Opaque;
}

} // namespace caryo
