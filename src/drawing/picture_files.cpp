/*
 * Turns a sheet's picture into the bytes of a PNG, JPEG, SVG or PDF file and saves them.
 * EcritImage leads: it has the picture encoded wholly in memory for the chosen format, then passes
 * the bytes to EnregistreOctets. An empty byte array is the sign of failure shared by the
 * encoders, and nothing is saved then. Scaling is left to the painter's transformation, so that
 * the picture draws in its own units whatever the size of the output.
 */
#include "drawing/picture_files.h"

#include "drawing/bitmap32.h"
#include "drawing/file_saving.h"
#include "drawing/png_writer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <algorithm>
#include <array>
#include <cmath>
#include <future>

namespace caryo {

namespace {

// Pixels of the picture per inch on the vector pages: a picture keeps its size as on screen.
constexpr int PixelsParPouce = 96;
// The size of a band of a large picture, in bytes of pixels.
constexpr int OctetsBande = 4 << 20;

// Rounds to the nearest pixel, halves away from zero: 301 pixels at scale 0.5 make 150.5, hence
// 151. The floor of 1 keeps a very small picture from having an empty side.
int Cote(int Pixels, double Echelle)
{
    return std::max(1, static_cast<int>(std::lround(Pixels * Echelle)));
}

// The side a JPEG picture cannot pass (its format counts in 16 bits, libjpeg stops short of it).
constexpr int CoteMaxJpeg = 65500;

// Why the JPEG coder refused a picture.
QString RaisonCodeurJpeg(QImageWriter::ImageWriterError Erreur)
{
    switch (Erreur) {
    case QImageWriter::UnsupportedFormatError:
        return QCoreApplication::translate("EcritImage",
                                           "le codeur JPEG de Qt est absent de cette installation");
    case QImageWriter::InvalidImageError:
        return QCoreApplication::translate("EcritImage", "le codeur JPEG refuse cette image");
    // The coder writes to a buffer in memory, so a device error here is not one of the disk.
    case QImageWriter::DeviceError:
        return QCoreApplication::translate("EcritImage", "la mémoire ne suffit pas à la coder");
    default:
        return QCoreApplication::translate("EcritImage", "le codeur JPEG a échoué");
    }
}

} // namespace

std::optional<FormatImage> FormatDuNom(const QString &NomFichier)
{
    // Only what follows the last dot counts: "a.svg.png" is a PNG. A name without a dot has an
    // empty suffix and matches no format.
    const QString extension = QFileInfo(NomFichier).suffix().toLower();
    if (extension == QLatin1String("png"))
        return FormatImage::Png;
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return FormatImage::Jpeg;
    if (extension == QLatin1String("svg"))
        return FormatImage::Svg;
    if (extension == QLatin1String("pdf"))
        return FormatImage::Pdf;
    return std::nullopt;
}

FormatImage FormatDuType(const QString &Type)
{
    const QString type = Type.toLower();
    if (type == QLatin1String("png"))
        return FormatImage::Png;
    if (type == QLatin1String("svg"))
        return FormatImage::Svg;
    if (type == QLatin1String("pdf"))
        return FormatImage::Pdf;
    // "jpeg" has no test of its own: it lands here with any unknown type.
    return FormatImage::Jpeg;
}

QString ExtensionDe(FormatImage Format)
{
    switch (Format) {
    case FormatImage::Png:
        return QStringLiteral("png");
    case FormatImage::Jpeg:
        return QStringLiteral("jpg");
    case FormatImage::Svg:
        return QStringLiteral("svg");
    case FormatImage::Pdf:
        return QStringLiteral("pdf");
    }
    // Reached only by a value outside the enumeration. As the switch has no default, a compiler
    // can warn of a new format left without its case.
    return {};
}

std::unique_ptr<TBitmap32> PeintBitmap(const ImageFeuille &Image, double Echelle)
{
    auto bitmap = std::make_unique<TBitmap32>();
    // The comparison is exact: a scale of 1.001 already takes the smooth, scaled path below.
    if (Echelle == 1) {
        bitmap->SetSize(Image.Largeur(), Image.Hauteur());
        Image.Peint(*bitmap);
        return bitmap;
    }
    bitmap->SetSize(Cote(Image.Largeur(), Echelle), Cote(Image.Hauteur(), Echelle));
    if (QPainter *peintre = bitmap->Peintre()) {
        // The painter belongs to the bitmap: without save and restore the scale would stay on it
        // for whatever is painted next.
        peintre->save();
        peintre->scale(Echelle, Echelle);
        // The canvas is given the unscaled size, since the painter multiplies every coordinate:
        // the layout stays that of scale 1.
        TToilePeintre toile(*peintre, Image.Largeur(), Image.Hauteur(), TRendu::Lisse);
        Image.Peint(toile);
        peintre->restore();
    }
    return bitmap;
}

QByteArray EnPng(const ImageFeuille &Image, double Echelle)
{
    if (Echelle == 1) {
        const std::unique_ptr<TBitmap32> bitmap = PeintBitmap(Image);
        EcrivainPng png(bitmap->Width(), bitmap->Height());
        // A bitmap that got no pixels has a null image, of depth 0, which AjouteLignes refuses:
        // the result is then empty.
        if (!png.AjouteLignes(bitmap->Image(), 0, bitmap->Height()))
            return {};
        return png.Termine();
    }
    const int largeur = Cote(Image.Largeur(), Echelle), hauteur = Cote(Image.Hauteur(), Echelle);
    // Four bytes a pixel: at 8000 pixels wide, 4194304 / 32000 gives bands of 131 rows. Beyond
    // 65536 pixels wide the minimum of 16 rows wins and a band outgrows OctetsBande.
    const int lignes = std::min(hauteur, std::max(16, OctetsBande / (4 * largeur)));
    EcrivainPng png(largeur, hauteur);
    std::array<QImage, 2> bandes{QImage(largeur, lignes, QImage::Format_RGB32),
                                 QImage(largeur, lignes, QImage::Format_RGB32)};
    // Band k is painted while band k - 1 is written; the band painted into was written two bands ago.
    std::future<bool> ecriture;
    for (int haut = 0, k = 0; haut < hauteur; haut += lignes, ++k) {
        QImage &bande = bandes[static_cast<std::size_t>(k % 2)];
        {
            // The inner block ends the painter before the band goes to the writing thread.
            QPainter peintre(&bande);
            // Set before the scale, this move counts in output pixels. At scale 2 with haut at
            // 100, a point at y = 60 goes to 120, then to row 20 of the band. In the other order
            // it would move by haut times Echelle.
            peintre.translate(0, -haut);
            peintre.scale(Echelle, Echelle);
            TToilePeintre toile(peintre, Image.Largeur(), Image.Hauteur(), TRendu::Lisse);
            Image.Peint(toile);
        }
        // Waiting here keeps the rows in order and the writer in the hands of one thread at a
        // time; it also frees the other band for the next turn.
        if (ecriture.valid() && !ecriture.get())
            return {};
        // The last band may be shorter: with 1000 rows in bands of 131, the one starting at 917
        // writes 83.
        const int n = std::min(lignes, hauteur - haut);
        // The task refers to png and to the band. ecriture is declared after both, so it is
        // destroyed first, and a future from std::async waits for its task when destroyed.
        ecriture =
            std::async(std::launch::async, [&png, &bande, n] { return png.AjouteLignes(bande, 0, n); });
    }
    // The last band is still being written when the loop ends; Termine must not touch the writer
    // before that is over.
    if (ecriture.valid() && !ecriture.get())
        return {};
    return png.Termine();
}

QByteArray EnSvg(const ImageFeuille &Image, const QString &Titre)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&tampon);
    svg.setSize(QSize(Image.Largeur(), Image.Hauteur()));
    // With the view box equal to the size, one unit of the drawing is one pixel.
    svg.setViewBox(QRect(0, 0, Image.Largeur(), Image.Hauteur()));
    svg.setResolution(PixelsParPouce);
    svg.setTitle(Titre);
    svg.setDescription(QStringLiteral("Caryo"));
    QPainter peintre;
    if (!peintre.begin(&svg))
        return {};
    TToilePeintre toile(peintre, Image.Largeur(), Image.Hauteur(), TRendu::Lisse);
    Image.Peint(toile);
    // The generator writes its document to the buffer when the painting ends: octets cannot be
    // searched before.
    peintre.end();
    // The generator gives the size in millimetres, rounded: in pixels it is the picture's own, exactly.
    static const QRegularExpression taille(QStringLiteral("^<svg width=\"[0-9.]+mm\" height=\"[0-9.]+mm\""),
                                           QRegularExpression::MultilineOption);
    const qsizetype debut = octets.indexOf("<svg ");
    if (debut >= 0) {
        const QString entete = QString::fromUtf8(octets.mid(debut, 200));
        const QRegularExpressionMatch trouve = taille.match(entete);
        // The matched text is plain ASCII, so its length in characters is also its length in
        // bytes. Without a match the document keeps its size in millimetres.
        if (trouve.hasMatch())
            octets.replace(debut, trouve.capturedLength(),
                           QStringLiteral("<svg width=\"%1px\" height=\"%2px\"")
                               .arg(Image.Largeur())
                               .arg(Image.Hauteur())
                               .toUtf8());
    }
    return octets;
}

QByteArray EnPdf(const ImageFeuille &Image, const QString &Titre)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&tampon);
    pdf.setTitle(Titre);
    pdf.setCreator(QStringLiteral("Caryo"));
    pdf.setResolution(PixelsParPouce);
    // A picture 960 pixels wide makes a page of 10 inches, which at 96 units an inch is 960 units
    // again: the picture is drawn without a scale.
    const QSizeF pouces(static_cast<double>(Image.Largeur()) / PixelsParPouce,
                        static_cast<double>(Image.Hauteur()) / PixelsParPouce);
    // ExactMatch keeps Qt from replacing the size by a standard one close to it, and the null
    // margins put the painter's origin at the corner of the page.
    pdf.setPageLayout(QPageLayout(QPageSize(pouces, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF()));
    QPainter peintre;
    if (!peintre.begin(&pdf))
        return {};
    TToilePeintre toile(peintre, Image.Largeur(), Image.Hauteur(), TRendu::Lisse);
    Image.Peint(toile);
    // Ending the painter completes the PDF; the bytes are read only after it.
    peintre.end();
    return octets;
}

bool EcritImage(const ImageFeuille &Image, const QString &NomFichier, FormatImage Format, double Echelle,
                const QString &Titre, QString *Erreur)
{
    // Erreur is optional and is set on failure only: after a success it keeps what it held.
    const auto echec = [&](const QString &Message) {
        if (Erreur)
            *Erreur = Message;
        return false;
    };
    QByteArray octets;
    QString raison;
    const int largeur = Cote(Image.Largeur(), Echelle), hauteur = Cote(Image.Hauteur(), Echelle);
    switch (Format) {
    case FormatImage::Svg:
        octets = EnSvg(Image, Titre);
        break;
    case FormatImage::Pdf:
        octets = EnPdf(Image, Titre);
        break;
    case FormatImage::Png:
        octets = EnPng(Image, Echelle);
        break;
    case FormatImage::Jpeg: {
        // Tested before painting, so that a picture too large costs no bitmap: 9000 pixels at
        // scale 8 make 72000.
        if (std::max(largeur, hauteur) > CoteMaxJpeg) {
            raison =
                QCoreApplication::translate("EcritImage", "une image JPEG ne dépasse pas %1 pixels de côté, "
                                                          "celle-ci en a %2 x %3 (PNG n'a pas cette limite)")
                    .arg(CoteMaxJpeg)
                    .arg(largeur)
                    .arg(hauteur);
            break;
        }
        const std::unique_ptr<TBitmap32> bitmap = PeintBitmap(Image, Echelle);
        // raison stays empty here, which leads to the message about memory below.
        if (bitmap->Image().isNull())
            break;
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        QImageWriter codeur(&tampon, "jpeg");
        codeur.setQuality(92);
        if (!codeur.write(bitmap->Image().convertToFormat(QImage::Format_RGB32))) {
            // The coder may have written part of the file: clearing it makes the test below see
            // the failure.
            octets.clear();
            raison = RaisonCodeurJpeg(codeur.error());
        }
        break;
    }
    }
    if (octets.isEmpty()) {
        // A raster picture fails for want of memory to hold it; a vector one when its page cannot be begun.
        if (raison.isEmpty())
            raison =
                Format == FormatImage::Svg || Format == FormatImage::Pdf
                    ? QCoreApplication::translate("EcritImage", "la page du dessin n'a pas pu être ouverte")
                    : QCoreApplication::translate("EcritImage",
                                                  "une image de %1 x %2 pixels ne tient pas en mémoire")
                          .arg(largeur)
                          .arg(hauteur);
        // Both texts go in with a single call to arg, so that a "%2" within the file name is not
        // taken for a place to fill.
        return echec(QCoreApplication::translate("EcritImage", "Impossible de composer l'image « %1 » : %2.")
                         .arg(NomFichier, raison));
    }
    // Saving reports its failures by exception; this one becomes the false result and its message,
    // any other type passes on to the caller.
    try {
        EnregistreOctets(NomFichier, octets);
    } catch (const ErreurEnregistrement &erreur) {
        return echec(QString::fromUtf8(erreur.what()));
    }
    return true;
}

} // namespace caryo
