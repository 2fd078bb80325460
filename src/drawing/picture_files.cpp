#include "drawing/picture_files.h"

#include "drawing/bitmap32.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cmath>

namespace caryo {

namespace {

// Pixels of the picture per inch on the vector pages: a picture keeps its size as on screen.
constexpr int PixelsParPouce = 96;

int Cote(int Pixels, double Echelle)
{
    return std::max(1, static_cast<int>(std::lround(Pixels * Echelle)));
}

} // namespace

std::optional<FormatImage> FormatDuNom(const QString &NomFichier)
{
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
    return {};
}

std::unique_ptr<TBitmap32> PeintBitmap(const ImageFeuille &Image, double Echelle)
{
    auto bitmap = std::make_unique<TBitmap32>();
    if (Echelle == 1) {
        bitmap->SetSize(Image.Largeur(), Image.Hauteur());
        Image.Peint(*bitmap);
        return bitmap;
    }
    bitmap->SetSize(Cote(Image.Largeur(), Echelle), Cote(Image.Hauteur(), Echelle));
    if (QPainter *peintre = bitmap->Peintre()) {
        peintre->save();
        peintre->scale(Echelle, Echelle);
        TToilePeintre toile(*peintre, Image.Largeur(), Image.Hauteur(), TRendu::Lisse);
        Image.Peint(toile);
        peintre->restore();
    }
    return bitmap;
}

QByteArray EnSvg(const ImageFeuille &Image, const QString &Titre)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&tampon);
    svg.setSize(QSize(Image.Largeur(), Image.Hauteur()));
    svg.setViewBox(QRect(0, 0, Image.Largeur(), Image.Hauteur()));
    svg.setResolution(PixelsParPouce);
    svg.setTitle(Titre);
    svg.setDescription(QStringLiteral("Caryo"));
    QPainter peintre;
    if (!peintre.begin(&svg))
        return {};
    TToilePeintre toile(peintre, Image.Largeur(), Image.Hauteur(), TRendu::Lisse);
    Image.Peint(toile);
    peintre.end();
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
    const QSizeF pouces(static_cast<double>(Image.Largeur()) / PixelsParPouce,
                        static_cast<double>(Image.Hauteur()) / PixelsParPouce);
    pdf.setPageLayout(QPageLayout(QPageSize(pouces, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF()));
    QPainter peintre;
    if (!peintre.begin(&pdf))
        return {};
    TToilePeintre toile(peintre, Image.Largeur(), Image.Hauteur(), TRendu::Lisse);
    Image.Peint(toile);
    peintre.end();
    return octets;
}

bool EcritImage(const ImageFeuille &Image, const QString &NomFichier, FormatImage Format, double Echelle,
                const QString &Titre)
{
    QByteArray octets;
    switch (Format) {
    case FormatImage::Svg:
        octets = EnSvg(Image, Titre);
        break;
    case FormatImage::Pdf:
        octets = EnPdf(Image, Titre);
        break;
    case FormatImage::Png:
    case FormatImage::Jpeg: {
        const std::unique_ptr<TBitmap32> bitmap = PeintBitmap(Image, Echelle);
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        const bool png = Format == FormatImage::Png;
        const QImage pixels = png ? bitmap->Image() : bitmap->Image().convertToFormat(QImage::Format_RGB32);
        if (!pixels.save(&tampon, png ? "PNG" : "JPEG", png ? -1 : 92))
            return false;
        break;
    }
    }
    if (octets.isEmpty())
        return false;
    // A failed write leaves any older file of that name as it was.
    QSaveFile fichier(NomFichier);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size() && fichier.commit();
}

} // namespace caryo
