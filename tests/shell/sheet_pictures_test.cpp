// The picture of a sheet (copy, "Enregistrer l'image sous", "Imprimer") holds what the sheet shows, for every
// kind of sheet: taken with "Copier" and compared with a grab of the sheet's image.
#include "drag_support.h"
#include "drawing/chromosome_map.h"
#include "drawing/karyotype_maps.h"
#include "sheets/feuille_carte_geo.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/feuille_dotplot.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace caryo;

namespace {

const QString Exemples = QStringLiteral(CARYO_SOURCE_DIR "/samples/");

class ImagesDesFeuilles : public caryo::test::FenetreMontree
{
protected:
    TScrollSupport &Support() { return *fenetre.Etat.MonScrollSupport; }

    void MontreParSonOnglet(TScrollFeuille *feuille)
    {
        int onglet = 0;
        while (onglet < Support().NombreFeuilles() && Support().Feuille(onglet) != feuille)
            ++onglet;
        QTest::mouseClick(Support().Header, Qt::LeftButton, {}, Support().Header->tabRect(onglet).center());
        QApplication::processEvents();
    }

    // Shows the sheet by its tab, copies its picture with the "Copier" command and compares it with what the
    // sheet's image shows on screen. Returns the picture.
    QImage CopieCommeAffichee(TScrollFeuille *feuille, const char *quoi)
    {
        MontreParSonOnglet(feuille);
        EXPECT_EQ(Support().LaFeuilleActive(), feuille) << quoi;
        QGuiApplication::clipboard()->clear();
        caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Edition"), QStringLiteral("Copier"));
        const QImage copie = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        const QImage vue = feuille->Dessin->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(copie.size(), vue.size()) << quoi;
        EXPECT_TRUE(copie == vue) << quoi << ": " << PixelsDifferents(copie, vue) << " pixels differ";
        return copie;
    }

    static int PixelsDifferents(const QImage &a, const QImage &b)
    {
        int n = 0;
        for (int y = 0; y < std::min(a.height(), b.height()); ++y)
            for (int x = 0; x < std::min(a.width(), b.width()); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }

    TFeuilleCaryotype *Caryo(int i) { return dynamic_cast<TFeuilleCaryotype *>(Support().Feuille(i)); }
};

} // namespace

TEST_F(ImagesDesFeuilles, LaCopieDeChaqueSorteDeFeuilleEstCeQuElleMontre)
{
    // A karyotype with maps: its ideograms, then its maps.
    fenetre.OuvreDocument(Exemples + QStringLiteral("mus-musculus-cartes.XKyx"));
    TFeuilleCaryotype *souris = Caryo(0);
    ASSERT_NE(souris, nullptr);
    ASSERT_GT(souris->NombreMobiles(), 0);
    CopieCommeAffichee(souris, "karyotype, ideograms");

    // A comparison page holding two of its chromosomes, dragged onto "Comp".
    for (int i : {0, 5}) {
        MontreParSonOnglet(souris);
        test::GlisseSurBouton(fenetre, souris, souris->LesMobiles[static_cast<std::size_t>(i)].get(),
                              fenetre.BComp);
    }
    ASSERT_NE(fenetre.Etat.LaFeuilleComp, nullptr);
    ASSERT_EQ(fenetre.Etat.LaFeuilleComp->NombreMobiles(), 2);
    CopieCommeAffichee(fenetre.Etat.LaFeuilleComp, "comparison page");

    MontreParSonOnglet(souris);
    caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Carte"));
    ASSERT_EQ(souris->TypeRep(), rcCarte);
    CopieCommeAffichee(souris, "karyotype, maps");

    // The dot plot of two of its maps.
    caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Outils"), QStringLiteral("DotPlot"));
    auto *dotPlot = dynamic_cast<TFeuilleDotPlotCarte *>(Support().LaFeuilleActive());
    ASSERT_NE(dotPlot, nullptr);
    caryo::test::ChoisitDansLaListe(dotPlot->ChoixChrom1, 0);
    caryo::test::ChoisitDansLaListe(dotPlot->ChoixChrom2, 1);
    CopieCommeAffichee(dotPlot, "dot plot");

    // The world map with its marks, under its movable legend.
    fenetre.OuvreDocument(Exemples + QStringLiteral("quercus-mexique.XKyx"));
    ASSERT_NE(fenetre.Etat.LaCarteGeo, nullptr);
    const QImage monde = CopieCommeAffichee(fenetre.Etat.LaCarteGeo, "geographic map");
    // Away from the legend, on the right, the picture is the world's, not white.
    int blancs = 0, points = 0;
    for (int y = monde.height() / 4; y < monde.height() / 2; y += 7)
        for (int x = monde.width() / 2; x < monde.width() - 20; x += 7, ++points)
            blancs += monde.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_LT(blancs, points / 10);
}

TEST_F(ImagesDesFeuilles, LesCartesReduitesSontLesMemesApresLaTailleDeveloppee)
{
    fenetre.OuvreDocument(Exemples + QStringLiteral("mus-musculus-cartes.XKyx"));
    TFeuilleCaryotype *souris = Caryo(0);
    ASSERT_NE(souris, nullptr);
    caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Carte"));
    ASSERT_EQ(souris->TypeRep(), rcCarte);
    const QImage premiere = CopieCommeAffichee(souris, "first display");
    const int n = souris->CarteCaryotype->NombreChromosomes();
    const int largeur = souris->CarteCaryotype->ListeChromosomes[0]->GetLargeur();
    // Every map fits in the sheet, at the common width.
    EXPECT_LE((5 + largeur) * n + 20, premiere.width());
    for (int fois = 1; fois <= 3; ++fois) {
        caryo::test::ChoisitDansLeSousMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Taille"),
                                           QStringLiteral("développée"));
        caryo::test::ChoisitDansLeSousMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Taille"),
                                           QStringLiteral("réduite"));
        EXPECT_TRUE(CopieCommeAffichee(souris, "reduced again") == premiere) << "toggle " << fois;
        for (const auto &carte : souris->CarteCaryotype->ListeChromosomes)
            EXPECT_EQ(carte->GetLargeur(), largeur) << carte->Nom;
    }
}
