// caryo-cli import-map, import-geo and render --maps / --geo run as a program: documents, pictures, errors.
#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "files/document/document_reader.h"

#include <QImage>
#include <QString>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using namespace caryo;

// The macro is a string literal that the compiler joins to "/maps/"; the closing slash lets tests
// append a bare file name.
const std::string Cartes = CARYO_TEST_DATA "/maps/";

struct Execution
{
    // Exit code of the command, or -1 when it did not end by a normal exit, so a crash of the
    // shell can't pass for an expected 1 or 2.
    int Statut;
    std::string Erreurs;
};

// Runs caryo-cli in the C locale, its standard error kept.
Execution Execute(const std::vector<std::string> &Args)
{
    // One file per test: ctest runs the suites in parallel.
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path erreurs =
        fs::path(::testing::TempDir()) /
        (std::string("caryo_cli_maps_") + test->test_suite_name() + "_" + test->name() + ".err");
    // LC_ALL=C applies to this one command. Each argument is put between single quotes so that
    // blanks and tabs reach the program untouched, which means an argument must not hold a single
    // quote itself.
    std::string ligne = "LC_ALL=C '" CARYO_CLI "'";
    for (const std::string &a : Args)
        ligne += " '" + a + "'";
    // The redirection empties the file at each run, so a test that calls Execute several times
    // reads the messages of the latest run alone.
    ligne += " >/dev/null 2>'" + erreurs.string() + "'";
    // std::system gives a wait status, not an exit code: it has to go through WIFEXITED and
    // WEXITSTATUS before it is compared with 0, 1 or 2.
    const int statut = std::system(ligne.c_str());
    std::ostringstream texte;
    // A run that wrote nothing leaves an empty file; the insertion then sets the stream's fail
    // bit, but str() still returns an empty string.
    texte << std::ifstream(erreurs).rdbuf();
    return {WIFEXITED(statut) ? WEXITSTATUS(statut) : -1, texte.str()};
}

// Builds a path and touches nothing on disk: "hyper.XKyx" in the suite CliImportMap gives
// "CliImportMap-hyper.XKyx". Two tests of one suite must therefore use different names, or they
// write over each other.
std::string Temporaire(const std::string &Nom)
{
    // Named after the suite: ctest runs the suites of every test program side by side in one folder.
    const std::string suite = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    const std::string chemin = (fs::path(::testing::TempDir()) / (suite + "-" + Nom)).string();
    return chemin;
}

// A table file written for one test.
std::string Table(const std::string &Nom, const std::string &Texte)
{
    const std::string chemin = Temporaire(Nom);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program is started on it.
    std::ofstream(chemin) << Texte;
    return chemin;
}

} // namespace

TEST(CliImportMap, UnChromosomeParCarteDansLOrdreDApparition)
{
    const std::string sortie = Temporaire("hyper.XKyx");
    const Execution r =
        Execute({"import-map", Cartes + "gmap-mouse-rqtlhyper.tsv", "-o", sortie, "--genus", "Mus"});
    ASSERT_EQ(r.Statut, 0) << r.Erreurs;
    DonneesKyx donnees;
    const DocumentKyxLu lu = OuvreFichierKyx(sortie, donnees, nullptr);
    ASSERT_EQ(lu.CaryotypesPrincipaux.size(), 1u);
    const TCaryotype &k = *lu.CaryotypesPrincipaux[0];
    ASSERT_EQ(k.ListeChromosomes.size(), 20u);
    EXPECT_EQ(k.ListeChromosomes[0]->Nom, "1");
    EXPECT_EQ(k.ListeChromosomes[19]->Nom, "X");
    EXPECT_EQ(k.Espece.Genre, "Mus");
    std::size_t loci = 0;
    for (const TChromosome *c : k.ListeChromosomes) {
        // Stops the test here, since the next line takes the first map without checking that there
        // is one.
        ASSERT_EQ(c->NombreCartes(), 1);
        loci += c->ListeDonneesCartes[0]->ListeEmplacements.size();
    }
    // The same count that TablesReelles in genetic_map_import_test.cpp expects of this table when
    // it is read without the program.
    EXPECT_EQ(loci, 174u);
    EXPECT_EQ(k.ListeChromosomes[0]->ListeDonneesCartes[0]->ListeEmplacements[0]->Nom, "D1Mit296");
}

TEST(CliImportMap, SurUnDocumentExistant)
{
    const std::string base = Temporaire("base.XKyx"), sortie = Temporaire("deux.XKyx");
    ASSERT_EQ(Execute({"import-map", Cartes + "gmap-arabidopsis-qtl2grav2.tsv", "-o", base}).Statut, 0);
    // Without a header the fields are chromosome, code, marker, synonyms and position. Chromosomes
    // 1 and 2 exist in the base document and each gain a map; 9 does not, and 3 is not mentioned,
    // so it must keep its single map.
    const std::string table = Table("autre.tsv", "1\tc\tA-1\t\t3\n9\tc\tB\t\t1\n2\tc\tC\t\t4\n");
    const Execution r = Execute({"import-map", table, "--onto", base, "-o", sortie});
    ASSERT_EQ(r.Statut, 0) << r.Erreurs;
    EXPECT_NE(r.Erreurs.find("« 9 »"), std::string::npos) << r.Erreurs; // no chromosome 9: listed, skipped
    EXPECT_EQ(r.Erreurs.find("« 1 »"), std::string::npos);
    DonneesKyx donnees;
    const DocumentKyxLu lu = OuvreFichierKyx(sortie, donnees, nullptr);
    const TCaryotype &k = *lu.CaryotypesPrincipaux.at(0);
    ASSERT_EQ(k.ListeChromosomes.size(), 5u);
    // The base document's map stays at index 0 and the added one follows at index 1, where A-1 is
    // looked for.
    ASSERT_EQ(k.ListeChromosomes[0]->NombreCartes(), 2);
    EXPECT_EQ(k.ListeChromosomes[0]->ListeDonneesCartes[1]->ListeEmplacements.at(0)->Nom, "A-1");
    EXPECT_EQ(k.ListeChromosomes[1]->NombreCartes(), 2);
    EXPECT_EQ(k.ListeChromosomes[2]->NombreCartes(), 1);
}

TEST(CliImportMap, LigneTropCourte)
{
    const std::string table =
        Table("courte.tsv", ";>/ColPos/3/ColNomMarqueur/2/ColSynonymes/4\n1\tA\t2\t\n1\tB\n");
    const Execution r = Execute({"import-map", table, "-o", Temporaire("courte.XKyx")});
    // Status 1 is for a table that can't be used, 2 for a faulty command line, as in the last
    // check of this test.
    EXPECT_EQ(r.Statut, 1);
    EXPECT_NE(r.Erreurs.find(table), std::string::npos) << r.Erreurs;
    EXPECT_NE(r.Erreurs.find("ligne 3"), std::string::npos) << r.Erreurs;
    EXPECT_EQ(Execute({"import-map", table}).Statut, 2); // no output named
}

TEST(CliRenderMaps, ReduitDeveloppeEtNoirEtBlanc)
{
    const std::string doc = Temporaire("multi.XKyx");
    ASSERT_EQ(Execute({"import-map", Cartes + "gmap-arabidopsis-rqtlmultitrait.tsv", "-o", doc}).Statut, 0);
    const std::string reduit = Temporaire("reduit.png"), developpe = Temporaire("developpe.png"),
                      nb = Temporaire("nb.png");
    ASSERT_EQ(Execute({"render", doc, "--maps", "--reference", "1", "-o", reduit}).Statut, 0);
    ASSERT_EQ(Execute({"render", doc, "--maps", "--developed", "-o", developpe}).Statut, 0);
    ASSERT_EQ(Execute({"render", doc, "--maps", "--bw", "-o", nb}).Statut, 0);
    // QImage loads the file at once. A picture that can't be read has a height and width of 0, so
    // the two size checks below would fail on it.
    const QImage a(QString::fromStdString(reduit)), b(QString::fromStdString(developpe)),
        c(QString::fromStdString(nb));
    EXPECT_EQ(a.height(), 601);      // the reduced height and its last row
    EXPECT_GT(b.width(), a.width()); // names are written
    bool couleur = false, couleurNb = false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // The black and white picture is read at the coordinates of the reduced one: both must
            // have the same size, as pixel() is undefined outside an image.
            const QRgb p = a.pixel(x, y), q = c.pixel(x, y);
            // One clearly red pixel is enough: (255, 0, 0) counts, (255, 80, 80) does not.
            couleur = couleur || (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60);
            // A grey has three equal channels. The margin of 40 lets slight differences through,
            // while (200, 100, 100), with a gap of 100, counts as colour.
            couleurNb =
                couleurNb || std::abs(qRed(q) - qGreen(q)) > 40 || std::abs(qGreen(q) - qBlue(q)) > 40;
        }
    EXPECT_TRUE(couleur);
    EXPECT_FALSE(couleurNb);
    // The picture at this path is already loaded in c, so the path can be reused for runs that are
    // expected to fail.
    EXPECT_EQ(Execute({"render", doc, "--maps", "--reference", "5", "-o", nb}).Statut, 1);
    EXPECT_EQ(Execute({"render", doc, "--maps", "--uniform", "--bw", "-o", nb}).Statut, 2);
}

TEST(CliImportGeo, IndividusEtCarte)
{
    const std::string doc = Temporaire("quercus.XKyx"), image = Temporaire("quercus.png");
    const Execution r = Execute({"import-geo", CARYO_TEST_DATA "/geo/geo-quercus-conabio.tsv", "-o", doc});
    ASSERT_EQ(r.Statut, 0) << r.Erreurs;
    DonneesKyx donnees;
    OuvreFichierKyx(doc, donnees, nullptr);
    int total = 0;
    // Nombre is how many occurrences an individual stands for. The sum reaches 458 while the list
    // is shorter, which shows that some rows were gathered into one individual.
    for (const auto &i : donnees.LesIndividus)
        total += i->Nombre;
    EXPECT_EQ(total, 458);
    EXPECT_LT(donnees.NombreIndividus(), 458);

    // The first line is a title and holds no occurrence; the last two fields of each row are its
    // coordinates. This import then writes over the document made above.
    const std::string petit =
        Table("deux.tsv", "titre\nMus\tm\t\t\td\t43.6\t3.9\nMus\ts\t\t\td\t37.2\t-3.6\n");
    ASSERT_EQ(Execute({"import-geo", petit, "-o", doc}).Statut, 0);
    const Execution rendu = Execute({"render", doc, "--geo", "--size", "600x400", "-o", image});
    ASSERT_EQ(rendu.Statut, 0) << rendu.Erreurs;
    const QImage carte(QString::fromStdString(image));
    EXPECT_EQ(carte.height(), 400);
    EXPECT_GT(carte.width(), 600); // the legend's column
    EXPECT_EQ(Execute({"render", doc, "--geo", "--size", "600", "-o", image}).Statut, 2);

    const std::string courte = Table("courte-geo.tsv", "titre\nMus\tm\t\t\td\t1\n");
    const Execution e = Execute({"import-geo", courte, "-o", doc});
    EXPECT_EQ(e.Statut, 1);
    EXPECT_NE(e.Erreurs.find("ligne 2"), std::string::npos) << e.Erreurs;
}
