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

// An exit status with what the program wrote to its error stream. The tests expect 0 for success,
// 1 when the work itself fails and 2 for a wrong command line; -1 stands for a program that did
// not exit normally.
struct Resultat
{
    int statut;
    std::string erreurs;
};

// Makes the shell take the argument as one literal word, spaces included. The argument must not
// contain a single quote itself, which would end the quoting early.
std::string Cite(const std::string &a)
{
    return "'" + a + "'";
}

// Builds a shell command, runs it to its end and reads back its error output. The standard output
// is dropped.
Resultat Lance(const std::vector<std::string> &args)
{
    // one file per test: ctest runs the suites at the same time
    const fs::path err =
        fs::path(::testing::TempDir()) /
        ("caryo_cli_bands_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         ".err");
    // Fixes the locale for this command alone, so the result does not depend on the settings of
    // the machine that runs the tests.
    std::string commande = "LC_ALL=C " + Cite(CARYO_CLI);
    for (const std::string &a : args)
        commande += " " + Cite(a);
    commande += " >/dev/null 2>" + Cite(err.string());
    // The value is a wait status, not the exit code, which is why it is unpacked with WIFEXITED
    // and WEXITSTATUS below.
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
    // The table holds no species, so these options are the source of the fields checked after the
    // document is read back.
    const Resultat r = Lance({"import-bands", Humain, "-o", sortie, "--genus", "Homo", "--species", "sapiens",
                              "--sex-system", "XY", "--sex-letter", "Y", "--diploid"});
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    DonneesKyx donnees;
    OuvreFichierKyx(sortie, donnees, nullptr);
    // Loading a document enters its karyotype in the store's list, which importing a table alone
    // does not do.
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
    // The stalk's 282 to 620 gives 282 and 338, which must survive being written and read again.
    EXPECT_EQ(c13.TaillesBras[bcSat], 282);
    EXPECT_EQ(c13.TaillesBras[bcStalk], 338);
    EXPECT_EQ(c13.ListeBandes[bcStalk].size(), 1u);
}

TEST(CliImportBands, ZwSystemAndErrors)
{
    const std::string sortie = Temp("zw.XKyx");
    // The system is given in lower case and must be written as ZW. Without --diploid the document
    // says haploid.
    ASSERT_EQ(Lance({"import-bands", Humain, "-o", sortie, "--sex-system", "zw", "--sex-letter", "W"}).statut,
              0);
    std::ifstream f(sortie);
    std::string ligne;
    // Reads three lines and keeps the last, since the species settings are on the third line of
    // the document.
    std::getline(f, ligne);
    std::getline(f, ligne);
    std::getline(f, ligne);
    EXPECT_NE(ligne.find("EspeceHaploide\tZW\tW"), std::string::npos) << ligne;
    // Wrong command lines.
    EXPECT_EQ(Lance({"import-bands", Humain, "-o", sortie, "--sex-system", "AB"}).statut, 2);
    EXPECT_EQ(Lance({"import-bands", Humain}).statut, 2);
    EXPECT_EQ(Lance({"import-bands", Humain, "-o", sortie, "--sex-letter", "XY"}).statut, 2);
    // This command line is well formed, so the missing table gives 1 and not 2, and the message
    // has to name it.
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
    // The height has a range instead of an exact value: the 400 pixels of the longest chromosome
    // and the two margins, plus less than 40 more.
    EXPECT_GT(image.height(), 400 + 20);
    EXPECT_LT(image.height(), 400 + 60);
    EXPECT_EQ(image.pixel(0, 0), 0xFFFFFFFFu);

    ASSERT_EQ(
        Lance({"render", Humain, "-o", deux, "--chromatids", "2", "--width", "10", "--length", "200"}).statut,
        0);
    const QImage jpeg(QString::fromStdString(deux));
    ASSERT_FALSE(jpeg.isNull());
    // Two chromatids of 10 make a drawing of 25 pixels, so the width is 35 x 24 + 20 = 860. JPEG
    // is lossy, so no exact pixel is compared here.
    EXPECT_EQ(jpeg.width(), (10 + 25) * 24 + 20);
    EXPECT_LT(jpeg.height(), 200 + 60);
}

TEST(CliRender, ADocumentKaryotypeAndErrors)
{
    const std::string doc = Temp("rendu.XKyx"), sortie = Temp("rendu.png");
    ASSERT_EQ(Lance({"import-bands", Humain, "-o", doc}).statut, 0);
    EXPECT_EQ(Lance({"render", doc, "-o", sortie, "--karyotype", "0"}).statut, 0);
    EXPECT_TRUE(fs::exists(sortie));
    // Karyotypes are numbered from 0 and the document holds one, so 1 is out of range. That shows
    // once the document is read, hence status 1.
    EXPECT_EQ(Lance({"render", doc, "-o", sortie, "--karyotype", "1"}).statut, 1);
    // Wrong command lines.
    EXPECT_EQ(Lance({"render", doc, "-o", Temp("rendu.gif")}).statut, 2);
    EXPECT_EQ(Lance({"render", doc, "-o", sortie, "--chromatids", "3"}).statut, 2);
    EXPECT_EQ(Lance({"render", doc, "-o", sortie, "--width", "-4"}).statut, 2);
    EXPECT_EQ(Lance({"render", doc}).statut, 2);
    const std::string vide = Temp("vide.tsv");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the program starts.
    std::ofstream(vide) << "header only\n";
    const Resultat r = Lance({"render", vide, "-o", sortie});
    EXPECT_EQ(r.statut, 1);
    EXPECT_NE(r.erreurs.find("« " + vide + " » ne contient aucune ligne de table de bandes utilisable"),
              std::string::npos)
        << r.erreurs;
}

TEST(CliImportBands, AFileWithoutUsableRowsIsRefused)
{
    // A picture of 2 x 2 pixels (each of its "lines" would open a chromosome without a band), and a line of
    // text that is no table.
    const std::string png(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
        "\x00\x02\x08\x06\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c"
        "\x63\xf8\xcf\xc0\x00\x41\x0c\x70\xd6\x7f\x00\x48\xcc\x06\xfa\x49\x81\xaf\x0d\x00\x00\x00"
        "\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        74);
    const std::string image = Temp("table-photo.png"), texte = Temp("table-hostname");
    std::ofstream(image, std::ios::binary) << png;
    std::ofstream(texte, std::ios::binary) << "poste-12\n";
    const std::string document = Temp("refuse.XKyx"), rendu = Temp("refuse.png");
    // Files left by an earlier run would make the checks that nothing was written fail. Removing a
    // file that does not exist is not an error.
    fs::remove(document);
    fs::remove(rendu);
    for (const std::string &f : {image, texte}) {
        // The picture is no text at all: it is refused for that from its first block.
        const std::string attendu =
            f == image
                ? "caryo-cli: « " + f + " » : ce n'est pas un fichier texte (il contient des octets nuls)\n"
                : "caryo-cli: « " + f + " » ne contient aucune ligne de table de bandes utilisable\n";
        const Resultat import = Lance({"import-bands", f, "-o", document});
        EXPECT_EQ(import.statut, 1) << f;
        // Compares the whole error output, so an extra warning before or after the message would
        // fail too.
        EXPECT_EQ(import.erreurs, attendu);
        EXPECT_FALSE(fs::exists(document)) << f;
        // Refused before anything is drawn: no warning about the names of chromosomes that are not.
        const Resultat render = Lance({"render", f, "-o", rendu});
        EXPECT_EQ(render.statut, 1) << f;
        EXPECT_EQ(render.erreurs, attendu);
        EXPECT_FALSE(fs::exists(rendu)) << f;
    }
}

TEST(CliImportBands, AConversionErrorNamesTheFileAndTheLine)
{
    const std::string table = Temp("tige.tsv");
    std::ofstream(table, std::ios::binary)
        << "chromosome\tarm\tband\tiscn_start\tiscn_end\tbp_start\tbp_end\tstain\tdensity\tarm_length_bp\n"
           "13\tp\t\t0\t620\t1\t16000000\t\t\t16000000\n"
           "13\tp\t\t0\t620\t1\t16000000\t\t\t16000000\n"
           "13\tp\t12\t282\tdix\t1\t10\tstalk\t\t\n";
    const Resultat r = Lance({"import-bands", table, "-o", Temp("tige.XKyx")});
    EXPECT_EQ(r.statut, 1);
    // Searches within the output instead of comparing it whole, which leaves room for the
    // program's own prefix.
    EXPECT_NE(r.erreurs.find("« " + table + " », ligne 4 : « dix » n'est pas un nombre entier valide"),
              std::string::npos)
        << r.erreurs;
}
