#pragma once
// Drags with the mouse in the main window, as the user does them: the events go to the sheet's picture and
// the program's own wiring (the drop handler installed on the active sheet) does the rest.
#include "biology/chromosome.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/independent_drawing.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_feuille.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>
#include <functional>

namespace caryo::test {

// One mouse event on a sheet's picture, at a point of the picture.
inline void SourisSurImage(ImageCalques *Image, QEvent::Type Type, QPoint Point, Qt::MouseButton Bouton,
                           Qt::MouseButtons Boutons)
{
    QMouseEvent e(Type, QPointF(Point), Image->mapToGlobal(QPointF(Point)), Bouton, Boutons, Qt::NoModifier);
    QApplication::sendEvent(Image, &e);
}

// A point of the main window's client area (where the tool bar and the sheets lie) in a sheet's picture.
inline QPoint DansLImage(TFPrinc &Fenetre, const TScrollFeuille *Feuille, QPoint PointFenetre)
{
    return Feuille->Dessin->mapFrom(Fenetre.centralWidget(), PointFenetre);
}

// Drags Mobile of Feuille: pressed on the drawing, moved a little to the left, out of the sheet (which
// lifts its thumbnail), to the point Cible gives, a point of the window's client area, and released there.
// Pendant, when given, runs once the thumbnail is over that point, before the drop point is taken again and
// the button released.
inline void GlisseMobile(TFPrinc &Fenetre, TScrollFeuille *Feuille, TDessinIndep *Mobile,
                         const std::function<QPoint()> &Cible, const std::function<void()> &Pendant = nullptr)
{
    ImageCalques *image = Feuille->Dessin;
    const TFloatPoint p = Mobile->GetPosition();
    const QPoint dans(static_cast<int>(p.X) + 5, static_cast<int>(p.Y) + 20);
    SourisSurImage(image, QEvent::MouseButtonPress, dans, Qt::LeftButton, Qt::LeftButton);
    SourisSurImage(image, QEvent::MouseMove, QPoint(dans.x() - 10, dans.y()), Qt::NoButton, Qt::LeftButton);
    SourisSurImage(image, QEvent::MouseMove, DansLImage(Fenetre, Feuille, Cible()), Qt::NoButton,
                   Qt::LeftButton);
    if (Pendant)
        Pendant();
    const QPoint arrivee = DansLImage(Fenetre, Feuille, Cible());
    SourisSurImage(image, QEvent::MouseMove, arrivee, Qt::NoButton, Qt::LeftButton);
    SourisSurImage(image, QEvent::MouseButtonRelease, arrivee, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
}

inline void GlisseMobile(TFPrinc &Fenetre, TScrollFeuille *Feuille, TDessinIndep *Mobile, QPoint Cible,
                         const std::function<void()> &Pendant = nullptr)
{
    GlisseMobile(Fenetre, Feuille, Mobile, std::function<QPoint()>([Cible] { return Cible; }), Pendant);
}

// The same, released on the centre of a tool button (where it is at the drop).
inline void GlisseSurBouton(TFPrinc &Fenetre, TScrollFeuille *Feuille, TDessinIndep *Mobile,
                            const QToolButton *Bouton, const std::function<void()> &Pendant = nullptr)
{
    GlisseMobile(Fenetre, Feuille, Mobile,
                 std::function<QPoint()>([Bouton] { return Bouton->geometry().center(); }), Pendant);
}

// Moves Mobile within its sheet by Decalage, with a press on it, two moves and a release inside the sheet.
inline void DeplaceDansLaFeuille(TScrollFeuille *Feuille, TDessinIndep *Mobile, QPoint Decalage)
{
    ImageCalques *image = Feuille->Dessin;
    const TFloatPoint p = Mobile->GetPosition();
    const QPoint prise(static_cast<int>(p.X) + 5, static_cast<int>(p.Y) + 20);
    const QPoint lache = prise + Decalage;
    SourisSurImage(image, QEvent::MouseButtonPress, prise, Qt::LeftButton, Qt::LeftButton);
    SourisSurImage(image, QEvent::MouseMove, prise + Decalage / 2, Qt::NoButton, Qt::LeftButton);
    SourisSurImage(image, QEvent::MouseMove, lache, Qt::NoButton, Qt::LeftButton);
    SourisSurImage(image, QEvent::MouseButtonRelease, lache, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
}

// Pans the strip of sheets by DX pixels: the background of Feuille (at a point of its picture where no
// drawing lies) dragged sideways.
inline void GlisseLeFond(TScrollFeuille *Feuille, QPoint Depart, int DX)
{
    ImageCalques *image = Feuille->Dessin;
    SourisSurImage(image, QEvent::MouseButtonPress, Depart, Qt::LeftButton, Qt::LeftButton);
    SourisSurImage(image, QEvent::MouseMove, QPoint(Depart.x() + DX, Depart.y()), Qt::NoButton,
                   Qt::LeftButton);
    SourisSurImage(image, QEvent::MouseButtonRelease, QPoint(Depart.x() + DX, Depart.y()), Qt::LeftButton,
                   Qt::NoButton);
    QApplication::processEvents();
}

// The chromosome that a mobile shows.
inline const TChromosome *ChromosomeDe(const TDessinIndep *Mobile)
{
    const auto *schema = dynamic_cast<const TSchChromosome *>(Mobile->ObjetRep);
    return schema ? schema->Chromosome : nullptr;
}

} // namespace caryo::test
