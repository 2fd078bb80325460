// The formula written under a karyotype's drawings: in the sheet's picture (thus in the copy, the saved
// pictures, the print and caryo-cli render) and on the screen, under the last row and clear of the key,
// following the chromosomes; never on a comparison page nor on an exercise's worksheet, whose answer key
// has it.
#include "biology/chromosome.h"
#include "drag_support.h"
#include "drawing/band_legend.h"
#include "drawing/bitmap32.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/karyogram_label.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/picture_files.h"
#include "picture_fidelity.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QApplication>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace caryo;
using namespace caryo::test;

namespace {

class FormuleSousLeCaryotype : public FenetreMontree
{
protected:
    TScrollSupport &Support() { return *fenetre.Etat.MonScrollSupport; }
    TFeuilleCaryotype *Page(int I) { return dynamic_cast<TFeuilleCaryotype *>(Support().Feuille(I)); }
    TFeuilleCaryotype *Active() { return dynamic_cast<TFeuilleCaryotype *>(Support().LaFeuilleActive()); }

    TFeuilleCaryotype *Espece()
    {
        fenetre.OuvreDocument(QStringLiteral(CARYO_SOURCE_DIR "/samples/homo-sapiens-400.XKyx"));
        return Active();
    }
    void Montre(const TScrollFeuille *Feuille)
    {
        CliqueOnglet(Support().Header, Feuille->Numero);
        QApplication::processEvents();
    }
    void Affichage(const QString &Entree) { ChoisitDansLeMenu(fenetre, QStringLiteral("Affichage"), Entree); }
    void Affichage(const QString &SousMenu, const QString &Entree)
    {
        ChoisitDansLeSousMenu(fenetre, QStringLiteral("Affichage"), SousMenu, Entree);
    }

    // The frames of the chromosomes and of the labels of their groups; that of the key apart.
    static std::vector<QRectF> Dessins(const TFeuilleCaryotype &F, QRectF *Cle = nullptr)
    {
        std::vector<QRectF> dessins;
        for (const auto &mobile : F.LesMobiles) {
            const TFloatRect r = mobile->Cadre->Location();
            const QRectF cadre(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom));
            if (dynamic_cast<const TLegendeBandes *>(mobile->ObjetRep)) {
                if (Cle)
                    *Cle = cadre;
            } else {
                dessins.push_back(cadre);
            }
        }
        return dessins;
    }
    static double BasDesDessins(const TFeuilleCaryotype &F)
    {
        double bas = 0;
        for (const QRectF &r : Dessins(F))
            bas = std::max(bas, r.bottom());
        return bas;
    }
    // Where the picture writes Texte; empty when it does not.
    static QRectF ZoneDe(const ImageFeuille &Image, const QString &Texte)
    {
        for (const TexteEcrit &t : TextesDe(Image))
            if (t.Texte == Texte)
                return t.Zone;
        return {};
    }
    static int PixelsSombres(const QImage &Image, const QRect &Zone)
    {
        int n = 0;
        for (int y = Zone.top(); y <= Zone.bottom(); ++y)
            for (int x = Zone.left(); x <= Zone.right(); ++x)
                n += Image.valid(x, y) && qGray(Image.pixel(x, y)) < 128;
        return n;
    }

    // The formula stands in the sheet's picture under every drawing, at the left margin, within the
    // picture, in dark pixels the screen shows as well, and as text in the SVG and the PDF.
    void VerifieSousLesDessins(TFeuilleCaryotype *F, const QString &Formule)
    {
        SCOPED_TRACE(Formule.toStdString());
        ASSERT_NE(F, nullptr);
        Montre(F);
        ASSERT_EQ(F->Zoom(), 1);
        EXPECT_EQ(QString::fromStdString(F->Formule().Texte), Formule);
        const ImageFeuille image = F->Image();
        const QRectF zone = ZoneDe(image, Formule);
        ASSERT_FALSE(zone.isEmpty()) << "not written in the picture";
        EXPECT_NEAR(zone.left(), F->FMargeGauche, 1);
        QRectF cle;
        for (const QRectF &dessin : Dessins(*F, &cle))
            EXPECT_GT(zone.top(), dessin.bottom());
        EXPECT_FALSE(zone.intersects(cle));
        EXPECT_LE(zone.bottom(), image.Hauteur() - F->FMargeBas);
        EXPECT_LE(zone.right(), image.Largeur() - F->FMargeDroite);
        // A little larger than the chromosomes' names.
        const auto *chromosome = dynamic_cast<const TSchChromosome *>(F->LesMobiles.front()->ObjetRep);
        ASSERT_NE(chromosome, nullptr);
        EXPECT_GT(zone.height(), HauteurTexte(chromosome->Nom, chromosome->FonteTitre));

        const QImage pixels = PeintBitmap(image)->Image().convertToFormat(QImage::Format_RGB32);
        const QRect place = zone.toAlignedRect();
        EXPECT_GT(PixelsSombres(pixels, place), 3 * Formule.size());
        EXPECT_EQ(Rendu(F->Dessin).copy(place), pixels.copy(place)) << "the screen shows it as the picture";

        const QByteArray svg = EnSvg(image, F->Titre);
        EXPECT_TRUE(LitSvg(svg).Textes.contains(Formule)) << "SVG";
        QTemporaryDir dossier;
        const QStringList mots = MotsDuPdf(EnPdf(image, F->Titre), dossier);
        for (const QString &mot : Formule.split(QLatin1Char(' ')))
            EXPECT_TRUE(mots.contains(mot)) << "PDF: " << mot.toStdString();
    }
};

} // namespace

TEST_F(FormuleSousLeCaryotype, SousLaPageDeLEspeceDuMaleEtDesGametesEnUneLigneEtEnRangees)
{
    TFeuilleCaryotype *espece = Espece();
    ASSERT_NE(espece, nullptr);
    Affichage(QStringLiteral("Caryotype"), QStringLiteral("d'un mâle"));
    TFeuilleCaryotype *male = Active();
    ASSERT_NE(male, espece);
    Montre(espece);
    Affichage(QStringLiteral("Caryotype"), QStringLiteral("des gamètes"));
    const int n = Support().NombreFeuilles();
    ASSERT_EQ(n, 4);
    TFeuilleCaryotype *gameteX = Page(n - 2);

    struct Cas
    {
        TFeuilleCaryotype *Page;
        QString Formule;
    };
    for (const Cas &cas : {Cas{espece, QStringLiteral("46,XX ou 46,XY")}, Cas{male, QStringLiteral("46,XY")},
                           Cas{gameteX, QStringLiteral("23,X")}}) {
        VerifieSousLesDessins(cas.Page, cas.Formule);
        // Classified, in the rows of the human karyogram, under the last row and its label.
        QTest::mouseClick(fenetre.BClasser, Qt::LeftButton);
        Affichage(QStringLiteral("Disposition"), QStringLiteral("en rangées"));
        ASSERT_TRUE(cas.Page->EnRangees());
        VerifieSousLesDessins(cas.Page, cas.Formule);
    }
}

TEST_F(FormuleSousLeCaryotype, LaLegendeGardeSaPlaceEtLaFeuilleTientLaFormule)
{
    TFeuilleCaryotype *espece = Espece();
    ASSERT_NE(espece, nullptr);
    Affichage(QStringLiteral("Caryotype"), QStringLiteral("des gamètes"));
    TFeuilleCaryotype *gamete = Active();
    Montre(espece);
    Affichage(QStringLiteral("Caryotype"), QStringLiteral("d'un mâle"));
    TFeuilleCaryotype *male = Active();

    // The key right of the drawings at their top where it fits, under them otherwise, as without the
    // formula; the formula under the drawings, and under the key when the key is there.
    int aDroite = 0, dessous = 0;
    for (TFeuilleCaryotype *page : {gamete, male}) {
        Montre(page);
        Affichage(QStringLiteral("Légende des bandes"));
        ASSERT_TRUE(page->MLegende->isChecked());
        const QString formule = QString::fromStdString(page->Formule().Texte);
        for (const QString &disposition : {QStringLiteral("en une ligne"), QStringLiteral("en rangées")}) {
            SCOPED_TRACE(disposition.toStdString());
            Affichage(QStringLiteral("Disposition"), disposition);
            QRectF cle;
            const std::vector<QRectF> dessins = Dessins(*page, &cle);
            ASSERT_FALSE(cle.isEmpty());
            double droite = 0;
            for (const QRectF &r : dessins)
                droite = std::max(droite, r.right());
            const double bas = BasDesDessins(*page);
            const bool aSaDroite = cle.top() == page->FMargeHaut;
            if (aSaDroite)
                EXPECT_GT(cle.left(), droite);
            else
                EXPECT_NEAR(cle.top(), bas + 3 * page->FEspMobiles, 1);
            (aSaDroite ? aDroite : dessous) += 1;
            VerifieSousLesDessins(page, formule);
            const QRect cadre = page->Formule().Cadre();
            EXPECT_GE(cadre.top(), aSaDroite ? bas : cle.bottom());
            // The sheet holds the formula: framing never leaves it out.
            EXPECT_GE(page->HauteurImage(), cadre.bottom() + 1 + page->FMargeBas);
            EXPECT_GE(page->TailleDessin().height(), cadre.bottom() + 1 + page->FMargeBas);
        }
    }
    EXPECT_GT(aDroite, 0);
    EXPECT_GT(dessous, 0);

    // Fitted to the window, the whole karyogram and its formula show.
    ChoisitDansLeSousMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Zoom"),
                          QStringLiteral("Ajuster à la fenêtre"));
    const QRect formule = male->Formule().Cadre();
    ASSERT_FALSE(formule.isEmpty());
    EXPECT_LE(male->HautImage() + male->Dessin->VersEcran(formule).bottom(), male->HauteurVisible());
}

TEST_F(FormuleSousLeCaryotype, LaFormuleSuitLesChromosomes)
{
    TFeuilleCaryotype *espece = Espece();
    ASSERT_NE(espece, nullptr);
    Affichage(QStringLiteral("Caryotype"), QStringLiteral("d'un mâle"));
    TFeuilleCaryotype *male = Active();
    ASSERT_EQ(male->NombreMobiles(), 46);
    TChromosome *vingtEtUn = nullptr;
    for (TChromosome *c : espece->Caryotype->ListeChromosomes)
        if (c->Nom == "21")
            vingtEtUn = c;
    ASSERT_NE(vingtEtUn, nullptr);

    // A third 21 dropped in, then taken out again.
    male->AjouteChromosome(vingtEtUn, 0);
    male->Afficher();
    VerifieSousLesDessins(male, QStringLiteral("47,XY,+21"));
    TSchChromosome *ajoute =
        male->SchemaCaryotype->LeChromosome(male->SchemaCaryotype->NombreChromosomes() - 1);
    ASSERT_EQ(ajoute->Chromosome, vingtEtUn);
    male->RetireChromosome(ajoute);
    male->Afficher();
    VerifieSousLesDessins(male, QStringLiteral("46,XY"));

    // A chromosome moved lower takes the formula down with it, and the sheet grows to hold it.
    TDessinIndep *premier = male->LesMobiles.front().get();
    DeplaceDansLaFeuille(male, premier, QPoint(0, 150));
    EXPECT_GT(male->Formule().Cadre().top(), premier->Cadre->Location().Bottom);
    VerifieSousLesDessins(male, QStringLiteral("46,XY"));
}

TEST_F(FormuleSousLeCaryotype, NiSurLaComparaisonNiSurLaFicheDExerciceMaisSurSaCorrection)
{
    TFeuilleCaryotype *espece = Espece();
    ASSERT_NE(espece, nullptr);
    for (int i : {0, 1, 2})
        GlisseSurBouton(fenetre, espece, espece->LesMobiles[static_cast<std::size_t>(i)].get(),
                        fenetre.BComp);
    TFeuilleCaryotype *comparaison = fenetre.Etat.LaFeuilleComp;
    ASSERT_NE(comparaison, nullptr);
    Montre(comparaison);
    ASSERT_EQ(comparaison->NombreMobiles(), 3);
    EXPECT_TRUE(comparaison->Formule().Texte.empty());
    const double basComparaison = BasDesDessins(*comparaison);
    for (const TexteEcrit &t : TextesDe(comparaison->Image()))
        EXPECT_LT(t.Zone.top(), basComparaison) << t.Texte.toStdString();

    Montre(espece);
    Affichage(QStringLiteral("Caryotype"), QStringLiteral("d'un mâle"));
    TFeuilleCaryotype *male = Active();
    for (const QString &disposition : {QStringLiteral("en une ligne"), QStringLiteral("en rangées")}) {
        SCOPED_TRACE(disposition.toStdString());
        Affichage(QStringLiteral("Disposition"), disposition);
        Affichage(QStringLiteral("Exercice de classement"));
        ASSERT_NE(male->Exercice(), nullptr);
        EXPECT_TRUE(male->Formule().Texte.empty());
        const ImageFeuille fiche = male->Image();
        EXPECT_TRUE(ZoneDe(fiche, QStringLiteral("46,XY")).isEmpty()) << "the worksheet names no chromosome";
        const QImage correction = male->BitmapCorrection()->Image().convertToFormat(QImage::Format_RGB32);

        // Solved, the sheet writes the formula where the answer key has it.
        Affichage(QStringLiteral("Solution"));
        ASSERT_EQ(male->Exercice(), nullptr);
        const QRect formule = male->Formule().Cadre();
        ASSERT_FALSE(formule.isEmpty());
        const QImage solution = male->BitmapCopie32()->Image().convertToFormat(QImage::Format_RGB32);
        EXPECT_GE(correction.height(), formule.bottom() + 1);
        EXPECT_GT(PixelsSombres(correction, formule), 15);
        EXPECT_EQ(correction.copy(formule), solution.copy(formule));
    }
}
