/*
 * Drives a TScrollSupport through direct calls and Qt events, then checks that the views of its
 * state agree: the tabs in Header, the sheet LaFeuilleActive returns and the offset of
 * PanelMobile, the strip on which the sheets stand side by side. Each test starts from an empty
 * container 1000 px wide and fills it with Ajoute, which leaves the newest sheet active. The
 * counter changements, raised by OnFeuilleChange, shows whether a change was announced.
 */
#include "sheet_fixture.h"

#include <QTabBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>

using namespace caryo;
using namespace caryo::test;

namespace {

// Reads the tab texts from left to right, so that one comparison checks their number, order and
// wording together.
QStringList Onglets(const TScrollSupport &support)
{
    QStringList textes;
    for (int i = 0; i < support.Header->count(); ++i)
        textes << support.Header->tabText(i);
    return textes;
}

} // namespace

using TScrollSupportTest = EspaceDeTravail;

TEST_F(TScrollSupportTest, LesOngletsRestentNumerotesUnAN)
{
    FeuilleSimple *a = Ajoute();
    FeuilleSimple *b = Ajoute();
    FeuilleSimple *c = Ajoute();
    EXPECT_EQ(Onglets(*support), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(support->LaFeuilleActive(), c);
    // Taken after the additions, so that only the removal can raise the count above it.
    const int avant = changements;

    support->RetireFeuille(b);
    EXPECT_EQ(Onglets(*support), (QStringList{"1", "2"}));
    EXPECT_EQ(support->LaFeuilleActive(), c);
    // Numero counts from 0 and the tabs from 1: when b leaves, c goes from 2 to 1 and its tab from
    // "3" to "2".
    EXPECT_EQ(c->Numero, 1);
    EXPECT_EQ(a->Numero, 0);
    EXPECT_GT(changements, avant);
}

TEST_F(TScrollSupportTest, RetirerChoisitLaVoisine)
{
    Ajoute();
    FeuilleSimple *b = Ajoute();
    FeuilleSimple *c = Ajoute();
    // c is both active and last, so the sheet on its left has to take over.
    support->RetireFeuille(c);
    EXPECT_EQ(support->LaFeuilleActive(), b);

    support->RetireFeuille(5); // past the end: nothing
    EXPECT_EQ(support->NombreFeuilles(), 2);

    support->RetireFeuille(0);
    const int avant = changements;
    // The call before took a away and brought b down to index 0, so the same index now removes b.
    // Emptying the container must still be announced, which is why the count is read between the
    // two calls.
    support->RetireFeuille(0); // the only sheet left
    EXPECT_EQ(support->NombreFeuilles(), 0);
    EXPECT_EQ(support->LaFeuilleActive(), nullptr);
    EXPECT_GT(changements, avant);
    EXPECT_EQ(support->Header->count(), 0);
}

TEST_F(TScrollSupportTest, LaBandeMetLesFeuillesCoteACote)
{
    FeuilleSimple *a = Ajoute();
    FeuilleSimple *b = Ajoute();
    a->SetWidth(800);
    b->SetWidth(500);
    EXPECT_EQ(support->PanelMobile->width(), 1300);
    EXPECT_EQ(b->FLeft, 800);
    support->Affiche(b);
    // Showing b puts its left edge at the left of the view: the strip moves by 800, although 300
    // (1300 - 1000) would already bring its end into sight.
    EXPECT_EQ(support->PanelMobile->x(), -800);
    EXPECT_TRUE(a->EstMobileH);

    // Narrower than the visible area: back at 0 and no panning.
    b->Fond->resize(100, b->Fond->height());
    a->Fond->resize(100, a->Fond->height());
    // The two Fond widgets were resized directly, so the layout is asked for here: 100 + 100 = 200
    // fits in the 1000 px view.
    support->AjusteTaille();
    EXPECT_EQ(support->PanelMobile->x(), 0);
    EXPECT_FALSE(a->EstMobileH);
    EXPECT_FALSE(b->EstMobileH);
}

// LaFeuilleAX takes a position in the visible area, not on the strip: the strip's offset is taken
// off before the sheets' edges are compared.
TEST_F(TScrollSupportTest, LaFeuilleSousUnePositionBornesComprises)
{
    FeuilleSimple *a = Ajoute();
    FeuilleSimple *b = Ajoute();
    a->SetWidth(800);
    b->SetWidth(500);
    support->Affiche(a);
    EXPECT_EQ(support->LaFeuilleAX(0), a);
    EXPECT_EQ(support->LaFeuilleAX(800), a); // the right edge of a is also b's left: the first wins
    EXPECT_EQ(support->LaFeuilleAX(801), b);
    EXPECT_EQ(support->LaFeuilleAX(1300), b);
    EXPECT_EQ(support->LaFeuilleAX(1301), nullptr);
    support->Scroll(-800);
    // With the strip at -800, position 0 falls on 800, the shared edge that goes to a, and
    // position 1 on 801, inside b.
    EXPECT_EQ(support->LaFeuilleAX(0), a);
    EXPECT_EQ(support->LaFeuilleAX(1), b);
}

TEST_F(TScrollSupportTest, LeTitreDeLOngletSuitLePointeur)
{
    FeuilleSimple *a = Ajoute();
    FeuilleSimple *b = Ajoute();
    // The titles are set once the tabs exist, so the label has to show the title as it stands when
    // the pointer comes.
    a->Titre = QStringLiteral("Chromosomes de souris (Mus musculus)");
    b->Titre = QStringLiteral("Caryotype de souris (Mus musculus) mâle");
    const QRect onglet = support->Header->tabRect(1);
    const QPoint point = onglet.center();
    // A move with no button held, sent straight to the tab bar: the label must appear on hovering
    // alone, 12 px right of the pointer.
    QMouseEvent mouvement(QEvent::MouseMove, QPointF(point), support->Header->mapToGlobal(QPointF(point)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(support->Header, &mouvement);
    EXPECT_FALSE(support->Etiquette->isHidden());
    EXPECT_EQ(support->Etiquette->text(), b->Titre);
    EXPECT_EQ(support->Etiquette->x(), point.x() + 12);
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(support->Header, &sortie);
    EXPECT_TRUE(support->Etiquette->isHidden());
}

TEST_F(TScrollSupportTest, UnClicSurUnOngletMontreSaFeuille)
{
    FeuilleSimple *a = Ajoute();
    FeuilleSimple *b = Ajoute();
    a->SetWidth(800);
    b->SetWidth(500);
    QTabBar *onglets = support->Header;
    // Adding b left it active, so this click really has to change the sheet and bring the strip
    // back from b to a.
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(0).center());
    EXPECT_EQ(support->LaFeuilleActive(), a);
    EXPECT_EQ(support->PanelMobile->x(), 0);
    EXPECT_EQ(onglets->currentIndex(), 0);
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
    EXPECT_EQ(support->LaFeuilleActive(), b);
    EXPECT_EQ(support->PanelMobile->x(), -800);
    EXPECT_EQ(onglets->currentIndex(), 1);
    EXPECT_TRUE(b->EstMobileH);
    // Beside the last tab, where no sheet is: nothing changes.
    const QPoint apres(onglets->tabRect(1).right() + 20, onglets->tabRect(1).center().y());
    // The point must still lie within the tab bar, or the click would not test its empty part.
    ASSERT_LT(apres.x(), onglets->width());
    QTest::mouseClick(onglets, Qt::LeftButton, {}, apres);
    EXPECT_EQ(support->LaFeuilleActive(), b);
    EXPECT_EQ(support->PanelMobile->x(), -800);
}

// The wheel over the tabs and the arrow keys move the highlighted tab by themselves: the sheet shown
// follows, so that the highlighted tab is always the page shown.
TEST_F(TScrollSupportTest, LOngletMisEnAvantEstToujoursLaFeuilleMontree)
{
    FeuilleSimple *a = Ajoute();
    Ajoute();
    Ajoute();
    // The last sheet added is active; starting from the first leaves room for two steps down.
    support->Affiche(a);
    QTabBar *onglets = support->Header;
    // Sends one wheel notch, 120 in Qt's units. The pointer stays over the first tab throughout,
    // since the wheel steps from the current tab and not from the one under it.
    auto molette = [onglets](int delta) {
        const QPointF p = onglets->tabRect(0).center();
        QWheelEvent roue(p, onglets->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(onglets, &roue);
    };
    // The order matters, as each gesture must have a tab to move to: from index 0 they lead to 1,
    // 2, 1, 0 and 1.
    const std::vector<std::pair<std::string, std::function<void()>>> gestes{
        {"molette vers le bas", [&] { molette(-120); }},
        {"molette vers le bas encore", [&] { molette(-120); }},
        {"molette vers le haut", [&] { molette(120); }},
        {"flèche gauche", [&] { QTest::keyClick(onglets, Qt::Key_Left); }},
        {"flèche droite", [&] { QTest::keyClick(onglets, Qt::Key_Right); }},
    };
    int avant = onglets->currentIndex();
    for (const auto &[nom, geste] : gestes) {
        const int annonces = changements;
        geste();
        // Checked first, because a gesture that moved nothing would leave tab and sheet in
        // agreement and prove nothing.
        ASSERT_NE(onglets->currentIndex(), avant) << nom; // the tab bar did move
        ASSERT_NE(support->LaFeuilleActive(), nullptr) << nom;
        EXPECT_EQ(support->LaFeuilleActive()->Numero, onglets->currentIndex()) << nom;
        EXPECT_EQ(support->PanelMobile->x(), -support->LaFeuilleActive()->FLeft) << nom;
        EXPECT_GT(changements, annonces) << nom;
        avant = onglets->currentIndex();
    }
}

// A page's tab bears its short title, numbered after the first page of the same name; a title that another
// open page bears is numbered once and keeps its number.
TEST_F(TScrollSupportTest, LesOngletsPortentLeTitreCourtDeLaPage)
{
    FeuilleSimple *a = Ajoute();
    FeuilleSimple *b = Ajoute();
    FeuilleSimple *c = Ajoute();
    a->Titre = QStringLiteral("Court");
    b->Titre = QStringLiteral("Un titre bien trop long pour un onglet de page");
    c->Titre = QStringLiteral("Court");
    support->NommeOnglets();
    EXPECT_EQ(Onglets(*support),
              (QStringList{"Court", QStringLiteral("Un titre bien trop long…"), "Court 2"}));
    // The number goes into the page's own title, not just onto its tab.
    EXPECT_EQ(c->Titre, QStringLiteral("Court 2"));

    support->RetireFeuille(a);
    // With a gone, no other page is called "Court", yet c is not renumbered.
    EXPECT_EQ(Onglets(*support), (QStringList{QStringLiteral("Un titre bien trop long…"), "Court 2"}));
    EXPECT_EQ(c->Titre, QStringLiteral("Court 2"));

    // The number goes before a parenthesis that ends the title; when text follows the parenthesis,
    // as in the next case, it goes at the very end.
    EXPECT_EQ(TitreNumerote(QStringLiteral("Gamète (X)"), 2), QStringLiteral("Gamète 2 (X)"));
    EXPECT_EQ(TitreNumerote(QStringLiteral("Caryotype de souris (Mus musculus) mâle"), 3),
              QStringLiteral("Caryotype de souris (Mus musculus) mâle 3"));
}
