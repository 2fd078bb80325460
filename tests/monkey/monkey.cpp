/*
 * Turns random draws into synthetic user input on the main window: each step picks one weighted
 * action, which finds its target in the window's present state, sends it events and returns a
 * French description for the report. An action with no target usually hands over to another one.
 * Menus walked here are declared to the answering object, so that its timer leaves them alone; the
 * other pop-ups and the dialogs are left to it. The order of the draws matters, since replaying a
 * seed depends on it.
 */
#include "monkey.h"

#include "dialog_answers.h"
#include "drawing/bitmap32.h"
#include "menu_captions.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_feuille.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <vector>

namespace caryo::singe {

namespace {

// Sends the event straight to the target, with no search for the widget under the pointer. A point
// outside the target therefore still reaches it, as it does while a pressed button keeps the mouse
// grabbed. Bouton is the button that changed, Boutons those held afterwards: a drag's move passes
// none and left, its release left and none.
void Souris(QWidget *Cible, QEvent::Type Type, QPoint Point, Qt::MouseButton Bouton, Qt::MouseButtons Boutons)
{
    QMouseEvent e(Type, QPointF(Point), Cible->mapToGlobal(QPointF(Point)), Bouton, Boutons, Qt::NoModifier);
    QApplication::sendEvent(Cible, &e);
}

// Every entry a user can reach from the menu bar, with the menus that lead to it.
void Entrees(QMenu *Menu, std::vector<QAction *> &Chemin, std::vector<std::vector<QAction *>> &Toutes)
{
    for (QAction *a : Menu->actions()) {
        // A hidden or disabled entry also cuts off its whole submenu, which a user could not open
        // either.
        if (!a->isVisible() || !a->isEnabled() || a->isSeparator())
            continue;
        // Chemin is one shared path: the entry is added for its own branch and removed afterwards,
        // so the next sibling starts from the same parents. Each final entry stores a copy. A
        // submenu with no usable entry adds nothing.
        Chemin.push_back(a);
        if (a->menu())
            Entrees(a->menu(), Chemin, Toutes);
        else
            Toutes.push_back(Chemin);
        Chemin.pop_back();
    }
}

QString Nom(const QAction *Entree)
{
    const QString legende = test::Legende(Entree);
    return legende.isEmpty() ? QStringLiteral("?") : legende;
}

} // namespace

Singe::Singe(TFPrinc &Fenetre, Repondeur &Reponses, QStringList Documents)
    : fenetre_(Fenetre), reponses_(Reponses), documents_(std::move(Documents))
{
}

TScrollFeuille *Singe::Active() const
{
    return fenetre_.Etat.MonScrollSupport->LaFeuilleActive();
}

// Picks an action with a probability proportional to its weight. The weights add up to 71, so the
// draw runs from 0 to 70 and always falls within one of them. A draw of 30 loses 12, then 16, then
// 2, and the 0 left is below 6: a tab is clicked.
QString Singe::Agit(std::mt19937_64 &Generateur)
{
    // Set before the first draw, as it points to the caller's generator for this step.
    hasard_ = &Generateur;
    using Action = QString (Singe::*)();
    // Weights: what a lesson does most (menus, buttons, drags) comes most often.
    static const std::pair<Action, int> Actions[] = {
        {&Singe::CliqueBouton, 12}, {&Singe::ChoisitDansLesMenus, 16}, {&Singe::Raccourci, 2},
        {&Singe::CliqueOnglet, 6},  {&Singe::GlisseDansLaFeuille, 8},  {&Singe::DeposeHorsDeLaFeuille, 10},
        {&Singe::Roue, 3},          {&Singe::DoubleClic, 3},           {&Singe::Fusionne, 3},
        {&Singe::Ouvre, 5},         {&Singe::DeposeFichiers, 2},       {&Singe::Redimensionne, 1},
    };
    int total = 0;
    for (const auto &a : Actions)
        total += a.second;
    int tirage = Hasard(total);
    for (const auto &[action, poids] : Actions) {
        if (tirage < poids)
            return (this->*action)();
        tirage -= poids;
    }
    return {};
}

QString Singe::CliqueBouton()
{
    std::vector<QToolButton *> visibles;
    for (QAbstractButton *b : fenetre_.Etat.LesBoutons)
        if (auto *outil = qobject_cast<QToolButton *>(b); outil && outil->isVisible())
            visibles.push_back(outil);
    if (visibles.empty())
        return Ouvre();
    QToolButton *bouton = visibles[static_cast<std::size_t>(Hasard(static_cast<int>(visibles.size())))];
    // Read before the click, so that nothing is asked of the button after whatever its command
    // sets off.
    const QString nom = bouton->objectName();
    QTest::mouseClick(bouton, Qt::LeftButton);
    return QStringLiteral("clic sur %1").arg(nom);
}

// Lists every usable path through the menus, draws one, then walks it with real clicks and keys,
// level by level. The draw is among final entries, so a menu with many entries is chosen more
// often than a short one.
QString Singe::ChoisitDansLesMenus()
{
    QMenuBar *barre = fenetre_.menuBar();
    std::vector<std::vector<QAction *>> toutes;
    std::vector<QAction *> chemin;
    for (QAction *titre : barre->actions()) {
        if (!titre->isVisible() || !titre->isEnabled())
            continue;
        // Each title starts a new path; a title without a menu is a choice by itself.
        chemin = {titre};
        if (titre->menu())
            Entrees(titre->menu(), chemin, toutes);
        else
            toutes.push_back(chemin);
    }
    // Quitting would end the lesson.
    std::erase_if(toutes, [this](const auto &c) { return c.back() == fenetre_.MFermer; });
    if (toutes.empty())
        return {};
    const std::vector<QAction *> choisi =
        toutes[static_cast<std::size_t>(Hasard(static_cast<int>(toutes.size())))];
    // The whole description is made before the first click, because the command may free the
    // entries it names.
    QString description = QStringLiteral("menu");
    for (QAction *a : choisi)
        description += QStringLiteral(" > ") + Nom(a);

    // Opens the title's menu, or runs the command directly when the title has none; in that case
    // the loop below does not run.
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(choisi.front()).center());
    QMenu *ouvert = choisi.front()->menu();
    // On each turn ouvert is the menu that holds choisi[i]. For title > submenu > entry, i = 1
    // opens the submenu, i = 2 clicks the entry, and ouvert then becomes null.
    for (std::size_t i = 1; ouvert && i < choisi.size(); ++i) {
        if (!ouvert->isVisible())
            return description + QStringLiteral(" (menu fermé)");
        // Without this the answers could pick an entry of their own while the path is being
        // walked. Only one menu is held at a time, so the call is repeated at each level.
        reponses_.Pilote(ouvert);
        QAction *entree = choisi[i];
        const QPoint centre = ouvert->actionGeometry(entree).center();
        // Taken before the click: the command may free its entry (the fusion menu is made again).
        QMenu *sousMenu = entree->menu();
        if (sousMenu) {
            // The pointer comes over the entry, and the arrow key opens its menu at once.
            QTest::mouseMove(ouvert, centre);
            ouvert->setActiveAction(entree);
            QTest::keyClick(ouvert, Qt::Key_Right);
        } else {
            QTest::mouseClick(ouvert, Qt::LeftButton, {}, centre);
        }
        ouvert = sousMenu;
    }
    reponses_.Pilote(nullptr);
    return description;
}

QString Singe::Raccourci()
{
    static const QKeyCombination Touches[] = {Qt::CTRL | Qt::Key_O, Qt::CTRL | Qt::Key_W,
                                              Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_P,
                                              Qt::CTRL | Qt::SHIFT | Qt::Key_S};
    const QKeyCombination touche = Touches[Hasard(static_cast<int>(std::size(Touches)))];
    // Window shortcuts answer only in the active window, and a dialog of an earlier step may have
    // taken the activation.
    fenetre_.activateWindow();
    QTest::keyClick(&fenetre_, touche.key(), touche.keyboardModifiers());
    return QStringLiteral("raccourci %1").arg(QKeySequence(touche).toString());
}

QString Singe::CliqueOnglet()
{
    QTabBar *onglets = fenetre_.Etat.MonScrollSupport->Header;
    if (onglets->count() == 0)
        return Ouvre();
    // Drawn from 0, reported from 1: index 0 reads "onglet 1".
    const int i = Hasard(onglets->count());
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(i).center());
    return QStringLiteral("onglet %1").arg(i + 1);
}

// Gives a point in the image's own coordinates, either inside the box of a random drawing or
// anywhere on the image. A page without drawings falls back on the second.
QPoint Singe::PointDeLImage(const TScrollFeuille &Feuille, bool SurUnDessin)
{
    if (SurUnDessin && !Feuille.LesMobiles.empty()) {
        const TDessinIndep &mobile =
            *Feuille.LesMobiles[static_cast<std::size_t>(Hasard(Feuille.NombreMobiles()))];
        const TFloatPoint p = mobile.GetPosition();
        // A drawing without a bitmap, or with an empty one, counts as one pixel, so that there is
        // always at least one value to draw.
        const int w = mobile.Bitmap ? std::max(1, mobile.Bitmap->Width()) : 1;
        const int h = mobile.Bitmap ? std::max(1, mobile.Bitmap->Height()) : 1;
        // At (100.7, 50.2) with a 30 × 40 bitmap, x runs from 100 to 129 and y from 50 to 89. The
        // braces evaluate left to right, so x is always drawn before y. Only the box is
        // considered: another drawing may lie over the point.
        return {static_cast<int>(p.X) + Hasard(w), static_cast<int>(p.Y) + Hasard(h)};
    }
    const QWidget *image = Feuille.Dessin;
    return {Hasard(std::max(1, image->width())), Hasard(std::max(1, image->height()))};
}

QString Singe::GlisseDansLaFeuille()
{
    TScrollFeuille *feuille = Active();
    if (!feuille)
        return Ouvre();
    ImageCalques *image = feuille->Dessin;
    // Three times in four the drag starts on a drawing, otherwise anywhere on the image.
    const QPoint depart = PointDeLImage(*feuille, Hasard(4) != 0);
    const QPoint arrivee = PointDeLImage(*feuille, false);
    Souris(image, QEvent::MouseButtonPress, depart, Qt::LeftButton, Qt::LeftButton);
    const int pas = 1 + Hasard(4);
    // Evenly spaced moves, the last exactly on the arrival. From (10, 10) to (110, 50) in 4 moves,
    // the first is at (35, 20).
    for (int i = 1; i <= pas && image; ++i)
        Souris(image, QEvent::MouseMove, depart + (arrivee - depart) * i / pas, Qt::NoButton, Qt::LeftButton);
    Souris(image, QEvent::MouseButtonRelease, arrivee, Qt::LeftButton, Qt::NoButton);
    return QStringLiteral("glisse de (%1, %2) à (%3, %4)")
        .arg(depart.x())
        .arg(depart.y())
        .arg(arrivee.x())
        .arg(arrivee.y());
}

// Drags a drawing out of the page, three times in four onto a visible tool button when there is
// one.
QString Singe::DeposeHorsDeLaFeuille()
{
    TScrollFeuille *feuille = Active();
    if (!feuille || feuille->LesMobiles.empty())
        return GlisseDansLaFeuille();
    ImageCalques *image = feuille->Dessin;
    QWidget *client = fenetre_.centralWidget();
    QString cible;
    QPoint arrivee;
    std::vector<QToolButton *> boutons;
    for (QAbstractButton *b : fenetre_.Etat.LesBoutons)
        if (auto *outil = qobject_cast<QToolButton *>(b); outil && outil->isVisible())
            boutons.push_back(outil);
    if (!boutons.empty() && Hasard(4) != 0) {
        QToolButton *bouton = boutons[static_cast<std::size_t>(Hasard(static_cast<int>(boutons.size())))];
        cible = bouton->objectName();
        // The button's geometry is taken as coordinates in the central widget and translated to
        // the image's, because the image receives the whole drag. The result may be negative or
        // beyond the image's size.
        arrivee = image->mapFrom(client, bouton->geometry().center());
    } else {
        // Anywhere else in the window: over another page of the strip, the tab row, the tool bar.
        cible = QStringLiteral("ailleurs");
        arrivee = image->mapFrom(&fenetre_, QPoint(Hasard(fenetre_.width()), Hasard(fenetre_.height())));
    }
    const QPoint depart = PointDeLImage(*feuille, true);
    Souris(image, QEvent::MouseButtonPress, depart, Qt::LeftButton, Qt::LeftButton);
    // A short move near the press comes before the jump to the target, so that the drag begins on
    // the page.
    Souris(image, QEvent::MouseMove, depart - QPoint(10, 0), Qt::NoButton, Qt::LeftButton);
    Souris(image, QEvent::MouseMove, arrivee, Qt::NoButton, Qt::LeftButton);
    Souris(image, QEvent::MouseButtonRelease, arrivee, Qt::LeftButton, Qt::NoButton);
    return QStringLiteral("dépose un dessin sur %1").arg(cible);
}

QString Singe::Roue()
{
    TScrollFeuille *feuille = Active();
    // With a page, the wheel turns over it two times in three; without one, over the tabs.
    QWidget *cible = feuille && Hasard(3) != 0 ? static_cast<QWidget *>(feuille->Dessin)
                                               : fenetre_.Etat.MonScrollSupport->Header;
    const QPoint point(Hasard(std::max(1, cible->width())), Hasard(std::max(1, cible->height())));
    // One to three notches either way, at Qt's 120 units a notch: ±120, ±240 or ±360.
    const int delta = (Hasard(2) ? 120 : -120) * (1 + Hasard(3));
    const Qt::KeyboardModifiers touches = Hasard(4) == 0 ? Qt::ControlModifier : Qt::NoModifier;
    QWheelEvent roue(QPointF(point), cible->mapToGlobal(QPointF(point)), QPoint(), QPoint(0, delta),
                     Qt::NoButton, touches, Qt::NoScrollPhase, false);
    QApplication::sendEvent(cible, &roue);
    return QStringLiteral("roue %1 sur %2")
        .arg(delta)
        .arg(cible == fenetre_.Etat.MonScrollSupport->Header ? QStringLiteral("les onglets")
                                                             : QStringLiteral("la page"));
}

QString Singe::DoubleClic()
{
    TScrollFeuille *feuille = Active();
    if (!feuille)
        return Ouvre();
    const QPoint point = PointDeLImage(*feuille, Hasard(4) != 0);
    // The pointer passes over the drawing first, as it does before a user double-clicks.
    Souris(feuille->Dessin, QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton);
    QTest::mouseDClick(feuille->Dessin, Qt::LeftButton, {}, point);
    return QStringLiteral("double clic en (%1, %2)").arg(point.x()).arg(point.y());
}

QString Singe::Fusionne()
{
    if (!fenetre_.Bfusionner->isVisible())
        return CliqueBouton();
    // The pop-up's entry is chosen by the answers.
    QTest::mouseClick(fenetre_.Bfusionner, Qt::LeftButton);
    // Runs the event loop for a moment, so that the menu and the timer of the answers get their
    // turn within this step.
    QTest::qWait(60);
    return QStringLiteral("Fusionner");
}

// The last resort of the other actions when they lack a page, a button or a document. It hands
// over to none itself, so a chain of fallbacks ends here.
QString Singe::Ouvre()
{
    QMenuBar *barre = fenetre_.menuBar();
    QTest::mouseClick(barre, Qt::LeftButton, {},
                      barre->actionGeometry(fenetre_.MFichier->menuAction()).center());
    if (!fenetre_.MFichier->isVisible())
        return QStringLiteral("Fichier (menu fermé)");
    reponses_.Pilote(fenetre_.MFichier);
    // The file dialog is not handled here: the answers' timer works inside its event loop.
    QTest::mouseClick(fenetre_.MFichier, Qt::LeftButton, {},
                      fenetre_.MFichier->actionGeometry(fenetre_.MOuvrir).center());
    reponses_.Pilote(nullptr);
    return QStringLiteral("menu > Fichier > Ouvrir");
}

QString Singe::DeposeFichiers()
{
    if (documents_.isEmpty())
        return Ouvre();
    QList<QUrl> urls;
    QStringList noms;
    // One or two files; both draws may give the same one.
    for (int n = 1 + Hasard(2); n > 0; --n) {
        const QString nom = documents_[Hasard(static_cast<int>(documents_.size()))];
        urls << QUrl::fromLocalFile(nom);
        noms << nom.section(QLatin1Char('/'), -1);
    }
    // The drag events only point to this data, so it must outlive both; it lives to the end of the
    // method, and sendEvent returns once the event is handled.
    QMimeData donnees;
    donnees.setUrls(urls);
    QWidget *cible = fenetre_.Etat.MonScrollSupport->PanelFond;
    const QPoint point = cible->rect().center();
    QDragEnterEvent entree(point, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cible, &entree);
    // As in a real drag, the drop is delivered only if the target accepted the entry.
    if (entree.isAccepted()) {
        QDropEvent depot(QPointF(point), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cible, &depot);
    }
    return QStringLiteral("dépose %1").arg(noms.join(QStringLiteral(", ")));
}

QString Singe::Redimensionne()
{
    // Width from 700 to 1399, height from 450 to 899.
    const int largeur = 700 + Hasard(700), hauteur = 450 + Hasard(450);
    fenetre_.resize(largeur, hauteur);
    return QStringLiteral("fenêtre de %1 × %2").arg(largeur).arg(hauteur);
}

} // namespace caryo::singe
