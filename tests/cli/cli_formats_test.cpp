// caryo-cli render writes each form's picture in the format OUT's extension names, and draws raster
// pictures at --scale F: F times larger, drawn at that size rather than enlarged.
#include "cli_run.h"
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

using caryo::test::Contenu;
using caryo::test::Execute;
using caryo::test::Sortie;
using caryo::test::Temporaire;

const std::string Exemples = CARYO_SOURCE_DIR "/samples/";
const std::string Bandes = CARYO_TEST_DATA "/bands/bands-human-850.tsv";

// Every form of render, its arguments before -o.
const std::vector<std::pair<std::string, std::vector<std::string>>> &Formes()
{
    static const std::vector<std::pair<std::string, std::vector<std::string>>> formes{
        {"ideogram", {"render", Bandes, "--classify", "--chromatids", "2"}},
        {"maps", {"render", Exemples + "mus-musculus-cartes.XKyx", "--maps", "--developed"}},
        {"world", {"render", Exemples + "quercus-mexique.XKyx", "--geo", "--size", "600x400"}},
        {"dotplot", {"render", Exemples + "mus-musculus-cartes.XKyx", "--dotplot", "1", "2"}},
        {"sheets", {"render", Exemples + "homo-sapiens-400.XKyx"}},
    };
    return formes;
}

TEST(CliFormats, TheExtensionChoosesTheFormatForEveryForm)
{
    for (const auto &[nom, args] : Formes()) {
        for (const auto &[extension, debut] :
             {std::pair{".png", std::string("\x89PNG")}, std::pair{".jpg", std::string("\xFF\xD8\xFF")},
              std::pair{".JPEG", std::string("\xFF\xD8\xFF")}, std::pair{".svg", std::string("<?xml")},
              std::pair{".pdf", std::string("%PDF")}}) {
            const fs::path fichier = Temporaire(nom + extension);
            fs::remove(fichier);
            std::vector<std::string> ligne = args;
            ligne.insert(ligne.end(), {"-o", fichier.string()});
            const Sortie r = Execute(ligne);
            ASSERT_EQ(r.Statut, 0) << nom << extension << ": " << r.Erreurs;
            EXPECT_EQ(Contenu(fichier).substr(0, debut.size()), debut) << nom << extension;
        }
        // An SVG is the size of the PNG, in pixels.
        const QImage png(QString::fromStdString(Temporaire(nom + ".png").string()));
        ASSERT_FALSE(png.isNull()) << nom;
        EXPECT_NE(Contenu(Temporaire(nom + ".svg"))
                      .find("<svg width=\"" + std::to_string(png.width()) + "px\" height=\"" +
                            std::to_string(png.height()) + "px\""),
                  std::string::npos)
            << nom;
    }
}

// Aligned blocks of F × F pixels that hold more than one colour: none in a bitmap enlarged F times.
int BlocsNuances(const QImage &Image, int F)
{
    int n = 0;
    for (int y = 0; y + F <= Image.height(); y += F)
        for (int x = 0; x + F <= Image.width(); x += F) {
            bool nuance = false;
            for (int dy = 0; dy < F && !nuance; ++dy)
                for (int dx = 0; dx < F && !nuance; ++dx)
                    nuance = Image.pixel(x + dx, y + dy) != Image.pixel(x, y);
            n += nuance;
        }
    return n;
}

// Pixels whose right neighbour has another colour: the vertical edges of a picture.
int Bords(const QImage &Image)
{
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x + 1 < Image.width(); ++x)
            n += Image.pixel(x, y) != Image.pixel(x + 1, y);
    return n;
}

TEST(CliFormats, ScaleDrawsRasterPicturesLargerAtTheirOwnResolution)
{
    const fs::path un = Temporaire("echelle1.png"), trois = Temporaire("echelle3.png"),
                   moitie = Temporaire("echelle05.jpg");
    std::vector<std::string> args = Formes()[0].second;
    for (const auto &[echelle, fichier] :
         {std::pair{"1", un}, std::pair{"3", trois}, std::pair{"0.5", moitie}}) {
        std::vector<std::string> ligne = args;
        ligne.insert(ligne.end(), {"--scale", echelle, "-o", fichier.string()});
        const Sortie r = Execute(ligne);
        ASSERT_EQ(r.Statut, 0) << echelle << ": " << r.Erreurs;
    }
    const QImage a(QString::fromStdString(un.string())), b(QString::fromStdString(trois.string())),
        c(QString::fromStdString(moitie.string()));
    ASSERT_FALSE(a.isNull() || b.isNull() || c.isNull());
    EXPECT_EQ(b.size(), a.size() * 3);
    EXPECT_EQ(c.width(), (a.width() + 1) / 2);
    // Curves, band limits and letters fall within the enlarged pixels: drawn at that size, not enlarged.
    EXPECT_GT(BlocsNuances(b, 3), Bords(a) / 4);

    // Out of range, or not a number: the line is wrong.
    for (const char *echelle : {"0.2", "9", "deux", ""}) {
        std::vector<std::string> ligne = args;
        ligne.insert(ligne.end(), {"--scale", echelle, "-o", un.string()});
        const Sortie r = Execute(ligne);
        EXPECT_EQ(r.Statut, 2) << echelle;
        EXPECT_NE(r.Erreurs.find("--scale attend un nombre de 0.5 à 8"), std::string::npos) << r.Erreurs;
    }
    std::vector<std::string> ligne = args;
    ligne.insert(ligne.end(), {"-o", Temporaire("image.gif").string()});
    const Sortie gif = Execute(ligne);
    EXPECT_EQ(gif.Statut, 2);
    EXPECT_NE(gif.Erreurs.find("OUT doit finir par .png, .jpg, .jpeg, .svg ou .pdf"), std::string::npos);
}

TEST(CliFormats, TheTextOfAPdfIsText)
{
    const fs::path pdf = Temporaire("texte.pdf"), texte = Temporaire("texte.txt");
    std::vector<std::string> ligne = Formes()[0].second;
    ligne.insert(ligne.end(), {"-o", pdf.string()});
    ASSERT_EQ(Execute(ligne).Statut, 0);
    ASSERT_EQ(std::system(("pdftotext -raw '" + pdf.string() + "' '" + texte.string() + "'").c_str()), 0);
    std::istringstream mots(Contenu(texte));
    std::vector<std::string> lus{std::istream_iterator<std::string>(mots), {}};
    for (const char *nom : {"1", "2", "10", "22", "X", "Y"})
        EXPECT_NE(std::find(lus.begin(), lus.end(), nom), lus.end()) << nom;
}

// The ordinates of the horizontal black lines at least Longueur pixels long: the lines under the groups.
std::vector<int> LignesNoires(const QImage &Image, int Longueur)
{
    std::vector<int> lignes;
    for (int y = 0; y < Image.height(); ++y) {
        int suite = 0, plusLongue = 0;
        for (int x = 0; x < Image.width(); ++x) {
            suite = qGray(Image.pixel(x, y)) < 40 ? suite + 1 : 0;
            plusLongue = std::max(plusLongue, suite);
        }
        if (plusLongue >= Longueur)
            lignes.push_back(y);
    }
    return lignes;
}

TEST(CliFormats, RowsKeepWithin1200PixelsAndLabelTheHumanGroups)
{
    const std::string document = Exemples + "homo-sapiens-850.XKyx";
    auto rendu = [&](std::vector<std::string> options, const char *nom) {
        const fs::path png = Temporaire(nom);
        // Chromatids wide enough for the one row of the 24 chromosomes to pass 1200 pixels.
        std::vector<std::string> ligne{"render", document, "--width", "40", "-o", png.string()};
        ligne.insert(ligne.end(), options.begin(), options.end());
        const Sortie r = Execute(ligne);
        EXPECT_EQ(r.Statut, 0) << r.Erreurs;
        return QImage(QString::fromStdString(png.string()));
    };
    const QImage uneLigne = rendu({"--classify"}, "une-ligne.png");
    const QImage groupes = rendu({"--classify", "--rows"}, "groupes.png");
    const QImage rangees = rendu({"--rows"}, "rangees.png");
    ASSERT_FALSE(uneLigne.isNull() || groupes.isNull() || rangees.isNull());
    ASSERT_GT(uneLigne.width(), 1200);
    EXPECT_TRUE(LignesNoires(uneLigne, 100).empty());

    // Classified: the four rows of the standard karyogram, each underlined by its groups' lines.
    EXPECT_LE(groupes.width(), 1200);
    EXPECT_GT(groupes.height(), 2 * uneLigne.height());
    std::vector<int> lignes = LignesNoires(groupes, 100);
    lignes.erase(std::unique(lignes.begin(), lignes.end(), [](int a, int b) { return b - a <= 1; }),
                 lignes.end());
    EXPECT_EQ(lignes.size(), 4u);
    // In random order, rows without groups.
    EXPECT_LE(rangees.width(), 1200);
    EXPECT_GT(rangees.height(), uneLigne.height());
    EXPECT_TRUE(LignesNoires(rangees, 100).empty());
}

} // namespace
