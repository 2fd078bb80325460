// A sheet's picture out of the program: the page and its paintings in order, the PNG writer read back, the
// picture painted at a scale, the SVG at the picture's size with its texts, the formats by name and type.
#include "drawing/bitmap32.h"
#include "drawing/picture_files.h"
#include "drawing/png_writer.h"
#include "drawing/polygon32.h"
#include "drawing/sheet_picture.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace caryo;

namespace {

constexpr TColor32 Rouge = 0xFFFF0000, Bleu = 0xFF0000FF, Noir = 0xFF000000;

// Shapes, lines and a text over a page Hauteur pixels high: what a sheet paints.
ImageFeuille Exemple(int Largeur, int Hauteur)
{
    ImageFeuille image(Largeur, Hauteur);
    image.Ajoute([Largeur, Hauteur](TToile &Toile) {
        Toile.FillRect(5, 5, Largeur / 2, Hauteur / 3, Bleu);
        TPolygon32 triangle;
        triangle.Add(FixedPoint(Largeur * 0.6, 4.3));
        triangle.Add(FixedPoint(Largeur - 3.7, Hauteur * 0.8));
        triangle.Add(FixedPoint(Largeur * 0.3, Hauteur - 6.2));
        triangle.Dessine(Toile, Rouge, Noir);
        Toile.Line(2, Hauteur - 2, Largeur - 2, Hauteur / 2, Noir);
        Toile.Textout(8, Hauteur / 2, "Chromosome 21");
    });
    return image;
}

QImage Pixels(const QImage &Image)
{
    return Image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(ImageFeuille, LesPeinturesSePosentDansLOrdreSurUnePageBlanche)
{
    ImageFeuille image(30, 20);
    image.Ajoute([](TToile &Toile) { Toile.FillRect(0, 0, 30, 20, Rouge); });
    // A drawing in its frame: the frame is white, the painting moved to it and cut to it.
    image.AjouteDansCadre(QRect(10, 5, 8, 6), [](TToile &Toile) { Toile.FillRect(2, 2, 40, 40, Bleu); });
    const auto bitmap = PeintBitmap(image);
    ASSERT_EQ(bitmap->Width(), 30);
    EXPECT_EQ(bitmap->Pixel(2, 2), Rouge);
    EXPECT_EQ(bitmap->Pixel(10, 5), 0xFFFFFFFFu); // the frame's white, over the red
    EXPECT_EQ(bitmap->Pixel(12, 7), Bleu);
    EXPECT_EQ(bitmap->Pixel(17, 10), Bleu);
    EXPECT_EQ(bitmap->Pixel(18, 10), Rouge); // cut at the frame's edge
    EXPECT_EQ(bitmap->Pixel(12, 11), Rouge);
}

TEST(EcrivainPng, LeFichierRelitLesPixelsPeints)
{
    // Rows alike and rows apart, and a width that is no multiple of anything.
    const auto bitmap = PeintBitmap(Exemple(157, 61));
    const QByteArray png = EnPng(Exemple(157, 61));
    const QImage relue = QImage::fromData(png, "PNG");
    ASSERT_FALSE(relue.isNull());
    EXPECT_TRUE(Pixels(relue) == Pixels(bitmap->Image()));

    // Rows are counted: too few or too many give no file.
    EcrivainPng court(10, 4);
    const QImage bande(10, 3, QImage::Format_RGB32);
    EXPECT_TRUE(court.AjouteLignes(bande, 0, 3));
    EXPECT_TRUE(court.Termine().isEmpty());
    EcrivainPng long_(10, 2);
    EXPECT_FALSE(long_.AjouteLignes(bande, 0, 3));
}

TEST(EcrivainPng, UneImageAgrandieEcriteParBandesEstCellePeinteDUnBloc)
{
    // Tall enough to be painted in several bands at that scale.
    const ImageFeuille image = Exemple(90, 2600);
    const double echelle = 2.5;
    const auto entiere = PeintBitmap(image, echelle);
    ASSERT_EQ(entiere->Width(), 225);
    ASSERT_EQ(entiere->Height(), 6500);
    const QImage relue = QImage::fromData(EnPng(image, echelle), "PNG");
    ASSERT_EQ(relue.size(), QSize(225, 6500));
    // The bands are opaque pictures, the whole one premultiplied: their blends of an edge round a few units
    // apart.
    const QImage a = Pixels(relue), b = Pixels(entiere->Image());
    int ecart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            ecart = std::max({ecart, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    EXPECT_LE(ecart, 8);
}

TEST(ImageVectorielle, LeSvgALaTailleDeLImageEtGardeSesTextes)
{
    const QByteArray svg = EnSvg(Exemple(157, 61), QStringLiteral("Essai"));
    EXPECT_NE(svg.indexOf("<svg width=\"157px\" height=\"61px\""), -1) << svg.left(200).toStdString();
    QXmlStreamReader lecteur(svg);
    QStringList textes;
    int formes = 0;
    while (!lecteur.atEnd())
        if (lecteur.readNext() == QXmlStreamReader::StartElement) {
            if (lecteur.name() == QLatin1String("text"))
                textes << lecteur.readElementText().trimmed();
            formes += lecteur.name() == QLatin1String("path") || lecteur.name() == QLatin1String("rect");
        }
    EXPECT_FALSE(lecteur.hasError()) << lecteur.errorString().toStdString();
    EXPECT_EQ(textes, QStringList{QStringLiteral("Chromosome 21")});
    EXPECT_GE(formes, 3);
    EXPECT_TRUE(EnPdf(Exemple(157, 61)).startsWith("%PDF"));
}

TEST(FormatImage, DuNomPuisDuType)
{
    struct Cas
    {
        const char *Nom;
        std::optional<FormatImage> Format;
    };
    for (const Cas &c :
         {Cas{"a.png", FormatImage::Png}, Cas{"b.JPG", FormatImage::Jpeg}, Cas{"c.jpeg", FormatImage::Jpeg},
          Cas{"d.Svg", FormatImage::Svg}, Cas{"e.pdf", FormatImage::Pdf}, Cas{"f.gif", std::nullopt},
          Cas{"g", std::nullopt}, Cas{"h.png.txt", std::nullopt}})
        EXPECT_EQ(FormatDuNom(QString::fromLatin1(c.Nom)), c.Format) << c.Nom;
    EXPECT_EQ(FormatDuType(QStringLiteral("png")), FormatImage::Png);
    EXPECT_EQ(FormatDuType(QStringLiteral("svg")), FormatImage::Svg);
    EXPECT_EQ(FormatDuType(QStringLiteral("pdf")), FormatImage::Pdf);
    EXPECT_EQ(FormatDuType(QStringLiteral("jpeg")), FormatImage::Jpeg);
    for (FormatImage f : {FormatImage::Png, FormatImage::Jpeg, FormatImage::Svg, FormatImage::Pdf})
        EXPECT_EQ(FormatDuNom(QStringLiteral("x.") + ExtensionDe(f)), f);
}
