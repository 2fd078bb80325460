// The picture of every kind of sheet written as SVG and as PDF, as "Enregistrer l'image sous" writes it:
// the SVG reads as XML and keeps a shape per band (or per tick of a map, per mark), both keep their texts
// as text, and rasterised by the usual tools at the picture's own size they show what the sheet shows.
#include "biology/chromosome.h"
#include "biology/genetic_map.h"
#include "biology/individual.h"
#include "biology/naming.h"
#include "drag_support.h"
#include "drawing/bitmap32.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/geographic_legend.h"
#include "drawing/geographic_map.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/karyotype_maps.h"
#include "drawing/picture_files.h"
#include "picture_fidelity.h"
#include "sheets/feuille_carte_geo.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/feuille_dessin.h"
#include "sheets/feuille_dotplot.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <iostream>

using namespace caryo;

namespace {

const QString Exemples = QStringLiteral(CARYO_SOURCE_DIR "/samples/");

// What a sheet's vector pictures must hold.
struct Attendu
{
    QStringList Noms; // texts written, found whole in the SVG and word by word in the PDF's text
    int Formes = 0;   // shapes at least in the SVG
    int Images = 0;   // embedded pictures at least in the SVG
    int Curseurs = 0; // the dot plot's red cursors, seen through
};

class ImagesVectorielles : public caryo::test::FenetreMontree
{
protected:
    TScrollSupport &Support() { return *fenetre.Etat.MonScrollSupport; }
    TFeuilleCaryotype *Caryo(int i) { return dynamic_cast<TFeuilleCaryotype *>(Support().Feuille(i)); }

    void Montre(TScrollFeuille *Feuille)
    {
        int onglet = 0;
        while (onglet < Support().NombreFeuilles() && Support().Feuille(onglet) != Feuille)
            ++onglet;
        QTest::mouseClick(Support().Header, Qt::LeftButton, {}, Support().Header->tabRect(onglet).center());
        QApplication::processEvents();
    }

    // The names and the bands of the chromosome drawings standing on a sheet.
    static Attendu Ideogrammes(const TScrollFeuille &Feuille, int Chromatides)
    {
        Attendu attendu;
        for (const auto &mobile : Feuille.LesMobiles) {
            const auto *dessin = dynamic_cast<const TSchChromosome *>(mobile->ObjetRep);
            if (!dessin || !dessin->Structure)
                continue;
            if (!attendu.Noms.contains(QString::fromStdString(dessin->Nom)))
                attendu.Noms << QString::fromStdString(dessin->Nom);
            for (const auto &bandes : dessin->Structure->ListeBandes)
                attendu.Formes += static_cast<int>(bandes.size()) * Chromatides;
        }
        return attendu;
    }

    // Writes the sheet's picture as SVG and PDF and checks them against what it shows.
    void Verifie(TScrollFeuille *Feuille, const char *Quoi, const Attendu &A)
    {
        SCOPED_TRACE(Quoi);
        ASSERT_NE(Feuille, nullptr);
        Montre(Feuille);
        const ImageFeuille image = Feuille->Image();
        const QImage pixels = PeintBitmap(image)->Image().convertToFormat(QImage::Format_RGB32);
        // The reference is what the sheet shows.
        ASSERT_TRUE(pixels == Feuille->Dessin->grab().toImage().convertToFormat(QImage::Format_RGB32));

        const QByteArray svg = EnSvg(image, Feuille->Titre);
        const caryo::test::ContenuSvg contenu = caryo::test::LitSvg(svg);
        ASSERT_TRUE(contenu.Valide) << contenu.Erreur.toStdString();
        EXPECT_GE(contenu.Formes, A.Formes);
        EXPECT_GE(contenu.Images, A.Images);
        EXPECT_EQ(svg.count("fill=\"#ff0000\" fill-opacity=\"0.39"), A.Curseurs);
        const QByteArray pdf = EnPdf(image, Feuille->Titre);
        QTemporaryDir dossier;
        const QStringList mots = caryo::test::MotsDuPdf(pdf, dossier);
        ASSERT_FALSE(mots.isEmpty()) << "pdftotext finds no text";
        // The names expected, then every text written inside the picture, are found as text.
        const std::vector<caryo::test::TexteEcrit> textes = caryo::test::TextesDe(image);
        QStringList ecrits;
        for (const caryo::test::TexteEcrit &t : textes)
            if (QRectF(0, 0, image.Largeur(), image.Hauteur()).contains(t.Zone))
                ecrits << t.Texte;
        for (const QString &nom : A.Noms)
            EXPECT_TRUE(ecrits.contains(nom)) << "not written in the picture: " << nom.toStdString();
        for (const QString &texte : ecrits) {
            EXPECT_TRUE(contenu.Textes.contains(texte)) << "SVG: " << texte.toStdString();
            for (const QString &mot : texte.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                EXPECT_TRUE(mots.contains(mot)) << "PDF: " << mot.toStdString();
        }

        const QImage depuisSvg = caryo::test::RasteriseSvg(svg, dossier);
        const QImage depuisPdf = caryo::test::RasterisePdf(pdf, pixels.size(), dossier);
        ASSERT_EQ(depuisSvg.size(), pixels.size()) << "rsvg-convert";
        ASSERT_EQ(depuisPdf.size(), pixels.size()) << "pdftoppm";
        for (const auto &[outil, raster] : {std::pair{"SVG", depuisSvg}, std::pair{"PDF", depuisPdf}}) {
            const caryo::test::Accord accord = caryo::test::Compare(pixels, raster, textes);
            EXPECT_GE(accord.Part, 0.99) << outil;
            // Most pixels agree on the very pixel: a picture moved by a whole pixel leaves far fewer.
            EXPECT_GE(static_cast<double>(accord.Exacts) / accord.Compares, 0.95) << outil;
            std::cout << "[ fidelity ] " << Quoi << ", " << outil << ": " << 100 * accord.Part << " % ("
                      << 100.0 * accord.Exacts / std::max(1L, accord.Compares) << " % on the very pixel), "
                      << svg.size() / 1000 << " kB SVG, " << pdf.size() / 1000 << " kB PDF\n";
        }
    }
};

} // namespace

TEST_F(ImagesVectorielles, FeuilleDeCaryotypeUneEtDeuxChromatides)
{
    fenetre.OuvreDocument(Exemples + QStringLiteral("homo-sapiens-850.XKyx"));
    TFeuilleCaryotype *homme = Caryo(0);
    ASSERT_NE(homme, nullptr);
    ASSERT_EQ(homme->NombreMobiles(), 24);
    Verifie(homme, "one chromatid, unclassified", Ideogrammes(*homme, 1));

    QTest::mouseClick(fenetre.BClasser, Qt::LeftButton);
    caryo::test::ChoisitDansLeSousMenu(fenetre, QStringLiteral("Affichage"),
                                       QStringLiteral("Nombre de Chromatides"), QStringLiteral("deux"));
    ASSERT_TRUE(homme->SchemaCaryotype->DeuxChromatides);
    Verifie(homme, "two chromatids, classified", Ideogrammes(*homme, 2));

    // The male karyotype of the species: 46 chromosomes, classified.
    caryo::test::ChoisitDansLeSousMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Caryotype"),
                                       QStringLiteral("d'un mâle"));
    TFeuilleCaryotype *male = Caryo(Support().NombreFeuilles() - 1);
    ASSERT_EQ(male->NombreMobiles(), 46);
    QTest::mouseClick(fenetre.BClasser, Qt::LeftButton);
    Verifie(male, "male, 46 chromosomes", Ideogrammes(*male, male->SchemaCaryotype->DeuxChromatides ? 2 : 1));
}

TEST_F(ImagesVectorielles, CartesDuCaryotypeDansChaqueTailleEtCouleur)
{
    fenetre.OuvreDocument(Exemples + QStringLiteral("mus-musculus-cartes.XKyx"));
    TFeuilleCaryotype *souris = Caryo(0);
    ASSERT_NE(souris, nullptr);
    caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Carte"));
    ASSERT_EQ(souris->TypeRep(), rcCarte);
    Attendu reduites;
    for (const auto &carte : souris->CarteCaryotype->ListeChromosomes) {
        reduites.Noms << QString::fromStdString(carte->Nom);
        reduites.Formes += static_cast<int>(carte->Donnees->ListePositions.size());
    }
    Verifie(souris, "maps, reduced, rainbow", reduites);

    // Developed, every locus is named.
    caryo::test::ChoisitDansLeSousMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Taille"),
                                       QStringLiteral("développée"));
    Attendu developpees = reduites;
    const TDonneesCarte &premiere = *souris->CarteCaryotype->ListeChromosomes.front()->Donnees;
    for (const auto &groupe : premiere.ListeGenesParPosition)
        for (const TEmplacementGene *locus : groupe)
            if (!developpees.Noms.contains(QString::fromStdString(locus->Nom)))
                developpees.Noms << QString::fromStdString(locus->Nom);
    Verifie(souris, "maps, developed, rainbow", developpees);

    caryo::test::ChoisitDansLeSousMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("couleur"),
                                       QStringLiteral("uniforme"));
    Verifie(souris, "maps, developed, uniform", developpees);
    caryo::test::ChoisitDansLeSousMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Taille"),
                                       QStringLiteral("réduite"));
    caryo::test::ChoisitDansLeSousMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("couleur"),
                                       QStringLiteral("noir et blanc"));
    Verifie(souris, "maps, reduced, black and white", reduites);
}

TEST_F(ImagesVectorielles, PageDeComparaisonEtFeuilleDeDessin)
{
    fenetre.OuvreDocument(Exemples + QStringLiteral("homo-sapiens-850.XKyx"));
    TFeuilleCaryotype *homme = Caryo(0);
    ASSERT_NE(homme, nullptr);
    const auto montre = [this](TScrollFeuille *feuille) {
        QTest::mouseClick(Support().Header, Qt::LeftButton, {},
                          Support().Header->tabRect(feuille->Numero).center());
        ASSERT_EQ(Support().LaFeuilleActive(), feuille);
    };
    for (int i : {0, 5, 22}) {
        montre(homme);
        test::GlisseSurBouton(fenetre, homme, homme->LesMobiles[static_cast<std::size_t>(i)].get(),
                              fenetre.BComp);
    }
    ASSERT_NE(fenetre.Etat.LaFeuilleComp, nullptr);
    ASSERT_EQ(fenetre.Etat.LaFeuilleComp->NombreMobiles(), 3);
    Verifie(fenetre.Etat.LaFeuilleComp, "comparison page", Ideogrammes(*fenetre.Etat.LaFeuilleComp, 1));

    // The drawing sheet holds copies of drawings dropped on its button (which the window never shows by
    // itself: shown here while the drag goes on).
    for (int i : {2, 23}) {
        montre(homme);
        test::GlisseSurBouton(fenetre, homme, homme->LesMobiles[static_cast<std::size_t>(i)].get(),
                              fenetre.BDessin, [this] {
                                  fenetre.BDessin->show();
                                  ReajusteBoutons(fenetre.Etat.LesBoutons);
                              });
    }
    TFeuilleDessin *dessin = fenetre.Etat.LaFeuilleDessin;
    ASSERT_NE(dessin, nullptr);
    ASSERT_EQ(dessin->NombreMobiles(), 2);
    // The second copy is dragged away from the first, within the sheet.
    {
        const TFloatPoint p = dessin->LesMobiles[1]->GetPosition();
        test::DeplaceDansLaFeuille(dessin, dessin->LesMobiles[1].get(),
                                   QPoint(200 - static_cast<int>(p.X), 60 - static_cast<int>(p.Y)));
    }
    ASSERT_NE(fenetre.Etat.LaFeuilleDessin, nullptr);
    ASSERT_EQ(fenetre.Etat.LaFeuilleDessin->NombreMobiles(), 2);
    Verifie(fenetre.Etat.LaFeuilleDessin, "drawing sheet", Ideogrammes(*fenetre.Etat.LaFeuilleDessin, 1));
}

TEST_F(ImagesVectorielles, DotPlotAvecSesCurseurs)
{
    fenetre.OuvreDocument(Exemples + QStringLiteral("mus-musculus-cartes.XKyx"));
    TFeuilleCaryotype *souris = Caryo(0);
    ASSERT_NE(souris, nullptr);
    caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Carte"));
    caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Outils"), QStringLiteral("DotPlot"));
    auto *dotPlot = dynamic_cast<TFeuilleDotPlotCarte *>(Support().LaFeuilleActive());
    ASSERT_NE(dotPlot, nullptr);
    caryo::test::ChoisitDansLaListe(dotPlot->ChoixChrom1, 0);
    caryo::test::ChoisitDansLaListe(dotPlot->ChoixChrom2, 1);
    ASSERT_NE(dotPlot->Graphe.Carte1, nullptr);
    Attendu attendu;
    for (const TDonneesCarte *carte : {dotPlot->Graphe.Carte0, dotPlot->Graphe.Carte1}) {
        attendu.Noms << QString::fromStdString(carte->Nom);
        attendu.Formes += static_cast<int>(carte->ListePositions.size()); // the ticks
    }
    // The pointer over the matrix: a highlighted cell and the two cursors, which the picture shows too.
    const TRect &r = dotPlot->Graphe.RectGraphe;
    QTest::mouseMove(dotPlot->Dessin, QPoint(r.Left + r.Width() / 3, r.Top + r.Height() / 2));
    QApplication::processEvents();
    ASSERT_TRUE(dotPlot->Curseur0->Visible());
    attendu.Curseurs = 2;
    Verifie(dotPlot, "dot plot, cursors shown", attendu);
    // Redrawn on white, the dot plot hides its cursors until the pointer comes back.
    caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("fond blanc"));
    ASSERT_FALSE(dotPlot->Curseur0->Visible());
    attendu.Curseurs = 0;
    Verifie(dotPlot, "dot plot on white", attendu);
}

TEST_F(ImagesVectorielles, CarteDuMondeEnImageSousSesMarques)
{
    fenetre.OuvreDocument(Exemples + QStringLiteral("quercus-mexique.XKyx"));
    TFeuilleCarteGeo *carte = fenetre.Etat.LaCarteGeo;
    ASSERT_NE(carte, nullptr);
    Attendu attendu;
    attendu.Images = 1; // the world picture, under its marks
    // The legend's first species; those below the sheet's bottom are not shown.
    attendu.Noms << QString::fromStdString(carte->Legende->Etiquettes.front());
    for (const TIndividu *individu : carte->Carte->MesIndividus)
        attendu.Formes += individu && individu->Espece.Afficher;
    ASSERT_GT(attendu.Formes, 0);
    Verifie(carte, "geographic map", attendu);
}
