// The human 850-band karyotype shown as in a classroom, on a 1024 × 768 screen: scroll bars that reach every
// chromosome, the zoom of the "Affichage" menu and of its shortcuts, a drag onto "Comp" on a zoomed sheet,
// and the pointer text that names the band under the pointer.
#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "drawing/bitmap32.h"
#include "drawing/canvas.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/independent_drawing.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/picture_files.h"
#include "drawing/sheet_picture.h"
#include "picture_fidelity.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <set>

using namespace caryo;

namespace {

const QString DocumentHumain = QStringLiteral(CARYO_SOURCE_DIR "/samples/homo-sapiens-850.XKyx");

class VueDeClasse : public caryo::test::FenetreMontree
{
protected:
    void SetUp() override
    {
        FenetreMontree::SetUp();
        fenetre.resize(1024, 768);
        QApplication::processEvents();
    }

    TScrollSupport &Support() { return *fenetre.Etat.MonScrollSupport; }
    TFeuilleCaryotype *Active() { return dynamic_cast<TFeuilleCaryotype *>(Support().LaFeuilleActive()); }

    static std::string NomDe(const TDessinIndep &mobile)
    {
        const auto *chromosome = dynamic_cast<const TSchChromosome *>(mobile.ObjetRep);
        return chromosome && chromosome->Chromosome ? chromosome->Chromosome->Nom : std::string();
    }

    // Where a mobile stands on the screen, in the coordinates of the visible area.
    QRect SurLaZone(TScrollFeuille *feuille, const TDessinIndep &mobile)
    {
        const TFloatPoint p = mobile.GetPosition();
        const QRect image(static_cast<int>(p.X), static_cast<int>(p.Y), mobile.Bitmap->Width(),
                          mobile.Bitmap->Height());
        const QRect ecran = feuille->Dessin->VersEcran(image);
        return {feuille->Dessin->mapTo(Support().PanelFond, ecran.topLeft()), ecran.size()};
    }
    // The part of the visible area that shows the sheets: under the tabs, left of and above the bars.
    QRect ZoneVisible()
    {
        TScrollSupport &s = Support();
        const int bas = s.PanelFond->height() - (s.BarreH->isVisible() ? s.BarreH->height() : 0);
        return QRect(QPoint(0, s.Header->height()), QPoint(s.LargeurDispo() - 1, bas - 1));
    }
    std::set<std::string> ChromosomesEnVue(TScrollFeuille *feuille)
    {
        std::set<std::string> vus;
        for (const auto &mobile : feuille->LesMobiles)
            if (ZoneVisible().contains(SurLaZone(feuille, *mobile)))
                vus.insert(NomDe(*mobile) + "#" +
                           std::to_string(reinterpret_cast<std::uintptr_t>(mobile.get())));
        return vus;
    }

    // A click on "Affichage", the arrow keys down to "Zoom" and right into it, down to the entry, Return.
    void ChoisitZoom(const QString &entree)
    {
        QMenuBar *barre = fenetre.menuBar();
        QAction *affichage = nullptr;
        for (QAction *a : barre->actions())
            if (test::Legende(a) == QStringLiteral("Affichage") && a->isVisible())
                affichage = a;
        ASSERT_NE(affichage, nullptr);
        QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(affichage).center());
        QMenu *menu = affichage->menu();
        ASSERT_TRUE(menu->isVisible());
        QAction *zoom = nullptr;
        for (QAction *a : menu->actions())
            if (test::Legende(a) == QStringLiteral("Zoom"))
                zoom = a;
        ASSERT_NE(zoom, nullptr);
        for (int n = 0; n < 40 && menu->activeAction() != zoom; ++n)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Right);
        QMenu *sous = zoom->menu();
        ASSERT_TRUE(sous->isVisible());
        for (int n = 0; n < 10 && (!sous->activeAction() || test::Legende(sous->activeAction()) != entree);
             ++n)
            QTest::keyClick(sous, Qt::Key_Down);
        ASSERT_NE(sous->activeAction(), nullptr);
        ASSERT_EQ(test::Legende(sous->activeAction()), entree);
        QTest::keyClick(sous, Qt::Key_Return);
    }

    void Souris(QWidget *cible, QEvent::Type type, QPoint point, Qt::MouseButton bouton,
                Qt::MouseButtons boutons)
    {
        QMouseEvent e(type, QPointF(point), cible->mapToGlobal(QPointF(point)), bouton, boutons,
                      Qt::NoModifier);
        QApplication::sendEvent(cible, &e);
    }

    // The male karyotype derived from the species sheet and classified, by the tool buttons.
    TFeuilleCaryotype *MaleClasse()
    {
        fenetre.OuvreDocument(DocumentHumain);
        fenetre.Bmale->click();
        TFeuilleCaryotype *male = Active();
        if (male && !male->SchemaCaryotype->Classes())
            fenetre.BClasser->click();
        QApplication::processEvents();
        return male;
    }
};

} // namespace

TEST_F(VueDeClasse, LeCaryotypeMaleClasseSeParcourtAuxBarresPuisTientDansLaFenetre)
{
    TFeuilleCaryotype *male = MaleClasse();
    ASSERT_NE(male, nullptr);
    ASSERT_TRUE(male->SchemaCaryotype->Classes());
    ASSERT_EQ(male->NombreMobiles(), 46);
    QScrollBar *barreH = Support().BarreH, *barreV = Support().BarreV;
    // Wider than the screen: the bar says so, and clicks on its track bring the rest into view.
    ASSERT_TRUE(barreH->isVisible());
    std::set<std::string> vus = ChromosomesEnVue(male);
    EXPECT_LT(vus.size(), 46u);
    for (int clic = 0; clic < 50 && barreH->value() < barreH->maximum(); ++clic) {
        // The track just left of the right arrow, right of the handle until the end is reached.
        QTest::mouseClick(barreH, Qt::LeftButton, {},
                          QPoint(barreH->width() - barreH->height() - 3, barreH->height() / 2));
        for (int v = 0; v < 20 && barreV->isVisible() && barreV->value() < barreV->maximum(); ++v) {
            const std::set<std::string> ici = ChromosomesEnVue(male);
            vus.insert(ici.begin(), ici.end());
            QTest::mouseClick(barreV, Qt::LeftButton, {},
                              QPoint(barreV->width() / 2, barreV->height() - barreV->width() - 3));
        }
        const std::set<std::string> ici = ChromosomesEnVue(male);
        vus.insert(ici.begin(), ici.end());
    }
    EXPECT_EQ(barreH->value(), barreH->maximum());
    EXPECT_EQ(vus.size(), 46u);
    // X and Y, the point of the lesson, were among them.
    EXPECT_EQ(
        std::count_if(vus.begin(), vus.end(), [](const std::string &n) { return n.rfind("X#", 0) == 0; }), 1);
    EXPECT_EQ(
        std::count_if(vus.begin(), vus.end(), [](const std::string &n) { return n.rfind("Y#", 0) == 0; }), 1);

    ChoisitZoom(QStringLiteral("Ajuster à la fenêtre"));
    QApplication::processEvents();
    EXPECT_LT(male->Zoom(), 1);
    EXPECT_EQ(ChromosomesEnVue(male).size(), 46u);

    ChoisitZoom(QStringLiteral("Taille réelle"));
    EXPECT_DOUBLE_EQ(male->Zoom(), 1);
    EXPECT_TRUE(barreH->isVisible());
}

TEST_F(VueDeClasse, LeZoomSeCommandeAuClavierEtALaRoueEtResteAvecSaFeuille)
{
    TFeuilleCaryotype *male = MaleClasse();
    ASSERT_NE(male, nullptr);
    fenetre.activateWindow();
    QTest::keyClick(&fenetre, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(male->Zoom(), 1.25);
    QTest::keyClick(&fenetre, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&fenetre, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(male->Zoom(), 0.75);
    QTest::keyClick(&fenetre, Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(male->Zoom(), 1);

    // Ctrl with the wheel zooms about the pointer: the point under it stays under it.
    const QPoint sous(300, 200);
    const QPoint avant = male->Dessin->mapTo(Support().PanelFond, sous);
    QWheelEvent roue(QPointF(sous), male->Dessin->mapToGlobal(QPointF(sous)), QPoint(), QPoint(0, 120),
                     Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(male->Dessin, &roue);
    EXPECT_DOUBLE_EQ(male->Zoom(), 1.25);
    const QPoint image(static_cast<int>(sous.x() * 1.25), static_cast<int>(sous.y() * 1.25));
    const QPoint apres = male->Dessin->mapTo(Support().PanelFond, image);
    EXPECT_NEAR(apres.x(), avant.x(), 2);
    // Vertically only as far as the image goes: a karyotype lower than the area stays at its top.
    if (male->Dessin->height() > male->HauteurVisible())
        EXPECT_NEAR(apres.y(), avant.y(), 2);
    else
        EXPECT_EQ(male->HautImage(), 0);

    // The zoom belongs to the sheet: another sheet shown keeps its own, and the first one finds its again.
    TScrollFeuille *espece = Support().Feuille(0);
    Support().Affiche(espece);
    EXPECT_DOUBLE_EQ(espece->Zoom(), 1);
    Support().Affiche(male);
    EXPECT_DOUBLE_EQ(male->Zoom(), 1.25);

    // Its pictures stay at the real size.
    const std::unique_ptr<TBitmap32> zoomee = male->BitmapCopie32();
    ChoisitZoom(QStringLiteral("Taille réelle"));
    const std::unique_ptr<TBitmap32> reelle = male->BitmapCopie32();
    EXPECT_EQ(zoomee->Width(), reelle->Width());
    EXPECT_EQ(zoomee->Height(), reelle->Height());
}

TEST_F(VueDeClasse, UnChromosomeGlisseSurCompAZoomDeuxCents)
{
    fenetre.OuvreDocument(DocumentHumain);
    TFeuilleCaryotype *source = Active();
    ASSERT_NE(source, nullptr);
    for (int i = 0; i < 3; ++i)
        ChoisitZoom(QStringLiteral("Agrandir"));
    ASSERT_DOUBLE_EQ(source->Zoom(), 2);
    // Back to the left end of the sheet with the scroll bar, as the user would to see the first pairs.
    QScrollBar *barreH = Support().BarreH;
    for (int clic = 0; clic < 50 && barreH->isVisible() && barreH->value() > 0; ++clic)
        QTest::mouseClick(barreH, Qt::LeftButton, {}, QPoint(barreH->height() + 3, barreH->height() / 2));
    ImageCalques *image = source->Dessin;
    QTest::keyClick(image, Qt::Key_Home); // and to its top
    // The third chromosome, taken by its middle as the screen shows it.
    TDessinIndep *mobile = source->LesMobiles[2].get();
    const TFloatPoint p = mobile->GetPosition();
    const QPoint dans = image->VersEcran(QPoint(static_cast<int>(p.X) + 6, static_cast<int>(p.Y) + 40));
    ASSERT_TRUE(ZoneVisible().contains(image->mapTo(Support().PanelFond, dans)))
        << image->mapTo(Support().PanelFond, dans).x() << "," << image->mapTo(Support().PanelFond, dans).y();
    const QPoint bouton = fenetre.BComp->geometry().center();
    Souris(image, QEvent::MouseButtonPress, dans, Qt::LeftButton, Qt::LeftButton);
    Souris(image, QEvent::MouseMove, QPoint(dans.x() - 10, dans.y()), Qt::NoButton, Qt::LeftButton);
    // The pointer held on the button: the image under it may move (the strip scrolls), not the pointer.
    for (int i = 0; i < 3; ++i)
        Souris(image, QEvent::MouseMove, image->mapFrom(fenetre.centralWidget(), bouton), Qt::NoButton,
               Qt::LeftButton);
    // The thumbnail follows the pointer on the screen.
    EXPECT_FALSE(source->DessinMobile->isHidden());
    EXPECT_EQ(source->DessinMobile->mapTo(fenetre.centralWidget(), QPoint(0, 0)), bouton);
    Souris(image, QEvent::MouseButtonRelease, image->mapFrom(fenetre.centralWidget(), bouton), Qt::LeftButton,
           Qt::NoButton);
    ASSERT_NE(fenetre.Etat.LaFeuilleComp, nullptr);
    ASSERT_EQ(fenetre.Etat.LaFeuilleComp->Caryotype->ListeChromosomes.size(), 1u);
    EXPECT_EQ(fenetre.Etat.LaFeuilleComp->Caryotype->ListeChromosomes[0],
              dynamic_cast<const TSchChromosome *>(mobile->ObjetRep)->Chromosome);
    EXPECT_EQ(mobile->GetPosition(), p);
}

TEST_F(VueDeClasse, LeTexteDuPointeurNommeLaBande1p36_33)
{
    fenetre.OuvreDocument(DocumentHumain);
    TFeuilleCaryotype *feuille = Active();
    ASSERT_NE(feuille, nullptr);
    TDessinIndep *un = nullptr;
    for (const auto &mobile : feuille->LesMobiles)
        if (!un && NomDe(*mobile) == "1")
            un = mobile.get();
    ASSERT_NE(un, nullptr);
    const auto *ideogramme = dynamic_cast<const TSchChromosome *>(un->ObjetRep);
    // The top band of the short arm, 100 units long on the ideogram's scale, under the chromosome's name.
    const TFloatPoint coin = un->GetPosition();
    const double haut = QFontMetricsF(ideogramme->FonteTitre.VersQFont()).height() + 4;
    const double milieu = haut + 50 * ideogramme->Echelle;
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        if (zoom != 1)
            feuille->SetZoom(zoom);
        const QPoint point = feuille->Dessin->VersEcran(
            QPoint(static_cast<int>(coin.X + ideogramme->LargeurChromatide() / 2.0),
                   static_cast<int>(coin.Y + milieu)));
        Souris(feuille->Dessin, QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton);
        const QString texte = fenetre.PanelPos->text();
        EXPECT_EQ(texte, QStringLiteral("Chromosome 1 : 1p36.33, gneg, 0,0–2,3 Mb"));
        // The panel holds the whole text.
        EXPECT_GE(fenetre.PanelPos->contentsRect().width(),
                  QFontMetrics(fenetre.PanelPos->font()).horizontalAdvance(texte));
    }
}

TEST_F(VueDeClasse, LaRoueLesTouchesEtLeFondGlisseDefilentEtLesBarresSuivent)
{
    TFeuilleCaryotype *male = MaleClasse();
    ASSERT_NE(male, nullptr);
    ImageCalques *image = male->Dessin;
    QScrollBar *barreH = Support().BarreH, *barreV = Support().BarreV;
    ASSERT_TRUE(barreH->isVisible());
    const auto roue = [&](QPoint delta, Qt::KeyboardModifiers touches) {
        QWheelEvent e(QPointF(200, 200), image->mapToGlobal(QPointF(200, 200)), QPoint(), delta, Qt::NoButton,
                      touches, Qt::NoScrollPhase, false);
        QApplication::sendEvent(image, &e);
    };
    // Each way of going right moves the strip, and the bar shows where it stands.
    struct Cas
    {
        const char *nom;
        std::function<void()> action;
    };
    const Cas cas[] = {
        {"Maj + molette", [&] { roue(QPoint(0, -120), Qt::ShiftModifier); }},
        {"molette horizontale", [&] { roue(QPoint(-120, 0), Qt::NoModifier); }},
        {"flèche droite", [&] { QTest::keyClick(image, Qt::Key_Right); }},
        {"page suivante avec Maj", [&] { QTest::keyClick(image, Qt::Key_PageDown, Qt::ShiftModifier); }},
        {"fond glissé à gauche",
         [&] {
             // A point of the background: above the chromosomes, under the tabs.
             const QPoint fond(500, 3);
             ASSERT_EQ(male->Dessin->Image.LayerAt(500, 3), nullptr);
             Souris(image, QEvent::MouseButtonPress, fond, Qt::LeftButton, Qt::LeftButton);
             Souris(image, QEvent::MouseMove, fond - QPoint(80, 0), Qt::NoButton, Qt::LeftButton);
             Souris(image, QEvent::MouseButtonRelease, fond - QPoint(80, 0), Qt::LeftButton, Qt::NoButton);
         }},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        QTest::keyClick(barreH, Qt::Key_Home); // the bar itself brings the strip back to its start
        ASSERT_EQ(Support().PanelMobile->x(), 0);
        const int avant = barreH->value();
        c.action();
        EXPECT_GT(barreH->value(), avant);
        EXPECT_EQ(barreH->value(), -Support().PanelMobile->x());
    }

    // Zoomed, the karyotype is taller than the area: the wheel and the page keys scroll it down.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&fenetre, Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_DOUBLE_EQ(male->Zoom(), 3);
    ASSERT_TRUE(barreV->isVisible());
    roue(QPoint(0, -120), Qt::NoModifier);
    EXPECT_GT(barreV->value(), 0);
    EXPECT_EQ(barreV->value(), -male->HautImage());
    const int apresRoue = barreV->value();
    QTest::keyClick(image, Qt::Key_PageDown);
    EXPECT_GT(barreV->value(), apresRoue);
    EXPECT_EQ(barreV->value(), -male->HautImage());
}

TEST_F(VueDeClasse, UnDoubleClicAZoomDeuxCentsRetourneLeChromosomeSousLePointeur)
{
    fenetre.OuvreDocument(DocumentHumain);
    TFeuilleCaryotype *feuille = Active();
    ASSERT_NE(feuille, nullptr);
    feuille->SetZoom(2, QPoint(0, 0));
    ImageCalques *image = feuille->Dessin;
    // The second chromosome, aimed at on the screen near its right edge: at 100 % that point would be
    // far right of it, over another drawing or nothing.
    TDessinIndep *mobile = feuille->LesMobiles[1].get();
    const auto *ideogramme = dynamic_cast<const TSchChromosome *>(mobile->ObjetRep);
    const TFloatPoint p = mobile->GetPosition();
    const QPoint vise = image->VersEcran(
        QPoint(static_cast<int>(p.X) + ideogramme->LargeurChromatide() - 3, static_cast<int>(p.Y) + 40));
    Souris(image, QEvent::MouseMove, vise, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(feuille->LeMobileSurvole, mobile);
    QTest::mouseDClick(image, Qt::LeftButton, {}, vise);
    EXPECT_EQ(ideogramme->Rotation(), 180);
    for (const auto &autre : feuille->LesMobiles)
        if (autre.get() != mobile)
            EXPECT_EQ(dynamic_cast<const TSchChromosome *>(autre->ObjetRep)->Rotation(), 0);
}

TEST_F(VueDeClasse, AZoomDeuxCentsLEcranEstLaPeintureRefaiteEtNonLImageAgrandie)
{
    fenetre.OuvreDocument(DocumentHumain);
    TFeuilleCaryotype *feuille = Active();
    ASSERT_NE(feuille, nullptr);
    feuille->SetZoom(2, QPoint(0, 0));
    const QImage ecran = caryo::test::Rendu(feuille->Dessin);
    // The sheet's picture painted twice as large, and the same picture at 100 % with its pixels doubled.
    const ImageFeuille photo = feuille->Image();
    QImage peinte(ecran.size(), QImage::Format_RGB32);
    peinte.fill(Qt::white);
    {
        QPainter peintre(&peinte);
        peintre.scale(2, 2);
        TToilePeintre toile(peintre, photo.Largeur(), photo.Hauteur(), TRendu::Lisse);
        photo.Peint(toile);
    }
    const QImage agrandie = PeintBitmap(photo)
                                ->Image()
                                .scaled(photo.Largeur() * 2, photo.Hauteur() * 2)
                                .copy(QRect(QPoint(0, 0), ecran.size()));
    // The names of the chromosomes are left out: each renderer smooths glyphs its own way.
    std::vector<caryo::test::TexteEcrit> textes = caryo::test::TextesDe(photo);
    for (caryo::test::TexteEcrit &t : textes)
        t.Zone = QRectF(t.Zone.topLeft() * 2, t.Zone.size() * 2);
    const caryo::test::Accord refaite = caryo::test::Compare(peinte, ecran, textes, 8);
    const caryo::test::Accord pixels = caryo::test::Compare(peinte, agrandie, textes, 8);
    ASSERT_GT(refaite.Compares, 0);
    EXPECT_GT(refaite.Part, 0.999);
    EXPECT_GT(static_cast<double>(refaite.Exacts) / refaite.Compares, 0.995);
    EXPECT_GT(static_cast<double>(refaite.Exacts) / refaite.Compares,
              static_cast<double>(pixels.Exacts) / pixels.Compares);
    std::printf("[ zoom ] screen vs painting: %.4f exact, enlarged bitmap vs painting: %.4f exact\n",
                static_cast<double>(refaite.Exacts) / refaite.Compares,
                static_cast<double>(pixels.Exacts) / pixels.Compares);
}
