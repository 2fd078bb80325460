#pragma once
// A polygon of several contours whose points are kept in 16.16 fixed point, filled with the even-odd rule
// and outlined without anti-aliasing, optionally through an affine transformation.
#include "biology/enums.h"
#include "drawing/canvas.h"
#include "drawing/types2d.h"

#include <QPainterPath>
#include <QTransform>
#include <memory>
#include <vector>

namespace caryo {

class TToile;

using TContour = std::vector<TFixedPoint>;

class TPolygon32
{
public:
    TPolygon32() { NewLine(); }

    bool Closed = true;

    // Starts a new, empty contour; points are added to the last one. There is always a last contour.
    void NewLine()
    {
        contours_.emplace_back();
        trace_.reset();
    }
    void Add(TFixedPoint Point)
    {
        contours_.back().push_back(Point);
        trace_.reset();
    }
    void Clear();
    void Offset(TFixed DX, TFixed DY);
    void Offset(double DX, double DY) { Offset(Fixed(DX), Fixed(DY)); }

    const std::vector<TContour> &Contours() const { return contours_; }
    const TContour &DernierContour() const { return contours_.back(); }
    int NombreContours() const { return static_cast<int>(contours_.size()); }
    bool SansPoint() const; // no contour holds a point
    // Bounding box of every point, in pixels; an empty rectangle when there is no point.
    TFloatRect BoundingRect() const;

    QPainterPath Chemin() const; // every contour as a closed sub-path, even-odd fill
    // Fills with Remplissage (even-odd), then outlines every contour with Contour; a fully transparent
    // colour skips that step. With TRendu::Pixels both are aliased and the outline one pixel wide; with
    // TRendu::Lisse the outline is a band one unit wide over the same pixels, both anti-aliased.
    // ParContour: each contour a shape of its own (the bands of an ideogram, which a drawing program can
    // then pick one by one), for contours that do not overlap.
    void Dessine(QPainter &Peintre, TColor32 Remplissage, TColor32 Contour,
                 const QTransform *Transformation = nullptr, TRendu Rendu = TRendu::Pixels,
                 bool ParContour = false) const;
    void Dessine(TToile &Toile, TColor32 Remplissage, TColor32 Contour,
                 const QTransform *Transformation = nullptr, bool ParContour = false) const;

private:
    // The contours that may reach the rectangle (all with a null one), as sub-paths of one path or one
    // path each.
    std::vector<QPainterPath> Chemins(const QRectF &Visible, bool ParContour) const;
    static bool Atteint(const TContour &Contour, const QRectF &Visible);
    // Every contour's paths, kept from one paint to the next while the polygon does not change: those of
    // a polygon wholly visible, built once.
    struct Trace
    {
        bool ParContour;
        bool Ferme;   // Closed when built
        QRectF Cadre; // the bounding box of every point, in pixels
        std::vector<QPainterPath> Chemins;
    };
    const Trace &TraceComplet(bool ParContour) const;

    std::vector<TContour> contours_;
    mutable std::shared_ptr<const Trace> trace_; // shared by copies, which paint the same
};

} // namespace caryo
