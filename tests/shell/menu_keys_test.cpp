// The window from the keyboard: Alt and a letter opens a menu, F10 the first one, each entry of a menu has a
// letter of its own, and each tool button a key that its hint names.
#include "sheets/scroll_feuille.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace caryo;

namespace {

// The letter marked in a caption, lower case; null without one.
QChar Lettre(const QString &Texte)
{
    for (qsizetype i = 0; i + 1 < Texte.size(); ++i) {
        if (Texte[i] != QLatin1Char('&'))
            continue;
        if (Texte[i + 1] != QLatin1Char('&'))
            return Texte[i + 1].toLower();
        ++i;
    }
    return {};
}

class ClavierDeLaFenetre : public caryo::test::FenetreMontree
{
protected:
    // Every entry of the list has a marked letter that no other entry of the list has; Lieu names the menu.
    void VerifieLettres(const QList<QAction *> &Entrees, const QString &Lieu)
    {
        std::map<QChar, QString> prises;
        for (const QAction *a : Entrees) {
            if (a->isSeparator() || a->text().isEmpty())
                continue;
            const QChar l = Lettre(a->text());
            EXPECT_FALSE(l.isNull()) << Lieu.toStdString() << " > " << a->text().toStdString();
            if (l.isNull())
                continue;
            const auto [deja, nouvelle] = prises.emplace(l, a->text());
            EXPECT_TRUE(nouvelle) << Lieu.toStdString() << " : " << a->text().toStdString() << " et "
                                  << deja->second.toStdString();
        }
    }
    // The menu opened as it opens on screen (its entries may change with the page), checked, and its
    // sub-menus in turn.
    void VerifieMenu(QMenu *Menu, const QString &Lieu)
    {
        Menu->popup(fenetre.mapToGlobal(QPoint(100, 100)));
        QApplication::processEvents();
        VerifieLettres(Menu->actions(), Lieu);
        const QList<QAction *> entrees = Menu->actions();
        Menu->hide();
        for (QAction *a : entrees)
            if (a->menu())
                VerifieMenu(a->menu(), Lieu + QStringLiteral(" > ") + caryo::test::Legende(a));
    }
    void VerifieLaBarre(const std::string &Etape)
    {
        SCOPED_TRACE(Etape);
        VerifieLettres(fenetre.menuBar()->actions(), QStringLiteral("barre"));
        for (QAction *a : fenetre.menuBar()->actions())
            if (a->menu() && a->isVisible())
                VerifieMenu(a->menu(), caryo::test::Legende(a));
        VerifieMenu(fenetre.PopupMFusionner, QStringLiteral("Fusionner"));
    }
};

} // namespace

TEST_F(ClavierDeLaFenetre, AltEtUneLettreOuvrentLeMenuF10LePremier)
{
    fenetre.activateWindow();
    QTest::keyClick(&fenetre, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(fenetre.MFichier->isVisible());
    QTest::keyClick(fenetre.MFichier, Qt::Key_Escape);
    QTest::keyClick(fenetre.menuBar(), Qt::Key_Escape);
    QTRY_VERIFY(!fenetre.MFichier->isVisible());

    QTest::keyClick(&fenetre, Qt::Key_F10);
    ASSERT_TRUE(fenetre.MFichier->isVisible());
    EXPECT_EQ(fenetre.menuBar()->activeAction(), fenetre.MFichier->menuAction());
    // From there the arrow keys go on to the next menu.
    QTest::keyClick(fenetre.MFichier, Qt::Key_Right);
    QTRY_VERIFY(fenetre.MEdition->isVisible());
    QTest::keyClick(fenetre.MEdition, Qt::Key_Escape);
    QTest::keyClick(fenetre.menuBar(), Qt::Key_Escape);
    QTRY_VERIFY(!fenetre.MEdition->isVisible());

    // A page's own menus too: Alt+A opens "Affichage".
    fenetre.OuvreDocument(QStringLiteral(CARYO_TEST_DATA "/shell/karyotype_xy.XKyx"));
    QMenu *affichage = fenetre.Etat.MonScrollSupport->LaFeuilleActive()->MAffichage;
    ASSERT_NE(affichage, nullptr);
    fenetre.activateWindow();
    QTest::keyClick(&fenetre, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(affichage->isVisible());
    QTest::keyClick(affichage, Qt::Key_Escape);
}

TEST_F(ClavierDeLaFenetre, ChaqueEntreeALaLettreDeSonMenu)
{
    VerifieLaBarre("aucune page");
    fenetre.OuvreDocument(QStringLiteral(CARYO_SOURCE_DIR "/samples/mus-musculus-cartes.XKyx"));
    VerifieLaBarre("un caryotype d'espèce");
    QTest::mouseClick(fenetre.Bmale, Qt::LeftButton);
    VerifieLaBarre("le caryotype mâle, avec une page à fusionner");
    fenetre.OuvreDocument(QStringLiteral(CARYO_TEST_DATA "/shell/individus.XKyx"));
    VerifieLaBarre("la carte du monde");
    // The captions read as before, the mark aside.
    EXPECT_EQ(caryo::test::Legende(fenetre.MFichier->menuAction()), QStringLiteral("Fichier"));
    EXPECT_EQ(caryo::test::Legende(fenetre.MEnregistrerImage), QStringLiteral("Enregistrer l'image sous..."));
    EXPECT_EQ(caryo::test::Legende(fenetre.MFermerP), QStringLiteral("Fermer la page"));
}

TEST_F(ClavierDeLaFenetre, ChaqueBoutonASaToucheNommeeDansSaBulle)
{
    QSet<QString> touches;
    for (const QAbstractButton *b : fenetre.Etat.LesBoutons) {
        // The dustbin takes the key of "Fermer la page", which does the same.
        const QKeySequence touche = b == fenetre.BPoubelle ? fenetre.MFermerP->shortcut() : b->shortcut();
        ASSERT_FALSE(touche.isEmpty()) << b->objectName().toStdString();
        EXPECT_TRUE(b->toolTip().contains(touche.toString(QKeySequence::NativeText)))
            << b->objectName().toStdString() << " : " << b->toolTip().toStdString();
        EXPECT_FALSE(touches.contains(touche.toString())) << b->objectName().toStdString();
        touches.insert(touche.toString());
    }
    EXPECT_TRUE(fenetre.Bmale->toolTip().startsWith(QStringLiteral("Mâle")));

    // The key does what the button does: a male's page.
    fenetre.OuvreDocument(QStringLiteral(CARYO_TEST_DATA "/shell/karyotype_xy.XKyx"));
    ASSERT_EQ(fenetre.Etat.MonScrollSupport->NombreFeuilles(), 1);
    fenetre.activateWindow();
    const QKeySequence male = fenetre.Bmale->shortcut();
    QTest::keySequence(&fenetre, male);
    QTRY_COMPARE(fenetre.Etat.MonScrollSupport->NombreFeuilles(), 2);
    EXPECT_TRUE(fenetre.windowTitle().contains(QStringLiteral("mâle")))
        << fenetre.windowTitle().toStdString();
}
