#pragma once
// Acting on the main window as the user does: an entry of a menu of the menu bar, a page tab.
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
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

// A click on the tab of page I.
inline void CliqueOnglet(QTabBar *onglets, int I)
{
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(I).center());
}

} // namespace caryo::test
