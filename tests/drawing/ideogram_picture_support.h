#pragma once
// Paintings of chromosome drawings for the ideogram tests: alone on a white bitmap, into a clipped zone as a
// sheet repaints it, side by side into a sheet picture, and the paths of that picture's SVG file.
#include "drawing/bitmap32.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/picture_files.h"
#include "drawing/polygon32.h"
#include "drawing/sheet_picture.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <utility>
#include <vector>

namespace caryo::test {

// The drawing painted at (0, 0) onto a white bitmap of its size, as a sheet paints it.
inline QImage PeintSeul(TSchChromosome &Sch)
{
    Real lg = 0, ht = 0;
    Sch.EvalueFixeTaille(lg, ht);
    TBitmap32 b(Sch.GetLargeur() + 3, Sch.GetHauteur() + 3);
    b.Clear();
    Sch.Dessines(b, {0, 0});
    return b.Image().convertToFormat(QImage::Format_RGB32);
}

// The drawing painted at (0, 0) into a white zone Largeur x Hauteur under a clip, as a sheet repaints the
// part that changed: a drawing may copy back its last pixels there, so the test sees whether it paints anew.
inline QImage PeintDansZone(TSchChromosome &Sch, int Largeur, int Hauteur)
{
    Real lg = 0, ht = 0;
    Sch.EvalueFixeTaille(lg, ht);
    TBitmap32 b(Largeur, Hauteur);
    b.Clear();
    QPainter *peintre = b.Peintre();
    peintre->save();
    peintre->setClipRect(QRect(0, 0, Largeur, Hauteur));
    Sch.Dessines(b, {0, 0});
    peintre->restore();
    return b.Image().copy();
}

inline TColor32 Pixel(const QImage &Image, int X, int Y)
{
    return static_cast<TColor32>(Image.pixel(X, Y));
}

// The grey a grey-level print gives a colour: its luminance, white staying white.
inline int Gris(TColor32 Couleur)
{
    return (77 * static_cast<int>((Couleur >> 16) & 0xFF) + 150 * static_cast<int>((Couleur >> 8) & 0xFF) +
            29 * static_cast<int>(Couleur & 0xFF)) >>
           8;
}

// The box around a contour of a drawing's polygons.
inline TFloatRect Cadre(const TContour &Contour)
{
    TPolygon32 p;
    for (const TFixedPoint &q : Contour)
        p.Add(q);
    return p.BoundingRect();
}

// The drawings side by side from (5, 5), 10 pixels apart, each in its own frame of the picture.
inline void PoseCoteACote(ImageFeuille &Image, const std::vector<TSchChromosome *> &Dessins)
{
    int x = 5;
    for (TSchChromosome *sch : Dessins) {
        Real lg = 0, ht = 0;
        sch->EvalueFixeTaille(lg, ht);
        Image.AjouteDansCadre(QRect(x, 5, sch->GetLargeur() + 3, sch->GetHauteur() + 3),
                              [sch](TToile &Toile) {
                                  sch->Dessines(Toile, {0, 0});
                              });
        x += sch->GetLargeur() + 10;
    }
}

// Every path of a picture's SVG file with its points and the fill of its group.
struct CheminSvg
{
    QString Remplissage;
    std::vector<std::pair<double, double>> Points;
};

// The paths of the picture as its SVG file holds them; Erreur gets the reader's complaint, if any.
inline std::vector<CheminSvg> CheminsSvg(const ImageFeuille &Image, QString &Erreur)
{
    std::vector<CheminSvg> chemins;
    QStringList remplissages{QStringLiteral("none")};
    QXmlStreamReader lecteur(EnSvg(Image));
    while (!lecteur.atEnd()) {
        const QXmlStreamReader::TokenType t = lecteur.readNext();
        if (t == QXmlStreamReader::StartElement && lecteur.name() == QLatin1String("g")) {
            const QString fill = lecteur.attributes().value(QLatin1String("fill")).toString();
            remplissages << (fill.isEmpty() ? remplissages.back() : fill);
        } else if (t == QXmlStreamReader::EndElement && lecteur.name() == QLatin1String("g")) {
            remplissages.removeLast();
        } else if (t == QXmlStreamReader::StartElement && lecteur.name() == QLatin1String("path")) {
            CheminSvg c{remplissages.back(), {}};
            for (const QString &pas :
                 lecteur.attributes().value(QLatin1String("d")).toString().split(' ', Qt::SkipEmptyParts)) {
                const QStringList xy = pas.mid(1).split(',');
                if (xy.size() == 2)
                    c.Points.emplace_back(xy[0].toDouble(), xy[1].toDouble());
            }
            chemins.push_back(std::move(c));
        }
    }
    Erreur = lecteur.hasError() ? lecteur.errorString() : QString();
    return chemins;
}

} // namespace caryo::test
