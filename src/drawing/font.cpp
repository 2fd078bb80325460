/*
 * Turns a font description into a Qt font sized in pixels.
 */
#include "drawing/font.h"

#include <QString>

namespace caryo {

QFont TFonte::VersQFont() const
{
    QFont fonte(QString::fromStdString(Nom));
    // Adding 36 rounds to the nearest pixel: 10 points give 996 / 72 = 13.
    fonte.setPixelSize(std::max(1, (Taille * 96 + 36) / 72));
    fonte.setBold(Gras);
    fonte.setItalic(Italique);
    fonte.setStyleStrategy(QFont::PreferAntialias);
    return fonte;
}

} // namespace caryo
