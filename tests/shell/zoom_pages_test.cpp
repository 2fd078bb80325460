// The zoom on a window of several pages at a projector's size: after each zoom command the page shown is the
// one whose tab is selected; "Ajuster à la fenêtre" on a karyogram in rows fills the window; and the status
// line's pointer text, cleared at each page change and shown beside the pointer too.
#include "sheets/feuille_caryotype.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace caryo;
using caryo::test::ChoisitDansLeMenu;
using caryo::test::ChoisitDansLeSousMenu;
using caryo::test::CliqueOnglet;

namespace {

const QString Humain850 = QStringLiteral(CARYO_SOURCE_DIR "/samples/homo-sapiens-850.XKyx");

class ZoomDesPages : public caryo::test::FenetreMontree
{
protected:
    TScrollSupport &Support() { return *fenetre.Etat.MonScrollSupport; }
    TFeuilleCaryotype *Active() { return dynamic_cast<TFeuilleCaryotype *>(Support().LaFeuilleActive()); }

    void Taille(int Largeur, int Hauteur)
    {
        fenetre.resize(Largeur, Hauteur);
        QApplication::processEvents();
    }

    // The species page, then "Mâle" and "Femelle" made from it by the tool buttons: three pages.
    void TroisPages()
    {
        fenetre.OuvreDocument(Humain850);
        ASSERT_NE(Active(), nullptr);
        QTest::mouseClick(fenetre.Bmale, Qt::LeftButton);
        CliqueOnglet(Support().Header, 0);
        QTest::mouseClick(fenetre.Bfemelle, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(Support().NombreFeuilles(), 3);
    }

    // The part of the visible area that shows the sheets: under the tabs, left of and above the bars.
    QRect ZoneVisible()
    {
        TScrollSupport &s = Support();
        const int bas = s.PanelFond->height() - (s.BarreH->isVisible() ? s.BarreH->height() : 0);
        return QRect(QPoint(0, s.Header->height()), QPoint(s.LargeurDispo() - 1, bas - 1));
    }
    QRect SurLaZone(const TScrollFeuille *feuille)
    {
        return QRect(feuille->Fond->mapTo(Support().PanelFond, QPoint(0, 0)), feuille->Fond->size());
    }

    // The selected tab's page fills the visible area's width and no other page shows in it.
    void LOngletEstLaPageVue(const std::string &Apres)
    {
        SCOPED_TRACE(Apres);
        QApplication::processEvents();
        TScrollSupport &s = Support();
        const int onglet = s.Header->currentIndex();
        ASSERT_GE(onglet, 0);
        ASSERT_NE(s.LaFeuilleActive(), nullptr);
        EXPECT_EQ(s.LaFeuilleActive()->Numero, onglet);
        const QRect zone = ZoneVisible();
        for (int i = 0; i < s.NombreFeuilles(); ++i) {
            const QRect page = SurLaZone(s.Feuille(i));
            const int couvert = page.intersected(zone).width();
            if (i == onglet)
                EXPECT_EQ(couvert, zone.width()) << "page " << i << " à " << page.x();
            else
                EXPECT_LE(couvert, 0) << "page " << i << " vue à " << page.x() << ", onglet " << onglet;
        }
    }
};

} // namespace

// At a projector's size and at a larger screen's.
class ZoomDesPagesA : public ZoomDesPages, public testing::WithParamInterface<QSize>
{
};

TEST_P(ZoomDesPagesA, ApresChaqueZoomLaPageVueEstCelleDeLOngletChoisi)
{
    {
        Taille(GetParam().width(), GetParam().height());
        TroisPages();
        for (int onglet : {0, 1, 2, 1, 0}) {
            SCOPED_TRACE(onglet);
            CliqueOnglet(Support().Header, onglet);
            LOngletEstLaPageVue("clic sur l'onglet");
            ChoisitDansLeSousMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Zoom"),
                                  QStringLiteral("Ajuster à la fenêtre"));
            LOngletEstLaPageVue("Ajuster à la fenêtre");
            fenetre.activateWindow();
            QTest::keyClick(&fenetre, Qt::Key_Minus, Qt::ControlModifier);
            LOngletEstLaPageVue("Ctrl+-");
            QTest::keyClick(&fenetre, Qt::Key_0, Qt::ControlModifier);
            LOngletEstLaPageVue("Ctrl+0");
            QTest::keyClick(&fenetre, Qt::Key_Minus, Qt::ControlModifier);
            QTest::keyClick(&fenetre, Qt::Key_Minus, Qt::ControlModifier);
            LOngletEstLaPageVue("Ctrl+- deux fois");
            QTest::keyClick(&fenetre, Qt::Key_Plus, Qt::ControlModifier);
            LOngletEstLaPageVue("Ctrl++");
            ChoisitDansLeSousMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Zoom"),
                                  QStringLiteral("Taille réelle"));
            LOngletEstLaPageVue("Taille réelle");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ecrans, ZoomDesPagesA, testing::Values(QSize(1024, 768), QSize(1400, 900)),
                         [](const testing::TestParamInfo<QSize> &i) {
                             return std::to_string(i.param.width()) + "x" + std::to_string(i.param.height());
                         });

// "Ajuster à la fenêtre" on the human male karyogram in rows, the legend shown or not: the rows wrapped
// again to the window at the zoom found, the whole sheet shows and it fills the width or the height.
TEST_P(ZoomDesPagesA, AjusterALaFenetreRemplitLaFenetreAvecLesRangees)
{
    Taille(GetParam().width(), GetParam().height());
    fenetre.OuvreDocument(Humain850);
    QTest::mouseClick(fenetre.Bmale, Qt::LeftButton);
    TFeuilleCaryotype *male = Active();
    ASSERT_NE(male, nullptr);
    QTest::mouseClick(fenetre.BClasser, Qt::LeftButton);
    ChoisitDansLeSousMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Disposition"),
                          QStringLiteral("en rangées"));
    QApplication::processEvents();
    ASSERT_TRUE(male->EnRangees());
    for (const bool legende : {false, true}) {
        SCOPED_TRACE(legende);
        if (legende != male->MLegende->isChecked())
            ChoisitDansLeMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Légende des bandes"));
        QApplication::processEvents();
        ASSERT_EQ(male->MLegende->isChecked(), legende);
        ChoisitDansLeSousMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Zoom"),
                              QStringLiteral("Ajuster à la fenêtre"));
        QApplication::processEvents();
        const double z = male->Zoom();
        // What the screen shows of the drawings, against the visible area.
        const QSize dessin = male->TailleDessin();
        const double largeur = dessin.width() * z, hauteur = dessin.height() * z;
        const int dispoL = Support().LargeurDispo() - 1, dispoH = male->HauteurDispo();
        EXPECT_LE(largeur, dispoL + 1) << "zoom " << z;
        EXPECT_LE(hauteur, dispoH + 1) << "zoom " << z;
        EXPECT_TRUE(largeur >= 0.95 * dispoL || hauteur >= 0.95 * dispoH)
            << "zoom " << z << " : " << largeur << " x " << hauteur << " sur " << dispoL << " x " << dispoH;
        // Nothing is cut: every drawing lies within the image, which needs no scrolling.
        EXPECT_FALSE(Support().BarreV->isVisible());
        for (const auto &mobile : male->LesMobiles) {
            const TFloatRect r = mobile->Cadre->Location();
            EXPECT_LE(r.Right * z, dispoL + 1);
            EXPECT_LE(r.Bottom * z, dispoH + 1);
        }
        // The rows were wrapped to the window at that zoom.
        EXPECT_NEAR(male->LargeurRangees() * z, dispoL, 2);
        LOngletEstLaPageVue("Ajuster à la fenêtre");
        // Fitting again finds the same zoom.
        ChoisitDansLeSousMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Zoom"),
                              QStringLiteral("Ajuster à la fenêtre"));
        QApplication::processEvents();
        EXPECT_NEAR(male->Zoom(), z, 0.002);
        ChoisitDansLeSousMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Zoom"),
                              QStringLiteral("Taille réelle"));
        QApplication::processEvents();
    }
}

namespace {

// The text beside the pointer goes a moment after it is told to.
bool BulleCachee()
{
    for (int attente = 0; attente < 100 && QToolTip::isVisible(); ++attente)
        QTest::qWait(10);
    return !QToolTip::isVisible();
}

// A move of the pointer over a sheet's drawing, no button held, to a point of the screen.
void Survole(TScrollFeuille *feuille, QPoint point)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(point), feuille->Dessin->mapToGlobal(QPointF(point)),
                  Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(feuille->Dessin, &e);
}

// The middle of a chromosome on the screen, in the coordinates of the sheet's drawing.
QPoint MilieuDe(const TScrollFeuille *feuille, const TDessinIndep &mobile)
{
    const TFloatPoint p = mobile.GetPosition();
    return feuille->Dessin->VersEcran(QPoint(static_cast<int>(p.X) + mobile.Bitmap->Width() / 2,
                                             static_cast<int>(p.Y) + mobile.Bitmap->Height() / 2));
}

} // namespace

// The pointer text: beside the pointer as well as in the status line, following the pointer, gone when the
// pointer leaves the drawing or points at nothing; and the status line's position text of a page gone
// once another page is shown.
TEST_F(ZoomDesPages, LeTexteDuPointeurSuitLePointeurEtPartAvecSaPage)
{
    Taille(1024, 768);
    TroisPages();
    CliqueOnglet(Support().Header, 1);
    TFeuilleCaryotype *male = Active();
    ASSERT_NE(male, nullptr);
    ASSERT_EQ(male->Numero, 1);
    ASSERT_GE(male->NombreMobiles(), 2);

    // Two chromosomes of different names: a derived page lies in a random order, homologues side by side or
    // not.
    std::size_t autre = 1;
    while (autre + 1 < male->LesMobiles.size() &&
           male->LesMobiles[autre]->ObjetRep->Nom == male->LesMobiles.front()->ObjetRep->Nom)
        ++autre;
    QString precedent;
    for (std::size_t i : {std::size_t{0}, autre}) {
        SCOPED_TRACE(i);
        const TDessinIndep &mobile = *male->LesMobiles[i];
        const QString attendu =
            QStringLiteral("Chromosome %1 : ").arg(QString::fromStdString(mobile.ObjetRep->Nom));
        // The page may still be laid out again once the events of its making are through: the pointer is
        // brought again over the chromosome where it now stands.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            Survole(male, MilieuDe(male, mobile));
            return fenetre.PanelPos->text().startsWith(attendu);
        })) << fenetre.PanelPos->text().toStdString();
        const QString texte = fenetre.PanelPos->text();
        EXPECT_NE(texte, precedent);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), texte);
        precedent = texte;
    }
    // Over nothing, the coordinates stay in the status line alone.
    Survole(male, QPoint(2, male->Dessin->height() - 3));
    EXPECT_TRUE(fenetre.PanelPos->text().startsWith(QStringLiteral("X : ")));
    EXPECT_TRUE(BulleCachee());
    Survole(male, MilieuDe(male, *male->LesMobiles.front()));
    ASSERT_TRUE(QToolTip::isVisible());
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(male->Dessin, &sortie);
    EXPECT_TRUE(BulleCachee());

    // Another page shown by its tab: its position text is not the former page's.
    Survole(male, MilieuDe(male, *male->LesMobiles.front()));
    ASSERT_FALSE(fenetre.PanelPos->text().isEmpty());
    CliqueOnglet(Support().Header, 2);
    ASSERT_EQ(Support().LaFeuilleActive()->Numero, 2);
    EXPECT_TRUE(fenetre.PanelPos->text().isEmpty()) << fenetre.PanelPos->text().toStdString();
    EXPECT_TRUE(BulleCachee());
    // Nor after a click on the page shown, which keeps its own text.
    TScrollFeuille *femelle = Support().LaFeuilleActive();
    Survole(femelle, MilieuDe(femelle, *femelle->LesMobiles.front()));
    const QString texteFemelle = fenetre.PanelPos->text();
    EXPECT_FALSE(texteFemelle.isEmpty());
    QTest::mouseClick(femelle->Dessin, Qt::LeftButton, {}, MilieuDe(femelle, *femelle->LesMobiles.front()));
    EXPECT_EQ(fenetre.PanelPos->text(), texteFemelle);
}
