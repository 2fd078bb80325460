#pragma once
// Acting on the widgets as the user does (a menu of the menu bar, a page tab, a list), and seeing what the
// screen shows of a widget.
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

// A click on the menu's title in the menu bar, then one on the entry in the menu that opened.
inline void ChoisitDansLeMenu(QMainWindow &fenetre, const QString &titre, const QString &entree)
{
    QMenuBar *barre = fenetre.menuBar();
    QAction *menu = nullptr;
    for (QAction *a : barre->actions())
        if (a->text() == titre && a->isVisible())
            menu = a;
    ASSERT_NE(menu, nullptr) << titre.toStdString();
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(menu).center());
    QMenu *ouvert = menu->menu();
    ASSERT_TRUE(ouvert->isVisible()) << titre.toStdString();
    for (QAction *a : ouvert->actions())
        if (a->text() == entree && a->isVisible()) {
            QTest::mouseClick(ouvert, Qt::LeftButton, {}, ouvert->actionGeometry(a).center());
            return;
        }
    ouvert->close();
    FAIL() << "pas d'entrée " << entree.toStdString() << " dans " << titre.toStdString();
}

// A click on the menu's title, one on the submenu's entry, which opens it, then one on the entry in it.
inline void ChoisitDansLeSousMenu(QMainWindow &fenetre, const QString &titre, const QString &sousMenu,
                                  const QString &entree)
{
    QMenuBar *barre = fenetre.menuBar();
    QAction *menu = nullptr;
    for (QAction *a : barre->actions())
        if (a->text() == titre && a->isVisible())
            menu = a;
    ASSERT_NE(menu, nullptr) << titre.toStdString();
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(menu).center());
    QMenu *ouvert = menu->menu();
    ASSERT_TRUE(ouvert->isVisible()) << titre.toStdString();
    QAction *sous = nullptr;
    for (QAction *a : ouvert->actions())
        if (a->text() == sousMenu && a->isVisible() && a->menu())
            sous = a;
    if (!sous)
        ouvert->close();
    ASSERT_NE(sous, nullptr) << "pas de sous-menu " << sousMenu.toStdString();
    QTest::mouseClick(ouvert, Qt::LeftButton, {}, ouvert->actionGeometry(sous).center());
    // The submenu pops up from a short timer of the menu, not at once.
    QMenu *second = sous->menu();
    for (int attente = 0; attente < 100 && !second->isVisible(); ++attente)
        QTest::qWait(10);
    if (!second->isVisible())
        ouvert->close();
    ASSERT_TRUE(second->isVisible()) << sousMenu.toStdString();
    for (QAction *a : second->actions())
        if (a->text() == entree && a->isVisible()) {
            QTest::mouseClick(second, Qt::LeftButton, {}, second->actionGeometry(a).center());
            return;
        }
    second->close();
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
