#include "sheet_fixture.h"

#include "biology/chromosome.h"
#include "drawing/chromosome_ideogram.h"

#include <QTabBar>
#include <QWheelEvent>

using namespace caryo;
using namespace caryo::test;

using TScrollFeuilleTest = EspaceDeTravail;

namespace {

// Places a mobile whose frame spans the given rectangle.
TDessinIndep *PoseMobile(TScrollFeuille &feuille, DessinFixe &dessin, float gauche, float haut)
{
    feuille.AjouteMobile(&dessin);
    TDessinIndep *mobile = feuille.LesMobiles.back().get();
    mobile->Dessine();
    mobile->Cadre->SetLocation(TFloatRect{gauche, haut, gauche + dessin.Largeur(), haut + dessin.Hauteur()});
    return mobile;
}

} // namespace

TEST_F(TScrollFeuilleTest, UneFeuilleCadreeSurLaFenetre)
{
    FeuilleSimple *f = Ajoute<FeuilleSimple>(true);
    f->Cadre(true);
    EXPECT_EQ(f->Dessin->width(), 999);
    EXPECT_EQ(f->Dessin->height(), 600);
    EXPECT_EQ(f->Bitmap().Width(), 999);
    EXPECT_EQ(f->FWidth, 1000);
    EXPECT_EQ(f->Bitmap().Pixel(10, 10), 0xFFFFFFFFu);
}

TEST_F(TScrollFeuilleTest, CadrerSurLesMobilesDecaleEtAgrandit)
{
    // The frames span left 4 … right 500 and top 30 … bottom 200.
    DessinFixe &petit = Dessin(96, 20), &grand = Dessin(300, 170);
    FeuilleSimple *f = Ajoute();
    TDessinIndep *m1 = PoseMobile(*f, petit, 4, 30);
    PoseMobile(*f, grand, 200, 30);
    f->Cadre(false); // the only, thus last, sheet: it reaches the right edge
    EXPECT_EQ(f->Fond->width(), 1006);
    EXPECT_EQ(f->Dessin->width(), 1005);
    EXPECT_EQ(m1->GetPosition().X, 10.f);
    EXPECT_EQ(m1->GetPosition().Y, 30.f);
    EXPECT_EQ(f->FWidth, 1006);
    EXPECT_EQ(f->FLargeurMini, 1006);

    // The same mobiles on a sheet that is not the last one.
    DessinFixe &petit2 = Dessin(96, 20), &grand2 = Dessin(300, 170);
    FeuilleSimple *g = Ajoute();
    Ajoute(); // a later sheet
    TDessinIndep *n1 = PoseMobile(*g, petit2, 4, 30);
    PoseMobile(*g, grand2, 200, 30);
    g->Cadre(false);
    EXPECT_EQ(g->Dessin->width(), 516);
    EXPECT_EQ(n1->GetPosition().X, 10.f);
}

TEST_F(TScrollFeuilleTest, SetWidthNeFaitQueLargir)
{
    FeuilleSimple *f = Ajoute<FeuilleSimple>(true);
    f->Cadre(true);
    f->Bitmap().FillRect(0, 0, 20, 20, 0xFF000000);
    f->SetWidth(1000);
    EXPECT_EQ(f->FWidth, 1000);
    EXPECT_EQ(f->Bitmap().Pixel(5, 5), 0xFF000000u); // untouched
    f->SetWidth(1400);
    EXPECT_EQ(f->FWidth, 1400);
    EXPECT_EQ(f->Dessin->width(), 1399);
    EXPECT_EQ(f->Bitmap().Pixel(5, 5), 0xFFFFFFFFu);
    EXPECT_TRUE(f->EstMobileH);
}

TEST_F(TScrollFeuilleTest, GlisserLeFondAuBordNeDeplaceRien)
{
    FeuilleSimple *f = Ajoute<FeuilleSimple>(true);
    f->Cadre(true);
    f->SetWidth(1400);
    ASSERT_EQ(support->PanelMobile->x(), 0);
    Appuie(f->Dessin, QPoint(100, 100));
    Glisse(f->Dessin, QPoint(150, 100)); // to the right: would uncover the left side
    EXPECT_EQ(support->PanelMobile->x(), 0);
    EXPECT_EQ(f->X0, 150);
    Glisse(f->Dessin, QPoint(120, 100)); // to the left: the strip follows
    EXPECT_EQ(support->PanelMobile->x(), -30);
    Lache(f->Dessin, QPoint(120, 100));
}

TEST_F(TScrollFeuilleTest, GlisserUnMobileHorsDeLaFeuille)
{
    DessinFixe &dessin = Dessin(80, 60);
    FeuilleSimple *f = Ajoute();
    TDessinIndep *mobile = PoseMobile(*f, dessin, 40, 40);
    f->Cadre(false);
    const TFloatRect depart = mobile->Cadre->Location();
    struct Lacher
    {
        int x = 0, y = 0;
        TDessinIndep *mobile = nullptr;
    } lacher;
    f->FOnLacheMobile = [&](TScrollFeuille *, int X, int Y, TDessinIndep *m) { lacher = {X, Y, m}; };

    Appuie(f->Dessin, QPoint(60, 60));
    Glisse(f->Dessin, QPoint(30, 60));
    Glisse(f->Dessin, QPoint(-20, 70));
    EXPECT_FALSE(f->DessinMobile->isHidden());
    EXPECT_EQ(f->DessinMobile->width(), mobile->Bitmap->Width() / 2);
    EXPECT_EQ(f->DessinMobile->height(), mobile->Bitmap->Height() / 2);
    Lache(f->Dessin, QPoint(-20, 70));
    EXPECT_TRUE(f->DessinMobile->isHidden());
    EXPECT_EQ(mobile->Cadre->Location(), depart); // back where it was
    EXPECT_EQ(lacher.mobile, mobile);
    EXPECT_EQ(lacher.x, -20 + 60); // the visible area starts 60 px into the window
    EXPECT_EQ(lacher.y, 70 + 22);
}

// Past the right edge of a sheet that has another beside it, a mobile is over that other sheet: it shows as
// a thumbnail and, let go, goes to the receiver and back to its place, as on the left side.
TEST_F(TScrollFeuilleTest, GlisserUnMobileSurLaFeuilleDeDroite)
{
    DessinFixe &dessin = Dessin(80, 60);
    FeuilleSimple *f = Ajoute();
    TDessinIndep *mobile = PoseMobile(*f, dessin, 40, 40);
    f->Cadre(false);
    FeuilleSimple *voisine = Ajoute();
    voisine->SetWidth(600);
    support->Affiche(f);
    const int droite = f->Dessin->width();
    ASSERT_EQ(support->LaFeuilleAX(droite + 40), voisine);
    const TFloatRect depart = mobile->Cadre->Location();
    TDessinIndep *lache = nullptr;
    int xLache = 0;
    f->FOnLacheMobile = [&](TScrollFeuille *, int X, int, TDessinIndep *m) {
        lache = m;
        xLache = X;
    };
    Appuie(f->Dessin, QPoint(60, 60));
    Glisse(f->Dessin, QPoint(80, 60));
    Glisse(f->Dessin, QPoint(droite + 40, 70));
    EXPECT_FALSE(f->DessinMobile->isHidden());
    Lache(f->Dessin, QPoint(droite + 40, 70));
    EXPECT_TRUE(f->DessinMobile->isHidden());
    EXPECT_EQ(lache, mobile);
    EXPECT_EQ(xLache, droite + 40 + 60); // the visible area starts 60 px into the window
    EXPECT_EQ(mobile->Cadre->Location(), depart);
    EXPECT_EQ(f->Dessin->width(), droite); // not grown
}

TEST_F(TScrollFeuilleTest, LacherDansLaFeuilleGardeLaPlaceEtRecadre)
{
    DessinFixe &dessin = Dessin(80, 60);
    FeuilleSimple *f = Ajoute();
    TDessinIndep *mobile = PoseMobile(*f, dessin, 40, 40);
    f->Cadre(false);
    bool lache = false;
    f->FOnLacheMobile = [&](TScrollFeuille *, int, int, TDessinIndep *) { lache = true; };
    Appuie(f->Dessin, QPoint(60, 60));
    Glisse(f->Dessin, QPoint(1060, 70)); // past the right edge of the sheet
    Lache(f->Dessin, QPoint(1060, 70));
    EXPECT_FALSE(lache);
    EXPECT_EQ(mobile->GetPosition().X, 1040.f);
    // Grown to the mobile's frame, which takes its bitmap's size (3 px more) once placed, and the margin.
    EXPECT_EQ(f->Dessin->width(), 1040 + 83 + 10);

    // A release at X = 0 is no drop inside the sheet: no re-framing.
    const int largeur = f->Dessin->width();
    Appuie(f->Dessin, QPoint(1050, 60));
    Glisse(f->Dessin, QPoint(0, 60));
    Lache(f->Dessin, QPoint(0, 60));
    EXPECT_EQ(f->Dessin->width(), largeur);
}

TEST_F(TScrollFeuilleTest, LaMoletteSeulementSansToucheEtSurUneImageHaute)
{
    FeuilleSimple *f = Ajoute<FeuilleSimple>(true);
    f->Cadre(true);
    auto molette = [&](Qt::KeyboardModifiers touches, int delta) {
        QWheelEvent e(QPointF(10, 10), f->Dessin->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, touches, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f->Dessin, &e);
    };
    molette(Qt::NoModifier, -120);
    EXPECT_EQ(f->HautImage(), 0); // not taller than the strip
    f->SetHeight(1000);
    ASSERT_TRUE(f->EstMobileV);
    f->Fond->resize(f->Fond->width(), 600);
    molette(Qt::ShiftModifier, -120);
    EXPECT_EQ(f->HautImage(), 0);
    molette(Qt::NoModifier, -120);
    EXPECT_EQ(f->HautImage(), -120);
    molette(Qt::NoModifier, -1200);
    EXPECT_EQ(f->HautImage(), 600 - 1000); // clamped
}

TEST_F(TScrollFeuilleTest, LaCopieMontreLeFondEtLesMobilesParDessus)
{
    DessinFixe &dessin = Dessin(30, 20, 0xFFFF0000);
    FeuilleSimple *f = Ajoute();
    f->Bitmap().Clear(0xFF00FF00);                        // a background picture
    f->Bitmap().FillRect(300, 300, 310, 310, 0x00000000); // and a hole in it, white on screen
    PoseMobile(*f, dessin, 10, 10);
    const auto copie = f->BitmapCopie32();
    EXPECT_EQ(copie->Width(), f->Bitmap().Width());
    EXPECT_EQ(copie->Pixel(15, 15), 0xFFFF0000u);
    EXPECT_EQ(copie->Pixel(200, 200), 0xFF00FF00u);
    EXPECT_EQ(copie->Pixel(305, 305), 0xFFFFFFFFu);
    // The same as the image shows.
    const QImage vue = f->Dessin->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(copie->Image().convertToFormat(QImage::Format_RGB32) == vue);

    f->RazMobiles();
    EXPECT_EQ(f->BitmapCopie32()->Pixel(200, 200), 0xFF00FF00u);
}

TEST_F(TScrollFeuilleTest, UnDoubleClicRetourneLeChromosome)
{
    TChromosome chromosome;
    chromosome.Nom = "1";
    TStructureChromosome *s = chromosome.NouvelleStructure();
    s->Taille = 10;
    s->TaillesBras[bcCourt] = 4;
    s->TaillesBras[bcLong] = 6;
    TBandeChrom p;
    p.Numero1 = 1;
    p.Debut = 0;
    p.Fin = 4;
    p.Couleur = 0xFFFFFFFF;
    s->AjouteBande(bcCourt, p);
    TBandeChrom q = p;
    q.Debut = 4;
    q.Fin = 10;
    s->AjouteBande(bcLong, q);
    auto ideogramme = TSchChromosome::CreeAvec(s);
    ideogramme->Echelle = 10;

    FeuilleSimple *f = Ajoute();
    f->AjouteMobile(ideogramme.get());
    TDessinIndep *mobile = f->LesMobiles.back().get();
    mobile->Dessine();
    mobile->SetPosition(TFloatPoint{20, 20});
    const QPoint dedans(22, 30);
    for (int attendu : {180, 0}) {
        Souris(f->Dessin, QEvent::MouseMove, dedans, Qt::NoButton, Qt::NoButton);
        ASSERT_EQ(f->LeMobileSurvole, mobile);
        Souris(f->Dessin, QEvent::MouseButtonDblClick, dedans, Qt::LeftButton, Qt::LeftButton);
        Lache(f->Dessin, dedans);
        EXPECT_EQ(ideogramme->Rotation(), attendu);
    }
    ideogramme->SetRotation(90);
    Souris(f->Dessin, QEvent::MouseMove, dedans, Qt::NoButton, Qt::NoButton);
    Souris(f->Dessin, QEvent::MouseButtonDblClick, dedans, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(ideogramme->Rotation(), 90);
    f->RazMobiles();
}

TEST_F(TScrollFeuilleTest, AjouterUnMobileNulSignaleLErreur)
{
    FeuilleSimple *f = Ajoute();
    f->Titre = QStringLiteral("T");
    infos->setText(QStringLiteral("infos"));
    f->AjouteMobile(nullptr);
    EXPECT_EQ(f->NombreMobiles(), 0);
    EXPECT_EQ(infos->text(), QStringLiteral("infos - Erreur Feuille T AjouteMobile"));
}
