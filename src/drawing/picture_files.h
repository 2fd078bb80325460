#pragma once
// A sheet's picture out of the program: painted onto a bitmap at any scale, into an SVG or a PDF page, and
// written to a file whose format its name or the caller chooses.
#include "drawing/sheet_picture.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace caryo {

class TBitmap32;

enum class FormatImage { Png, Jpeg, Svg, Pdf };

// The format a file name's extension names (.png, .jpg, .jpeg, .svg, .pdf, in any case), or none.
std::optional<FormatImage> FormatDuNom(const QString &NomFichier);
// The format a type of the picture dialog names ("jpeg", "png", "svg", "pdf"); JPEG for any other.
FormatImage FormatDuType(const QString &Type);
// The usual extension of a format, without its dot.
QString ExtensionDe(FormatImage Format);

// Scales of the raster pictures: a picture is drawn at Echelle times its size, text and lines included.
inline constexpr double EchelleMin = 0.5;
inline constexpr double EchelleMax = 8;

// The picture painted onto a bitmap Echelle times its size (rounded to whole pixels). At scale 1 the
// bitmap is pixel for pixel what the sheet shows.
std::unique_ptr<TBitmap32> PeintBitmap(const ImageFeuille &Image, double Echelle = 1);
// The picture as a PNG file Echelle times its size. A picture larger than the screen's is painted in bands,
// each written while the next is painted: it is never held whole.
QByteArray EnPng(const ImageFeuille &Image, double Echelle = 1);
// The picture as an SVG document, or as a one-page PDF of the picture's size: shapes and text stay
// vectors and text, embedded pictures (the world map) stay pictures.
QByteArray EnSvg(const ImageFeuille &Image, const QString &Titre = {});
QByteArray EnPdf(const ImageFeuille &Image, const QString &Titre = {});
// Writes the picture in that format (Echelle serves the raster formats) as the user expects of a file
// (EnregistreOctets). False when it cannot be written, with the French message naming the file in Erreur.
bool EcritImage(const ImageFeuille &Image, const QString &NomFichier, FormatImage Format, double Echelle = 1,
                const QString &Titre = {}, QString *Erreur = nullptr);

} // namespace caryo
