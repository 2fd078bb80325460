#include "biology/naming.h"
#include "drawing/bitmap32.h"
#include "drawing/geographic_legend.h"
#include "drawing/geographic_map.h"
#include "drawing/shape_geometry.h"
#include "drawing/world_picture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caryo;

namespace {

TEspece Espece(const char *Genre, const char *Nom)
{
    TEspece e;
    e.Genre = Genre;
    e.Espece = Nom;
    return e;
}

TIndividu Individu(const TEspece &Espece, Real Latitude, Real Longitude)
{
    TIndividu i;
    i.Espece = Espece;
    i.LocalisationGeo.Latitude = Latitude;
    i.LocalisationGeo.Longitude = Longitude;
    return i;
}

// A world picture of 3600 x 1800 pixels (10 per degree) in one colour.
std::shared_ptr<const QImage> PictureUnie(int Largeur = 3600, int Hauteur = 1800, QRgb Couleur = 0xFF2040A0)
{
    QImage image(Largeur, Hauteur, QImage::Format_ARGB32_Premultiplied);
    image.fill(Couleur);
    return std::make_shared<const QImage>(image);
}

} // namespace

TEST(CarteGeo, EspecesCouleursEtLegende)
{
    TCarteGeo carte;
    TLegendeGeo legende;
    carte.Legende = &legende;
    const TEspece a = Espece("Quercus", "rugosa"), b = Espece("Quercus", "laeta"),
                  c = Espece("Mus", "spretus");
    carte.AjouteEspece(a);
    carte.AjouteEspece(b);
    carte.AjouteEspece(c);
    carte.AjouteEspece(a); // a copy again: the first one is found
    EXPECT_EQ(carte.NombreEspeces, 4);
    EXPECT_EQ(carte.NumEspece(c), 2);
    EXPECT_EQ(carte.NumEspece(a), 0);
    TEspece sousEspece = b;
    sousEspece.SousEspece = "x";
    EXPECT_EQ(carte.NumEspece(sousEspece), -1);

    carte.MesEspeces.pop_back();
    carte.NombreEspeces = 3;
    carte.EtablitCouleurs();
    EXPECT_EQ(carte.MesEspeces[0].Couleur, 0xFFFF0000u);
    EXPECT_EQ(carte.MesEspeces[1].Couleur, 0xFF00FF00u);
    EXPECT_EQ(carte.MesEspeces[2].Couleur, 0xFF0000FFu);

    carte.MesEspeces[0].Afficher = true;
    carte.MesEspeces[2].Afficher = true;
    TIndividu i1 = Individu(b, 10, 10), i2 = Individu(c, 20, 20);
    carte.AjouteIndividu(&i1);
    carte.AjouteIndividu(nullptr);
    carte.AjouteIndividu(&i2);
    carte.AjusteEspeces();
    EXPECT_FALSE(i1.Espece.Afficher);
    EXPECT_EQ(i1.Espece.Couleur, 0xFF00FF00u);
    EXPECT_TRUE(i2.Espece.Afficher);
    EXPECT_EQ(legende.Etiquettes, (std::vector<std::string>{NomEspece(a), NomEspece(c)}));
    EXPECT_EQ(legende.LesCouleurs, (std::vector<TColor32>{0xFFFF0000, 0xFF0000FF}));
}

TEST(CarteGeo, RecadrerSurLesIndividusAffiches)
{
    TCarteGeo carte;
    const TEspece a = Espece("Mus", "musculus"), b = Espece("Mus", "spretus"), inconnue = Espece("X", "y");
    carte.AjouteEspece(a);
    carte.AjouteEspece(b);
    carte.MesEspeces[0].Afficher = true;
    TIndividu i1 = Individu(a, 43.6, 3.9), i2 = Individu(a, -10, 120), i3 = Individu(b, 60, -170),
              i4 = Individu(inconnue, 0, 0);
    i4.Espece.Afficher = true;
    for (TIndividu *i : {&i1, &i2, &i3, &i4})
        carte.AjouteIndividu(i);
    carte.Recadrer();
    EXPECT_EQ(carte.LongMin, 3.9);
    EXPECT_EQ(carte.LongMax, 120);
    EXPECT_EQ(carte.LatMin, -10);
    EXPECT_EQ(carte.LatMax, 43.6);
    EXPECT_FALSE(i4.Espece.Afficher); // a species the map does not know

    carte.MesEspeces[0].Afficher = false;
    carte.Recadrer();
    EXPECT_EQ(carte.LongMin, -180);
    EXPECT_EQ(carte.LongMax, 180);
    EXPECT_EQ(carte.LatMin, -90);
    EXPECT_EQ(carte.LatMax, 90);
}

TEST(CarteGeo, FenetreDansLImageDuMonde)
{
    TCarteGeo carte;
    Real l = 40, h = 40;
    carte.EvalueFixeTaille(l, h);
    // One individual at (0, 0), margins of 4 degrees: a window 8 degrees wide and high around it, shrunk to
    // the map's 40 pixels.
    carte.MargeLong = carte.MargeLat = 4;
    carte.LongMin = carte.LongMax = carte.LatMin = carte.LatMax = 0;
    FenetreCarteGeo f = carte.Fenetre(3600, 1800);
    EXPECT_EQ(f.X1, 1760);
    EXPECT_EQ(f.X2, 1840);
    EXPECT_EQ(f.Y1, 860);
    EXPECT_EQ(f.Y2, 940);
    EXPECT_DOUBLE_EQ(f.Echelle, 0.5);
    EXPECT_EQ(f.Largeur, 40);
    EXPECT_EQ(f.Hauteur, 40);

    // A window narrower than the map is widened about its centre at the picture's scale.
    l = 200;
    h = 100;
    carte.EvalueFixeTaille(l, h);
    f = carte.Fenetre(3600, 1800);
    EXPECT_EQ(f.X1, 1700);
    EXPECT_EQ(f.X2, 1900);
    EXPECT_EQ(f.Y1, 850);
    EXPECT_EQ(f.Y2, 950);
    EXPECT_DOUBLE_EQ(f.Echelle, 1);

    // The whole world: the window is the whole picture, shrunk to the map's width; the map's height then
    // asks for more than the picture has below it.
    carte.MargeLong = carte.MargeLat = 4;
    carte.LongMin = -180;
    carte.LongMax = 180;
    carte.LatMin = -90;
    carte.LatMax = 90;
    l = 1200;
    h = 700;
    carte.EvalueFixeTaille(l, h);
    f = carte.Fenetre(3600, 1800);
    EXPECT_EQ(f.X1, 0);
    EXPECT_EQ(f.X2, 3600);
    EXPECT_EQ(f.Y1, 0);
    EXPECT_DOUBLE_EQ(f.Echelle, 1200.0 / 3600);
    EXPECT_EQ(f.Y2, 2100);
    EXPECT_EQ(f.Largeur, 1200);

    // A map taller than the picture's shape: the height decides the scale and the drawing gets narrower.
    l = 1200;
    h = 300;
    carte.EvalueFixeTaille(l, h);
    f = carte.Fenetre(3600, 1800);
    EXPECT_DOUBLE_EQ(f.Echelle, 300.0 / 1800);
    EXPECT_EQ(f.Hauteur, 300);
    EXPECT_EQ(f.Largeur, 600);

    // EvalueFixeTaille(0, 0) returns the size and changes nothing.
    l = h = 0;
    carte.EvalueFixeTaille(l, h);
    EXPECT_EQ(l, 1200);
    EXPECT_EQ(h, 300);
}

TEST(CarteGeo, MarquesEtImage)
{
    TCarteGeo carte;
    carte.SetPlanisphere(PictureUnie());
    Real l = 200, h = 100;
    carte.EvalueFixeTaille(l, h);
    carte.LgSigne = 2;
    const TEspece a = Espece("Mus", "musculus");
    carte.AjouteEspece(a);
    carte.MesEspeces[0].Afficher = true;
    carte.EtablitCouleurs();
    TIndividu nord = Individu(a, 90, 0), cache = Individu(a, 0, 1), milieu = Individu(a, 45, 0.5);
    carte.AjouteIndividu(&nord);
    carte.AjouteIndividu(&cache);
    carte.AjouteIndividu(&milieu);
    carte.Recadrer();
    cache.Espece.Afficher = false;
    milieu.Espece.Afficher = false;
    // Frame: latitude 0 to 90, longitude 0 to 1: the window starts at the picture's top.
    TBitmap32 bitmap(240, 140);
    bitmap.Clear();
    carte.Dessines(bitmap, {10, 10});
    // By the rule, without margins: the window is columns 1800 to 1810 and rows 0 to 900 of the picture; 200
    // pixels wide, the map widens it about its centre to 1705 … 1905 at scale 1; 900 rows in 100 pixels then
    // bring the scale to 1/9 for both axes, and the drawing is 200 / 9, rounded 22 pixels wide.
    const FenetreCarteGeo f = carte.Fenetre(3600, 1800);
    ASSERT_EQ(f.Y1, 0);
    ASSERT_EQ(f.X1, 1705);
    ASSERT_DOUBLE_EQ(f.Echelle, 1.0 / 9);
    // 90 degrees high in 100 pixels: the picture keeps its proportions and takes 22 of the 200 pixels.
    EXPECT_EQ(f.Largeur, 22);
    EXPECT_EQ(bitmap.Pixel(10 + 20, 10 + 80), 0xFF2040A0u);
    EXPECT_EQ(bitmap.Pixel(10 + 30, 10 + 80), 0xFFFFFFFFu);
    // The mark of the individual at latitude 90 sits on the top row.
    const int sx = rnd((1800 - 1705) / 9.0 + 10);
    EXPECT_EQ(bitmap.Pixel(sx - 2, 10 - 2), 0xFFFF0000u); // marks are clipped by the bitmap only
    EXPECT_EQ(bitmap.Pixel(sx + 1, 10 + 1), 0xFFFF0000u);
    EXPECT_EQ(bitmap.Pixel(sx + 2, 10 + 1), 0xFF2040A0u); // right edge excluded
    // An undisplayed individual inside the map leaves no mark where it lies: longitude 0.5 is the picture's
    // column 1805 and latitude 45 its row 450 (10 pixels a degree from 180° W and 90° N), scaled as above;
    // the picture shows there.
    const int sxMilieu = rnd((1805 - 1705) / 9.0 + 10);
    const int syMilieu = rnd(450 / 9.0 + 10);
    ASSERT_GT(sxMilieu, 10 + 2);
    ASSERT_LT(sxMilieu, 10 + 22 - 2);
    ASSERT_LT(syMilieu, 10 + 100 - 2);
    for (const QPoint p :
         {QPoint(sxMilieu, syMilieu), QPoint(sxMilieu - 2, syMilieu - 2), QPoint(sxMilieu + 1, syMilieu + 1)})
        EXPECT_EQ(bitmap.Pixel(p.x(), p.y()), 0xFF2040A0u) << p.x() << "," << p.y();
    EXPECT_EQ(bitmap.Pixel(9, 50), 0xFFFFFFFFu); // nothing left of the map
}

TEST(CarteGeo, ImageDuMondeIntrouvableOuTrouvee)
{
    QTemporaryDir vide, avecImage;
    ASSERT_TRUE(vide.isValid() && avecImage.isValid());
    try {
        ChargePlanisphere({vide.path().toStdString()});
        FAIL() << "no error";
    } catch (const ErreurPlanisphere &e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("planisphere_7200.jpg"), std::string::npos);
        EXPECT_NE(message.find(vide.path().toStdString()), std::string::npos);
    }
    QImage petite(36, 18, QImage::Format_RGB32);
    petite.fill(0xFF00FF00);
    ASSERT_TRUE(petite.save(QDir(avecImage.path()).filePath("planisphere_7200.jpg"), "JPG"));
    const auto image = ChargePlanisphere({vide.path().toStdString(), avecImage.path().toStdString()});
    EXPECT_EQ(image->size(), QSize(36, 18));

    // The current directory comes first.
    const QString ici = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(avecImage.path()));
    const std::string chemin = CheminPlanisphere();
    QDir::setCurrent(ici);
    EXPECT_EQ(chemin, QDir(avecImage.path()).filePath("planisphere_7200.jpg").toStdString());
    EXPECT_EQ(DossiersPlanisphere().back(), QDir::cleanPath(CARYO_SOURCE_DIR "/data").toStdString());
}

TEST(LegendeGeo, Tailles)
{
    TLegendeGeo legende;
    EXPECT_EQ(legende.Sorte, sdLegGeo);
    Real l = 99, h = 99;
    legende.EvalueFixeTaille(l, h);
    EXPECT_EQ(l, 3 * 2 + 2 * 1 + 1);
    EXPECT_EQ(h, 2 * 2);

    legende.LgSigne = 2;
    legende.AjouteEtiquette("Quercus rugosa", 0xFFFF0000);
    legende.AjouteEtiquette("Q. x", 0xFF00FF00);
    legende.EvalueFixeTaille(l, h);
    const int hl = std::max(rnd(HauteurTexte("Pp", legende.FonteMini)) + 2, 6);
    const int tw = rnd(LongueurTexte("Quercus rugosa", legende.FonteMini)) + 6;
    EXPECT_EQ(l, 6 + 4 + tw + 1);
    EXPECT_EQ(h, 4 + 2 * hl);
    EXPECT_EQ(legende.GetLargeur(), l);

    // Squares right-aligned, 2 × LgSigne + 1 pixels, one line apart.
    TBitmap32 bitmap(static_cast<int>(l) + 2, static_cast<int>(h) + 2);
    bitmap.Clear();
    legende.Dessines(bitmap, {0, 0});
    const int xc = static_cast<int>(l) - 4 - 1 - 2;
    const int dy = (hl - 5) / 2;
    EXPECT_EQ(bitmap.Pixel(xc, 2 + dy), 0xFFFF0000u);
    EXPECT_EQ(bitmap.Pixel(xc + 4, 2 + dy + 4), 0xFFFF0000u);
    EXPECT_EQ(bitmap.Pixel(xc + 5, 2 + dy), 0xFFFFFFFFu);
    EXPECT_EQ(bitmap.Pixel(xc, 2 + hl + dy), 0xFF00FF00u);

    legende.RazEtiquettes();
    EXPECT_TRUE(legende.Etiquettes.empty());
    EXPECT_TRUE(legende.LesCouleurs.empty());
}
