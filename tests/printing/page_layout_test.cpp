#include "printing/page_layout.h"

#include <gtest/gtest.h>

#include <QColor>

namespace caryo {
namespace {

struct CasCadre
{
    const char *Nom;
    MiseEnPage Entree;
    int Largeur, Hauteur;          // expected size of one picture, mm
    int Gauche, Droite, Haut, Bas; // expected margins after centring, mm
};

MiseEnPage Mise(int Lig, int Col, double Coef)
{
    MiseEnPage P;
    P.NbrLig = Lig;
    P.NbrCol = Col;
    P.CoefHautSLarg = Coef;
    return P;
}

MiseEnPage AvecMarges(MiseEnPage P, int Gauche, int Droite, int Haut, int Bas)
{
    P.MargeGaucheMM = Gauche;
    P.MargeDroiteMM = Droite;
    P.MargeHautMM = Haut;
    P.MargeBasMM = Bas;
    return P;
}

MiseEnPage Paysage(MiseEnPage P)
{
    P.LargeurPage = 297;
    P.HauteurPage = 210;
    return P;
}

class CalculeCadreCas : public ::testing::TestWithParam<CasCadre>
{
};

TEST_P(CalculeCadreCas, SizesAndCentres)
{
    const CasCadre &Cas = GetParam();
    MiseEnPage P = Cas.Entree;
    ASSERT_TRUE(CalculeCadre(P));
    EXPECT_EQ(P.LargDocMM, Cas.Largeur);
    EXPECT_EQ(P.HautDocMM, Cas.Hauteur);
    EXPECT_EQ(P.MargeGaucheMM, Cas.Gauche);
    EXPECT_EQ(P.MargeDroiteMM, Cas.Droite);
    EXPECT_EQ(P.MargeHautMM, Cas.Haut);
    EXPECT_EQ(P.MargeBasMM, Cas.Bas);
    // The grid fits on the page.
    EXPECT_LE(P.MargeGaucheMM + P.NbrCol * P.LargDocMM + (P.NbrCol - 1) * P.EspaceMM + P.MargeDroiteMM,
              P.LargeurPage);
    EXPECT_LE(P.MargeHautMM + P.NbrLig * P.HautDocMM + (P.NbrLig - 1) * P.EspaceMM + P.MargeBasMM,
              P.HauteurPage);
    // Checking again, as a user clicking "Vérifier" twice does, keeps the layout.
    MiseEnPage Encore = P;
    ASSERT_TRUE(CalculeCadre(Encore));
    EXPECT_EQ(Encore, P);
}

INSTANTIATE_TEST_SUITE_P(
    Exemples, CalculeCadreCas,
    ::testing::Values(
        // A square on A4: 190 mm wide, and the 87 mm of spare height split between top and bottom.
        CasCadre{"carre", Mise(1, 1, 1.0), 190, 190, 10, 10, 53, 53},
        // Two rows: the height limits to 136 mm and the sides grow by (190 - 136) div 2.
        CasCadre{"deux_lignes", Mise(2, 1, 1.0), 136, 136, 37, 37, 10, 10},
        // Ten columns of a picture three times higher than wide.
        CasCadre{"dix_colonnes", Mise(1, 10, 3.0), 14, 42, 10, 10, 127, 127},
        // Landscape: the page is 297 x 210 and the height limits.
        CasCadre{"paysage", Paysage(Mise(1, 1, 1.0)), 190, 190, 53, 53, 10, 10},
        // 189 x 0.5 = 94.5 rounds to the even 94; 191 x 0.5 = 95.5 to 96.
        CasCadre{"demi_vers_pair_bas", AvecMarges(Mise(1, 1, 0.5), 10, 11, 10, 10), 189, 94, 10, 11, 101,
                 101},
        CasCadre{"demi_vers_pair_haut", AvecMarges(Mise(1, 1, 0.5), 10, 9, 10, 10), 191, 96, 10, 9, 100, 100},
        // A spare of exactly 1 mm is not shared out.
        CasCadre{"reste_un", AvecMarges(Mise(1, 1, 1.0), 10, 10, 53, 53), 190, 190, 10, 10, 53, 53}),
    [](const ::testing::TestParamInfo<CasCadre> &Info) { return std::string(Info.param.Nom); });

TEST(CalculeCadre, TooSmallPicturesAreRefusedWithoutTouchingTheLayout)
{
    const MiseEnPage Refuses[] = {
        AvecMarges(Mise(1, 1, 1.0), 100, 105, 10, 10), // 5 mm of width left
        Mise(1, 1, 0.02),                              // 190 mm wide but under 4 mm high
        [] {                                           // ten rows 4 mm high: the sides would have grown
            MiseEnPage P = Mise(10, 1, 1.0);
            P.EspaceMM = 26;
            return P;
        }(),
        Mise(1, 1, 100.0),                             // 277 mm high but 3 mm wide
        AvecMarges(Mise(1, 1, 1.0), 10, 10, 200, 200), // margins past the page
    };
    for (const MiseEnPage &Entree : Refuses) {
        MiseEnPage P = Entree;
        EXPECT_FALSE(CalculeCadre(P)) << P.NbrLig << " x " << P.NbrCol << ", coef " << P.CoefHautSLarg;
        EXPECT_EQ(P, Entree);
    }
    // Just above the limits.
    MiseEnPage Limite = AvecMarges(Mise(1, 1, 1.0), 100, 104, 10, 10);
    ASSERT_TRUE(CalculeCadre(Limite));
    EXPECT_EQ(Limite.LargDocMM, 6);
}

TEST(CellulesGrille, EachLengthIsRoundedOnItsOwn)
{
    MiseEnPage P = AvecMarges(Mise(2, 2, 1.0), 37, 37, 10, 10);
    P.LargDocMM = 136;
    P.HautDocMM = 136;
    // At 1 unit per mm the cells are the millimetres themselves.
    const std::vector<QRect> Mm = CellulesGrille(P, 1.0);
    const std::vector<QRect> AttenduMm{QRect(37, 10, 136, 136), QRect(178, 10, 136, 136),
                                       QRect(37, 151, 136, 136), QRect(178, 151, 136, 136)};
    EXPECT_EQ(Mm, AttenduMm);
    // In the preview: gx 22.8 -> 23, gy 6.16 -> 6, side 83.8 -> 84, step 86.9 -> 87.
    const std::vector<QRect> Apercu = CellulesGrille(P, EchelleApercu);
    const std::vector<QRect> AttenduApercu{QRect(23, 6, 84, 84), QRect(110, 6, 84, 84), QRect(23, 93, 84, 84),
                                           QRect(110, 93, 84, 84)};
    EXPECT_EQ(Apercu, AttenduApercu);
    P.LargDocMM = 0;
    EXPECT_TRUE(CellulesGrille(P, 1.0).empty());
}

TEST(ApercuPage, GreyCellsOnWhiteWithRightAndBottomEdgesExcluded)
{
    MiseEnPage P = Mise(1, 1, 1.0);
    ASSERT_TRUE(CalculeCadre(P)); // 190 x 190 at (10, 53)
    const QImage A = ApercuPage(P, QSize(130, 183));
    ASSERT_EQ(A.size(), QSize(130, 183));
    // gx = round(6.16) = 6, gy = round(32.65) = 33, side = round(117.07) = 117.
    const QRgb Gris = 0xFFBFBFBF;
    const QRgb Blanc = 0xFFFFFFFF;
    EXPECT_EQ(A.pixel(6, 33), Gris);
    EXPECT_EQ(A.pixel(122, 149), Gris);
    EXPECT_EQ(A.pixel(123, 149), Blanc);
    EXPECT_EQ(A.pixel(122, 150), Blanc);
    EXPECT_EQ(A.pixel(5, 33), Blanc);
    EXPECT_EQ(A.pixel(6, 32), Blanc);
    EXPECT_EQ(A.pixel(0, 0), Blanc);
}

TEST(RemetLesMargesQuiNeTiennentPas, PutsBackOnlyTheMarginsThatLeaveNoRoom)
{
    struct Cas
    {
        const char *Nom;
        MiseEnPage Entree;
        bool Change;
        int Gauche, Droite, Haut, Bas; // margins afterwards
    };
    const Cas Table[] = {
        // Margins that still leave room are the user's: kept.
        {"tiennent", AvecMarges(Mise(1, 1, 0.5), 30, 40, 20, 25), false, 30, 40, 20, 25},
        // The sides that centred a very tall picture (10 + 81 mm) leave 28 mm for a very wide one.
        {"cotes", AvecMarges(Mise(1, 1, 0.1), 91, 91, 20, 25), true, 10, 10, 20, 25},
        // The top and bottom of a very wide picture leave 17 mm of height for a very tall one.
        {"haut_bas", AvecMarges(Mise(1, 1, 10.0), 30, 30, 140, 140), true, 30, 30, 10, 10},
        // Neither pair alone gives room: all four go back.
        {"toutes", AvecMarges(Mise(1, 1, 2.0), 100, 105, 140, 150), true, 10, 10, 10, 10},
        // A picture too thin for the grid even with the margins put back: nothing changes.
        {"rien_n_y_fait", AvecMarges(Mise(10, 10, 50.0), 20, 20, 20, 20), false, 20, 20, 20, 20},
    };
    for (const Cas &C : Table) {
        MiseEnPage P = C.Entree;
        EXPECT_EQ(RemetLesMargesQuiNeTiennentPas(P), C.Change) << C.Nom;
        EXPECT_EQ(P.MargeGaucheMM, C.Gauche) << C.Nom;
        EXPECT_EQ(P.MargeDroiteMM, C.Droite) << C.Nom;
        EXPECT_EQ(P.MargeHautMM, C.Haut) << C.Nom;
        EXPECT_EQ(P.MargeBasMM, C.Bas) << C.Nom;
        MiseEnPage Verifie = P;
        EXPECT_EQ(CalculeCadre(Verifie), std::string(C.Nom) != "rien_n_y_fait") << C.Nom;
        // Only margins change; the sizes are left to the check.
        P.MargeGaucheMM = C.Entree.MargeGaucheMM;
        P.MargeDroiteMM = C.Entree.MargeDroiteMM;
        P.MargeHautMM = C.Entree.MargeHautMM;
        P.MargeBasMM = C.Entree.MargeBasMM;
        EXPECT_EQ(P, C.Entree) << C.Nom;
    }
}

TEST(ApercuPage, EachCellShowsThePictureAtItsPrintedSize)
{
    MiseEnPage P = Mise(1, 2, 2.0);
    ASSERT_TRUE(CalculeCadre(P)); // 92 x 184 at (10, 56) and (107, 56)
    QImage Image(10, 20, QImage::Format_ARGB32);
    Image.fill(QColor(200, 30, 30));
    // The top half transparent: it lies on white paper.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            Image.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    }
    const QImage A = ApercuPage(P, QSize(130, 183), Image);
    const std::vector<QRect> Cellules = CellulesGrille(P, EchelleApercu);
    ASSERT_EQ(Cellules.size(), 2u);
    const QRgb Gris = 0xFFBFBFBF;
    const QRgb Blanc = 0xFFFFFFFF;
    for (const QRect &C : Cellules) {
        EXPECT_EQ(A.pixel(C.topLeft()), Gris);
        EXPECT_EQ(A.pixel(C.bottomRight()), Gris);
        EXPECT_EQ(A.pixel(C.center().x(), C.top() + 5), Blanc);
        EXPECT_EQ(A.pixel(C.center().x(), C.bottom() - 5), qRgb(200, 30, 30));
        EXPECT_EQ(A.pixel(C.left() - 1, C.center().y()), Blanc);
        EXPECT_EQ(A.pixel(C.center().x(), C.bottom() + 1), Blanc);
    }
    // Without a picture, the grey rectangles.
    EXPECT_EQ(ApercuPage(P, QSize(130, 183)).pixel(Cellules[0].center()), Gris);
}

TEST(NiveauxDeGris, LuminanceKeepsWhiteAndBlackAndFillsTransparency)
{
    QImage Image(5, 1, QImage::Format_ARGB32);
    Image.setPixel(0, 0, qRgb(255, 0, 0));
    Image.setPixel(1, 0, qRgb(0, 255, 0));
    Image.setPixel(2, 0, qRgb(0, 0, 255));
    Image.setPixel(3, 0, qRgb(255, 255, 255));
    Image.setPixel(4, 0, qRgba(0, 0, 0, 0));
    const QImage Gris = NiveauxDeGris(Image);
    ASSERT_EQ(Gris.size(), Image.size());
    EXPECT_EQ(Gris.pixel(0, 0), qRgb(76, 76, 76));
    EXPECT_EQ(Gris.pixel(1, 0), qRgb(149, 149, 149));
    EXPECT_EQ(Gris.pixel(2, 0), qRgb(28, 28, 28));
    EXPECT_EQ(Gris.pixel(3, 0), qRgb(255, 255, 255));
    EXPECT_EQ(Gris.pixel(4, 0), qRgb(255, 255, 255)); // transparent lies on white paper
    EXPECT_TRUE(Gris.allGray());
    // The source is left as it was.
    EXPECT_EQ(Image.pixel(0, 0), qRgb(255, 0, 0));
}

} // namespace
} // namespace caryo
