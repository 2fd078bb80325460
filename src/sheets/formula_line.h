#pragma once
// The formula of a karyotype written under its drawings: one line of text at the sheet's left margin, the
// same on the sheet, in its pictures and under the answer key of an exercise.
#include "drawing/font.h"

#include <QPoint>
#include <QRect>
#include <string>

namespace caryo {

class TToile;

struct LigneFormule
{
    std::string Texte; // "46,XY", "47,XY,+21"; empty: no line
    QPoint Coin;       // its top-left corner, image pixels

    // A little larger than the chromosomes' names, so that it reads as the caption of the whole drawing.
    static TFonte Fonte();
    // Between the drawings and the line.
    static constexpr int Ecart = 12;

    // The whole pixels the text covers; empty when there is no text.
    QRect Cadre() const;
    void Peint(TToile &Toile) const;
};

} // namespace caryo
