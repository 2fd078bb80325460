// caryo-cli import-bands and render run as a program: the document written, the pictures, the errors.
#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "files/document/document_reader.h"

#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using namespace caryo;

const std::string Humain = std::string(CARYO_TEST_DATA) + "/bands/bands-human-850.tsv";

struct Resultat
{
    int statut;
    std::string erreurs;
};

std::string Cite(const std::string &a)
{
    return "'" + a + "'";
}

Resultat Lance(const std::vector<std::string> &args)
{
    const fs::path err = fs::path(::testing::TempDir()) / "caryo_cli_bands_err.txt";
    std::string commande = "LC_ALL=C " + Cite(CARYO_CLI);
    for (const std::string &a : args)
        commande += " " + Cite(a);
    commande += " >/dev/null 2>" + Cite(err.string());
    const int brut = std::system(commande.c_str());
    std::ifstream f(err);
    std::ostringstream s;
    s << f.rdbuf();
    return {WIFEXITED(brut) ? WEXITSTATUS(brut) : -1, s.str()};
}

std::string Temp(const std::string &nom)
{
    return (fs::path(::testing::TempDir()) / nom).string();
}

} // namespace

TEST(CliImportBands, WritesTheSpeciesKaryotypeWithTheGivenSpecies)
{
    const std::string sortie = Temp("humain.XKyx");
    const Resultat r = Lance({"import-bands", Humain, "-o", sortie, "--genus", "Homo", "--species", "sapiens",
                              "--sex-system", "XY", "--sex-letter", "Y", "--diploid"});
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    DonneesKyx donnees;
    OuvreFichierKyx(sortie, donnees, nullptr);
    ASSERT_EQ(donnees.NombreCaryotypes(), 1);
    const TCaryotype &k = *donnees.LesCaryotypes[0];
    EXPECT_TRUE(k.CaryoEspece);
    EXPECT_TRUE(k.EspeceDiploide);
    EXPECT_EQ(k.Espece.Genre, "Homo");
    EXPECT_EQ(k.Espece.Espece, "sapiens");
    EXPECT_EQ(k.TypeDetSexe, tsXY);
    EXPECT_EQ(k.ChromSexDet, 'Y');
    ASSERT_EQ(k.ListeChromosomes.size(), 24u);
    const TStructureChromosome &c13 = *k.ListeChromosomes[12]->ListeStructures[0];
    EXPECT_EQ(c13.TaillesBras[bcSat], 282);
    EXPECT_EQ(c13.TaillesBras[bcStalk], 338);
    EXPECT_EQ(c13.ListeBandes[bcStalk].size(), 1u);
}

TEST(CliImportBands, ZwSystemAndErrors)
{
    const std::string sortie = Temp("zw.XKyx");
    ASSERT_EQ(Lance({"import-bands", Humain, "-o", sortie, "--sex-system", "zw", "--sex-letter", "W"}).statut,
              0);
    std::ifstream f(sortie);
    std::string ligne;
    std::getline(f, ligne);
    std::getline(f, ligne);
    std::getline(f, ligne);
    EXPECT_NE(ligne.find("EspeceHaploide\tZW\tW"), std::string::npos) << ligne;
    EXPECT_EQ(Lance({"import-bands", Humain, "-o", sortie, "--sex-system", "AB"}).statut, 1);
    EXPECT_EQ(Lance({"import-bands", Humain}).statut, 1);
    EXPECT_EQ(Lance({"import-bands", Humain, "-o", sortie, "--sex-letter", "XY"}).statut, 1);
    const Resultat absent = Lance({"import-bands", Temp("absent.tsv"), "-o", sortie});
    EXPECT_EQ(absent.statut, 1);
    EXPECT_NE(absent.erreurs.find("absent.tsv"), std::string::npos);
    EXPECT_EQ(Lance({"import-bands", "--help"}).statut, 0);
}

TEST(CliRender, PicturesOfOneAndTwoChromatids)
{
    const std::string une = Temp("une.png"), deux = Temp("deux.jpg");
    ASSERT_EQ(Lance({"render", Humain, "-o", une, "--classify"}).statut, 0);
    const QImage image(QString::fromStdString(une));
    ASSERT_FALSE(image.isNull());
    // 24 drawings of 18 + 2 pixels at steps of 10, with margins of 10
    EXPECT_EQ(image.width(), (10 + 20) * 24 + 20);
    EXPECT_GT(image.height(), 400 + 20);
    EXPECT_LT(image.height(), 400 + 60);
    EXPECT_EQ(image.pixel(0, 0), 0xFFFFFFFFu);

    ASSERT_EQ(
        Lance({"render", Humain, "-o", deux, "--chromatids", "2", "--width", "10", "--length", "200"}).statut,
        0);
    const QImage jpeg(QString::fromStdString(deux));
    ASSERT_FALSE(jpeg.isNull());
    EXPECT_EQ(jpeg.width(), (10 + 25) * 24 + 20);
    EXPECT_LT(jpeg.height(), 200 + 60);
}

TEST(CliRender, ADocumentKaryotypeAndErrors)
{
    const std::string doc = Temp("rendu.XKyx"), sortie = Temp("rendu.png");
    ASSERT_EQ(Lance({"import-bands", Humain, "-o", doc}).statut, 0);
    EXPECT_EQ(Lance({"render", doc, "-o", sortie, "--karyotype", "0"}).statut, 0);
    EXPECT_TRUE(fs::exists(sortie));
    EXPECT_EQ(Lance({"render", doc, "-o", sortie, "--karyotype", "1"}).statut, 1);
    EXPECT_EQ(Lance({"render", doc, "-o", Temp("rendu.gif")}).statut, 1);
    EXPECT_EQ(Lance({"render", doc, "-o", sortie, "--chromatids", "3"}).statut, 1);
    EXPECT_EQ(Lance({"render", doc, "-o", sortie, "--width", "-4"}).statut, 1);
    EXPECT_EQ(Lance({"render", doc}).statut, 1);
    const std::string vide = Temp("vide.tsv");
    std::ofstream(vide) << "header only\n";
    const Resultat r = Lance({"render", vide, "-o", sortie});
    EXPECT_EQ(r.statut, 1);
    EXPECT_NE(r.erreurs.find("no banded chromosome"), std::string::npos);
}
