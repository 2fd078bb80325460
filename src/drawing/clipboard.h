#pragma once
// Putting a picture on the system clipboard.
#include <QString>

namespace caryo {

class TBitmap32;
class ImageFeuille;

// A copy of the bitmap as an ordinary picture; does nothing without a GUI application.
void CopieBitmap32(const TBitmap32 &LeBitmap);
// A sheet's picture as an ordinary picture and, beside it, as SVG ("image/svg+xml"), which a drawing
// program or an office suite pastes as vectors; does nothing without a GUI application.
void CopieImage(const ImageFeuille &Image, const QString &Titre = {});

} // namespace caryo
