/*
 * Paints the pictures of the tool buttons as vector strokes on a small transparent canvas and
 * returns each as a QIcon. Each public function hands a lambda to Dessine, which makes the pixmap,
 * opens the painter, runs the lambda and closes the painter. The faces share Trait for their pens
 * and Chromosome for the banded figure. Nothing is kept between calls, so each call draws its
 * picture anew, and a QPixmap needs the application object to exist first.
 */
#include "shell/button_faces.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace caryo {

namespace {

// The side of the canvas in pixels. The coordinates in the faces are written out for 32, so
// another value here would crop them or leave a margin rather than scale them.
constexpr int Cote = 32;

QIcon Dessine(const std::function<void(QPainter &)> &trace)
{
    QPixmap image(Cote, Cote);
    // A new pixmap holds undefined pixels, so it is cleared before anything is drawn.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    trace(p);
    // The painter lets go of the pixmap before the icon copies it.
    p.end();
    return QIcon(image);
}

QPen Trait(const QColor &couleur, qreal epaisseur)
{
    // Round caps and joins make strokes drawn as separate lines look joined where their ends meet,
    // as in the handle of the dustbin.
    return QPen(couleur, epaisseur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A small banded chromosome standing at x, from top to bottom.
void Chromosome(QPainter &p, qreal x, qreal haut, qreal bas, const QColor &couleur)
{
    const qreal largeur = 6;
    // The narrowing sits 38 % of the way down, so the upper arm is the shorter. From 4 to 28 it
    // falls at 13.12: the arms run from 4 to 12.12 and from 14.12 to 28, with a gap of 2 between
    // them.
    const qreal centre = haut + (bas - haut) * 0.38;
    p.setPen(Trait(QColor(40, 40, 40), 1));
    p.setBrush(couleur);
    p.drawRoundedRect(QRectF(x - largeur / 2, haut, largeur, centre - haut - 1), 3, 3);
    p.drawRoundedRect(QRectF(x - largeur / 2, centre + 1, largeur, bas - centre - 1), 3, 3);
    // The pen and brush set here stay on the painter, so a caller that draws something else
    // afterwards must set its own.
    p.setPen(Trait(QColor(40, 40, 40), 1.5));
    // One band crosses the middle of each arm, a pixel inside its sides. From 4 to 28 the bands
    // lie at 8.56 and 20.56.
    p.drawLine(QPointF(x - largeur / 2 + 1, haut + (centre - haut) * 0.5),
               QPointF(x + largeur / 2 - 1, haut + (centre - haut) * 0.5));
    p.drawLine(QPointF(x - largeur / 2 + 1, centre + (bas - centre) * 0.5),
               QPointF(x + largeur / 2 - 1, centre + (bas - centre) * 0.5));
}

} // namespace

QIcon FacePoubelle()
{
    return Dessine([](QPainter &p) {
        const QColor gris(70, 70, 80);
        p.setPen(Trait(gris, 2));
        p.setBrush(QColor(200, 205, 215));
        QPainterPath cuve;
        // The bin tapers from 16 wide at the top to 12 at the bottom.
        cuve.moveTo(8, 10);
        cuve.lineTo(24, 10);
        cuve.lineTo(22, 29);
        cuve.lineTo(10, 29);
        cuve.closeSubpath();
        p.drawPath(cuve);
        p.drawLine(QPointF(5, 8), QPointF(27, 8));
        p.drawLine(QPointF(13, 8), QPointF(14, 4));
        p.drawLine(QPointF(14, 4), QPointF(18, 4));
        p.drawLine(QPointF(18, 4), QPointF(19, 8));
        p.setPen(Trait(gris, 1.5));
        for (qreal x : {13.0, 16.0, 19.0})
            p.drawLine(QPointF(x, 13), QPointF(x, 26));
    });
}

QIcon FaceClasser()
{
    return Dessine([](QPainter &p) {
        const QColor bleu(70, 110, 200);
        // Two pairs stand on the same base line, 28, the taller one first. The last is centred on
        // 28 and 6 wide, so it ends at 31, inside the canvas.
        Chromosome(p, 6, 4, 28, bleu);
        Chromosome(p, 13, 4, 28, bleu);
        Chromosome(p, 21, 9, 28, QColor(220, 120, 60));
        Chromosome(p, 28, 9, 28, QColor(220, 120, 60));
    });
}

QIcon FaceFemelle()
{
    return Dessine([](QPainter &p) {
        p.setPen(Trait(QColor(200, 40, 90), 3));
        p.setBrush(Qt::NoBrush);
        // Centre and radii: the circle reaches down to 19, where the stem starts.
        p.drawEllipse(QPointF(16, 11), 8, 8);
        p.drawLine(QPointF(16, 19), QPointF(16, 30));
        p.drawLine(QPointF(11, 25), QPointF(21, 25));
    });
}

QIcon FaceMale()
{
    return Dessine([](QPainter &p) {
        p.setPen(Trait(QColor(30, 80, 200), 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(13, 19), 8, 8);
        // The shaft starts about 8.5 from the centre of a circle of radius 8, and the pen of 3
        // closes the gap. Both strokes of the arrow head end at its tip, (28, 4).
        p.drawLine(QPointF(19, 13), QPointF(28, 4));
        p.drawLine(QPointF(20, 4), QPointF(28, 4));
        p.drawLine(QPointF(28, 4), QPointF(28, 12));
    });
}

QIcon FaceGametes()
{
    return Dessine([](QPainter &p) {
        // Two round cells, each with one chromosome: the haploid gametes.
        p.setPen(Trait(QColor(60, 120, 60), 2));
        p.setBrush(QColor(215, 240, 210));
        p.drawEllipse(QPointF(10, 16), 8.5, 8.5);
        p.drawEllipse(QPointF(23, 16), 8.5, 8.5);
        // Drawn after both cells, whose fill would otherwise cover the chromosomes.
        Chromosome(p, 10, 10, 22, QColor(70, 110, 200));
        Chromosome(p, 23, 10, 22, QColor(220, 120, 60));
    });
}

QIcon FaceFusionner()
{
    return Dessine([](QPainter &p) {
        // Two pages merging into one.
        p.setPen(Trait(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(190, 210, 245));
        p.drawRect(QRectF(3, 3, 11, 14));
        p.setBrush(QColor(245, 210, 180));
        p.drawRect(QRectF(18, 3, 11, 14));
        p.setPen(Trait(QColor(60, 60, 60), 2));
        // The two strokes end at 23, just below the top of the lower page at 22. That page is
        // filled afterwards and covers their ends.
        p.drawLine(QPointF(9, 18), QPointF(15, 23));
        p.drawLine(QPointF(23, 18), QPointF(17, 23));
        p.setPen(Trait(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(215, 200, 230));
        p.drawRect(QRectF(10, 22, 12, 8));
    });
}

QIcon FaceCadrer()
{
    return Dessine([](QPainter &p) {
        p.setPen(Trait(QColor(50, 50, 50), 2.5));
        // Each entry is a corner and the directions that lead inwards from it. {28, 4, -1, 1}
        // draws (28, 4) to (20, 4) and (28, 4) to (28, 12).
        for (const auto &[x, y, dx, dy] : {std::tuple{4, 4, 1, 1}, std::tuple{28, 4, -1, 1},
                                           std::tuple{4, 28, 1, -1}, std::tuple{28, 28, -1, -1}}) {
            p.drawLine(QPointF(x, y), QPointF(x + 8 * dx, y));
            p.drawLine(QPointF(x, y), QPointF(x, y + 8 * dy));
        }
        Chromosome(p, 16, 9, 24, QColor(70, 110, 200));
    });
}

} // namespace caryo
