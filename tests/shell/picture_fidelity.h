#pragma once
// What the tests of vector pictures share: the places of the texts of a picture, the SVG read back, the PDF
// turned back into text or pixels by the usual tools (rsvg-convert, pdftoppm, pdftotext), and the measure of
// how closely two rasters of one picture agree.
#include "drawing/sheet_picture.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextItem>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <vector>

namespace caryo::test {

// A text a picture writes, and where, in pixels of the picture.
struct TexteEcrit
{
    QString Texte;
    QRectF Zone;
};

// A paint device that only notes the texts written on it.
class ZonesDeTexte : public QPaintDevice
{
public:
    explicit ZonesDeTexte(QSize Taille) : taille_(Taille) {}
    QPaintEngine *paintEngine() const override { return &moteur_; }
    const std::vector<TexteEcrit> &Textes() const { return moteur_.Textes; }

protected:
    int metric(PaintDeviceMetric Mesure) const override
    {
        switch (Mesure) {
        case PdmWidth:
            return taille_.width();
        case PdmHeight:
            return taille_.height();
        case PdmWidthMM:
            return taille_.width() * 254 / 960;
        case PdmHeightMM:
            return taille_.height() * 254 / 960;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        case PdmNumColors:
            return 1 << 24;
        default: // resolutions
            return 96;
        }
    }

private:
    struct Moteur : QPaintEngine
    {
        Moteur() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &Etat) override
        {
            if (Etat.state() & QPaintEngine::DirtyTransform)
                Transformation = Etat.transform();
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF &Point, const QTextItem &Texte) override
        {
            const QFontMetricsF mesures(Texte.font());
            Textes.push_back({Texte.text(), Transformation.mapRect(QRectF(
                                                Point.x(), Point.y() - mesures.ascent(),
                                                mesures.horizontalAdvance(Texte.text()), mesures.height()))});
        }
        Type type() const override { return User; }

        QTransform Transformation;
        std::vector<TexteEcrit> Textes;
    };

    QSize taille_;
    mutable Moteur moteur_;
};

inline std::vector<TexteEcrit> TextesDe(const ImageFeuille &Image)
{
    ZonesDeTexte zones(QSize(Image.Largeur(), Image.Hauteur()));
    QPainter peintre(&zones);
    TToilePeintre toile(peintre, Image.Largeur(), Image.Hauteur());
    Image.Peint(toile);
    peintre.end();
    return zones.Textes();
}

// What an SVG document holds: whether it reads as XML, its shapes and embedded pictures, its texts.
struct ContenuSvg
{
    bool Valide = false;
    QString Erreur;
    int Formes = 0; // path, polygon and rect elements
    int Images = 0;
    QStringList Textes;
};

inline ContenuSvg LitSvg(const QByteArray &Octets)
{
    ContenuSvg contenu;
    QXmlStreamReader lecteur(Octets);
    while (!lecteur.atEnd()) {
        if (lecteur.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView nom = lecteur.name();
        if (nom == QLatin1String("path") || nom == QLatin1String("polygon") || nom == QLatin1String("rect"))
            ++contenu.Formes;
        else if (nom == QLatin1String("image"))
            ++contenu.Images;
        else if (nom == QLatin1String("text"))
            contenu.Textes << lecteur.readElementText().trimmed();
    }
    contenu.Valide = !lecteur.hasError();
    contenu.Erreur = lecteur.errorString();
    return contenu;
}

// Runs a tool; its standard output, or an empty array when it fails.
inline QByteArray Lance(const QString &Programme, const QStringList &Arguments)
{
    QProcess processus;
    processus.start(Programme, Arguments);
    if (!processus.waitForFinished(60000) || processus.exitStatus() != QProcess::NormalExit ||
        processus.exitCode() != 0)
        return {};
    return processus.readAllStandardOutput();
}

// The words of a PDF's text, as a reader searching it finds them.
inline QStringList MotsDuPdf(const QByteArray &Pdf, const QTemporaryDir &Dossier)
{
    const QString fichier = Dossier.filePath(QStringLiteral("texte.pdf"));
    QFile f(fichier);
    if (!f.open(QIODevice::WriteOnly) || f.write(Pdf) != Pdf.size())
        return {};
    f.close();
    const QString texte = QString::fromUtf8(
        Lance(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), fichier, QStringLiteral("-")}));
    return texte.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The SVG rasterised by rsvg-convert, and the PDF by pdftoppm, at the picture's own size.
inline QImage RasteriseSvg(const QByteArray &Svg, const QTemporaryDir &Dossier)
{
    const QString source = Dossier.filePath(QStringLiteral("image.svg"));
    const QString sortie = Dossier.filePath(QStringLiteral("svg.png"));
    QFile f(source);
    if (!f.open(QIODevice::WriteOnly) || f.write(Svg) != Svg.size())
        return {};
    f.close();
    Lance(QStringLiteral("rsvg-convert"), {source, QStringLiteral("-o"), sortie});
    return QImage(sortie).convertToFormat(QImage::Format_RGB32);
}

inline QImage RasterisePdf(const QByteArray &Pdf, QSize Taille, const QTemporaryDir &Dossier)
{
    const QString source = Dossier.filePath(QStringLiteral("image.pdf"));
    const QString racine = Dossier.filePath(QStringLiteral("pdf"));
    QFile f(source);
    if (!f.open(QIODevice::WriteOnly) || f.write(Pdf) != Pdf.size())
        return {};
    f.close();
    Lance(QStringLiteral("pdftoppm"),
          {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-scale-to-x"),
           QString::number(Taille.width()), QStringLiteral("-scale-to-y"), QString::number(Taille.height()),
           source, racine});
    return QImage(racine + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// How closely a raster of the picture made elsewhere agrees with the program's own, as the share of the
// pixels, texts left out, whose colour is within Ecart (on each channel) of the reference's colour, or of a
// mix of two reference colours met within one pixel of it: what anti-aliasing makes of an edge, which the
// program's pixels do not smooth. A shape missing, moved by more than a pixel or of another colour counts.
struct Accord
{
    double Part = 0; // 0 to 1
    long Compares = 0;
    long Exacts = 0; // within Ecart of the very same pixel's colour
};

inline Accord Compare(const QImage &Reference, const QImage &Autre, const std::vector<TexteEcrit> &Textes,
                      int Ecart = 32)
{
    Accord accord;
    if (Reference.size() != Autre.size() || Reference.isNull())
        return accord;
    const QImage r = Reference.convertToFormat(QImage::Format_RGB32);
    const QImage a = Autre.convertToFormat(QImage::Format_RGB32);
    QImage hors(r.size(), QImage::Format_Grayscale8);
    hors.fill(0);
    for (const TexteEcrit &texte : Textes) {
        // The edges of the glyphs, which each renderer smooths its own way, two pixels around.
        const QRect z = texte.Zone.toAlignedRect().adjusted(-2, -2, 2, 2).intersected(hors.rect());
        for (int y = z.top(); y <= z.bottom(); ++y)
            std::fill_n(hors.scanLine(y) + z.left(), z.width(), 1);
    }
    const auto ecart = [](QRgb p, double R, double G, double B) {
        return std::max({std::abs(qRed(p) - R), std::abs(qGreen(p) - G), std::abs(qBlue(p) - B)});
    };
    long bons = 0;
    for (int y = 0; y < r.height(); ++y) {
        const auto *ref = reinterpret_cast<const QRgb *>(r.constScanLine(y));
        const auto *aut = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        for (int x = 0; x < r.width(); ++x) {
            if (hors.constScanLine(y)[x])
                continue;
            ++accord.Compares;
            const QRgb p = aut[x];
            if (ecart(p, qRed(ref[x]), qGreen(ref[x]), qBlue(ref[x])) <= Ecart) {
                ++accord.Exacts;
                ++bons;
                continue;
            }
            std::vector<QRgb> voisins;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    voisins.push_back(
                        r.pixel(std::clamp(x + dx, 0, r.width() - 1), std::clamp(y + dy, 0, r.height() - 1)));
            bool melange = false;
            for (std::size_t i = 0; i < voisins.size() && !melange; ++i)
                for (std::size_t j = i + 1; j < voisins.size() && !melange; ++j) {
                    // The mix of the two colours nearest to the pixel's.
                    const QRgb c0 = voisins[i], c1 = voisins[j];
                    const double dr = qRed(c1) - qRed(c0), dg = qGreen(c1) - qGreen(c0),
                                 db = qBlue(c1) - qBlue(c0);
                    const double n = dr * dr + dg * dg + db * db;
                    const double t =
                        n > 0 ? std::clamp(((qRed(p) - qRed(c0)) * dr + (qGreen(p) - qGreen(c0)) * dg +
                                            (qBlue(p) - qBlue(c0)) * db) /
                                               n,
                                           0.0, 1.0)
                              : 0.0;
                    melange = ecart(p, qRed(c0) + t * dr, qGreen(c0) + t * dg, qBlue(c0) + t * db) <= Ecart;
                }
            bons += melange;
        }
    }
    accord.Part = accord.Compares ? static_cast<double>(bons) / accord.Compares : 0;
    return accord;
}

} // namespace caryo::test
