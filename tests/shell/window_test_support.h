#pragma once
// Acting on the widgets as the user does (a menu of the menu bar, a page tab, a list), and seeing what the
// screen shows of a widget. Menus and entries are named by their plain captions, without mnemonic marks.
#include "menu_captions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace caryo::test {

// A click on the menu's title in the menu bar: Ouvert is the menu that opened, null on failure.
inline void OuvreLeMenu(QMainWindow &fenetre, const QString &titre, QMenu *&Ouvert)
{
    Ouvert = nullptr;
    QMenuBar *barre = fenetre.menuBar();
    QAction *menu = nullptr;
    for (QAction *a : barre->actions())
        if (Legende(a) == titre && a->isVisible())
            menu = a;
    ASSERT_NE(menu, nullptr) << titre.toStdString();
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(menu).center());
    ASSERT_TRUE(menu->menu()->isVisible()) << titre.toStdString();
    Ouvert = menu->menu();
}

// A click on the menu's title in the menu bar, then one on the entry in the menu that opened.
inline void ChoisitDansLeMenu(QMainWindow &fenetre, const QString &titre, const QString &entree)
{
    QMenu *ouvert = nullptr;
    OuvreLeMenu(fenetre, titre, ouvert);
    if (!ouvert)
        return;
    for (QAction *a : ouvert->actions())
        if (Legende(a) == entree && a->isVisible()) {
            QTest::mouseClick(ouvert, Qt::LeftButton, {}, ouvert->actionGeometry(a).center());
            return;
        }
    ouvert->close();
    FAIL() << "pas d'entrée " << entree.toStdString() << " dans " << titre.toStdString();
}

// A click on an entry of the menu bar that opens no menu ("Fermer la page").
inline void CliqueDansLaBarre(QMainWindow &fenetre, const QString &entree)
{
    QMenuBar *barre = fenetre.menuBar();
    for (QAction *a : barre->actions())
        if (Legende(a) == entree && a->isVisible()) {
            QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(a).center());
            return;
        }
    FAIL() << "pas d'entrée " << entree.toStdString() << " dans la barre";
}

// A click on the menu's title, the sub-menu opened from the keyboard in the menu that opened, then a click on
// the entry of the sub-menu once it shows.
inline void ChoisitDansLeSousMenu(QMainWindow &fenetre, const QString &titre, const QString &sousMenu,
                                  const QString &entree)
{
    QMenu *ouvert = nullptr;
    OuvreLeMenu(fenetre, titre, ouvert);
    if (!ouvert)
        return;
    QAction *porte = nullptr;
    for (QAction *a : ouvert->actions())
        if (Legende(a) == sousMenu && a->isVisible() && a->menu())
            porte = a;
    if (!porte) {
        ouvert->close();
        FAIL() << "pas de sous-menu " << sousMenu.toStdString() << " dans " << titre.toStdString();
    }
    // The sub-menu's entry reached with the arrow keys and opened with the right arrow, as the keyboard does
    // it at once (a click leaves the opening to a timer of the menu's own, late on a busy machine).
    for (qsizetype pas = 0; pas <= ouvert->actions().size() && ouvert->activeAction() != porte; ++pas)
        QTest::keyClick(ouvert, Qt::Key_Down);
    ASSERT_EQ(ouvert->activeAction(), porte) << sousMenu.toStdString();
    QTest::keyClick(ouvert, Qt::Key_Right);
    QMenu *sous = porte->menu();
    for (int attente = 0; attente < 200 && !sous->isVisible(); ++attente)
        QTest::qWait(10);
    if (!sous->isVisible()) {
        ouvert->close();
        FAIL() << "le sous-menu " << sousMenu.toStdString() << " ne s'ouvre pas";
    }
    for (QAction *a : sous->actions())
        if (Legende(a) == entree && a->isVisible()) {
            QTest::mouseClick(sous, Qt::LeftButton, {}, sous->actionGeometry(a).center());
            return;
        }
    sous->close();
    ouvert->close();
    FAIL() << "pas d'entrée " << entree.toStdString() << " dans " << sousMenu.toStdString();
}

// A click on the tab of page I.
inline void CliqueOnglet(QTabBar *onglets, int I)
{
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(I).center());
}

// An item of a list picked: a click opens the list, the arrow keys go to the item and Return takes it. (A
// click on the item would need a wait: the open list ignores a release that comes too soon after it opened.)
inline void ChoisitDansLaListe(QComboBox *liste, int Index)
{
    QTest::mouseClick(liste, Qt::LeftButton);
    QAbstractItemView *vue = liste->view();
    ASSERT_TRUE(vue->isVisible());
    QTest::keyClick(vue, Qt::Key_Home);
    for (int i = 0; i < Index; ++i)
        QTest::keyClick(vue, Qt::Key_Down);
    QTest::keyClick(vue, Qt::Key_Return);
    EXPECT_EQ(liste->currentIndex(), Index);
}

// What the screen shows of a widget: its part of the window as last painted, without painting it again.
inline QImage AlEcran(QWidget *Widget)
{
    QApplication::processEvents();
    QWidget *fenetre = Widget->window();
    const QPoint origine = Widget->mapTo(fenetre, QPoint(0, 0));
    return fenetre->screen()
        ->grabWindow(fenetre->winId(), origine.x(), origine.y(), Widget->width(), Widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What a fresh painting of the widget gives.
inline QImage Rendu(QWidget *Widget)
{
    return Widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace caryo::test
