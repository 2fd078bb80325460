// caryo-cli reading the band, map and occurrence files of the field: every layout, --format, the files it
// refuses and what it says of them.
#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/naming.h"
#include "biology/store.h"
#include "files/document/document_reader.h"

#include <QImage>
#include <QString>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using namespace caryo;

struct Execution
{
    int Statut;
    std::string Sortie, Erreurs;
};

std::string Lis(const fs::path &Chemin)
{
    std::ostringstream texte;
    texte << std::ifstream(Chemin, std::ios::binary).rdbuf();
    return texte.str();
}

// Runs caryo-cli in the C locale, its outputs kept (one pair of files per test: the suites run side by side).
Execution Execute(const std::vector<std::string> &Args)
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path base = fs::path(::testing::TempDir()) /
                          (std::string("caryo_cli_tables_") + test->test_suite_name() + "_" + test->name());
    std::string ligne = "LC_ALL=C '" CARYO_CLI "'";
    for (const std::string &a : Args)
        ligne += " '" + a + "'";
    ligne += " >'" + base.string() + ".out' 2>'" + base.string() + ".err'";
    const int statut = std::system(ligne.c_str());
    return {WIFEXITED(statut) ? WEXITSTATUS(statut) : -1, Lis(base.string() + ".out"),
            Lis(base.string() + ".err")};
}

std::string Donnee(const std::string &Chemin)
{
    return std::string(CARYO_TEST_DATA "/") + Chemin;
}

std::string Temporaire(const std::string &Nom)
{
    const std::string chemin = (fs::path(::testing::TempDir()) / Nom).string();
    fs::remove(chemin);
    return chemin;
}

std::string NomVu(const TBandeChrom &b)
{
    return b.Libelle.empty() ? NomBande(b) : b.Libelle;
}

} // namespace

// The genuine NCBI mouse file makes a document that holds every band of the file, letter-coded ones with
// their names, in the file's order.
TEST(CliFichiersDeBandes, LaSourisNcbiGardeToutesSesBandes)
{
    const std::string document = Temporaire("souris-ncbi.XKyx");
    const Execution e = Execute({"import-bands", Donnee("bands/ncbi-ideogram-mouse-GRCm39.tsv"), "-o",
                                 document, "--genus", "Mus", "--species", "musculus"});
    ASSERT_EQ(e.Statut, 0) << e.Erreurs;
    // Each line not starting with "#": chromosome, arm, band...
    std::map<std::string, std::vector<std::string>> attendu;
    std::ifstream f(Donnee("bands/ncbi-ideogram-mouse-GRCm39.tsv"));
    for (std::string l; std::getline(f, l);)
        if (!l.empty() && l[0] != '#') {
            std::istringstream s(l);
            std::string chromosome, bras, bande;
            std::getline(s, chromosome, '\t');
            std::getline(s, bras, '\t');
            std::getline(s, bande, '\t');
            attendu[chromosome].push_back(bande);
        }
    DonneesKyx donnees;
    const DocumentKyxLu lu = OuvreFichierKyx(document, donnees, nullptr);
    ASSERT_EQ(lu.CaryotypesPrincipaux.size(), 1u);
    const TCaryotype &k = *lu.CaryotypesPrincipaux[0];
    EXPECT_EQ(k.Espece.Genre, "Mus");
    ASSERT_EQ(k.ListeChromosomes.size(), attendu.size());
    for (const TChromosome *c : k.ListeChromosomes) {
        std::vector<std::string> noms;
        for (const auto &bandes : c->ListeStructures.at(0)->ListeBandes)
            for (const TBandeChrom &b : bandes)
                noms.push_back(NomVu(b));
        EXPECT_EQ(noms, attendu[c->Nom]) << c->Nom;
    }
}

// A gzip file makes the very document its plain file makes.
TEST(CliFichiersDeBandes, UnGzipDonneLeMemeDocument)
{
    const std::string plain = Temporaire("hg38.XKyx"), gzip = Temporaire("hg38-gz.XKyx");
    ASSERT_EQ(Execute({"import-bands", Donnee("bands/ucsc-cytoband-human-hg38.txt"), "-o", plain}).Statut, 0);
    ASSERT_EQ(Execute({"import-bands", Donnee("bands/ucsc-cytoband-human-hg38.txt.gz"), "-o", gzip}).Statut,
              0);
    EXPECT_EQ(Lis(gzip), Lis(plain));
    EXPECT_GT(Lis(plain).size(), 10000u);
}

// Files refused: of another kind, of no band, unreadable, with a faulty line. A clear message, a non-zero
// status, and no document.
TEST(CliFichiersDeBandes, FichiersRefuses)
{
    const std::string sortie = Temporaire("refuse.XKyx");
    const std::string carte = Donnee("maps/qtl2-hyper-gmap.csv"),
                      ucsc = Donnee("bands/ucsc-cytoband-human-hg38.txt");
    const std::string absent = Donnee("bands/absent.txt");
    const std::string faute = Temporaire("faute.txt");
    std::ofstream(faute)
        << "chr1\t0\t100\tp36\tgneg\nchr1\t100\tcent\tp35\tgpos50\nchr1\t200\t300\tp34\tgneg\n";
    struct Cas
    {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Cas> cas{
        {{"import-bands", carte, "-o", sortie},
         "caryo-cli: « " + carte +
             " » est un fichier de carte génétique (carte qtl2), pas un fichier de bandes\n"},
        {{"render", carte, "--format", "ncbi", "-o", Temporaire("refuse.png")},
         "caryo-cli: « " + carte +
             " », ligne 1 : il faut huit ou neuf colonnes séparées par des tabulations "
             "(chromosome, bras, bande, iscn_start, iscn_stop, bp_start, bp_stop, coloration, "
             "densité), la ligne en a 1\n"},
        {{"import-bands", ucsc, "--format", "table", "-o", sortie},
         "caryo-cli: « " + ucsc + " » ne contient aucune ligne de table de bandes utilisable\n"},
        {{"import-bands", faute, "-o", sortie},
         "caryo-cli: « " + faute + " », ligne 2 : « cent » n'est pas une position en paires de bases\n"},
        {{"import-map", ucsc, "-o", sortie},
         "caryo-cli: « " + ucsc +
             " » est un fichier de bandes (cytoBand UCSC), pas un fichier de carte génétique\n"},
        {{"import-geo", carte, "-o", sortie},
         "caryo-cli: « " + carte +
             " » est un fichier de carte génétique (carte qtl2), pas un fichier d'occurrences\n"},
    };
    for (const Cas &c : cas) {
        const Execution e = Execute(c.args);
        EXPECT_EQ(e.Statut, 1) << c.args[1];
        EXPECT_EQ(e.Erreurs, c.message);
        EXPECT_FALSE(fs::exists(sortie)) << c.args[1];
    }
    const Execution e = Execute({"import-geo", absent, "-o", sortie});
    EXPECT_EQ(e.Statut, 1);
    EXPECT_EQ(e.Erreurs.rfind("caryo-cli: « " + absent + " » : impossible d'ouvrir le fichier", 0), 0u)
        << e.Erreurs;
    // An unknown layout name is a usage error that lists the names of the kind.
    const Execution inconnu = Execute({"import-map", carte, "--format", "gbif", "-o", sortie});
    EXPECT_EQ(inconnu.Statut, 2);
    EXPECT_EQ(inconnu.Erreurs.rfind(
                  "caryo-cli: import-map: --format ne connaît pas la disposition « gbif » (au choix : "
                  "table, rqtl-csv, rqtl-csvr, qtl2, columns)\n",
                  0),
              0u)
        << inconnu.Erreurs;
    EXPECT_FALSE(fs::exists(sortie));
}

// The maps of an R/qtl cross and the individuals of a GBIF download, with the rows left out for want of
// coordinates counted on standard error.
TEST(CliFichiersDeCartesEtDOccurrences, CroisementEtTelechargement)
{
    const std::string cartes = Temporaire("hyper.XKyx");
    ASSERT_EQ(Execute({"import-map", Donnee("maps/rqtl-hyper-rotated.csv"), "-o", cartes}).Statut, 0);
    DonneesKyx d;
    const DocumentKyxLu lu = OuvreFichierKyx(cartes, d, nullptr);
    ASSERT_EQ(lu.CaryotypesPrincipaux.size(), 1u);
    std::size_t loci = 0;
    for (const TChromosome *c : lu.CaryotypesPrincipaux[0]->ListeChromosomes)
        loci += c->ListeDonneesCartes.at(0)->ListeEmplacements.size();
    EXPECT_EQ(loci, 174u);

    const std::string gbif = Temporaire("petit-gbif.csv"), individus = Temporaire("petit-gbif.XKyx");
    std::ofstream(gbif) << "gbifID\tspecies\tdecimalLatitude\tdecimalLongitude\tlocality\n"
                           "1\tMus musculus\t43.61\t3.87\tMontpellier\n"
                           "2\tMus musculus\t\t\tsans lieu\n"
                           "3\tMus spretus\t37.18\t\tsans longitude\n"
                           "4\tMus musculus\t43.61\t3.87\tencore\n";
    const Execution e = Execute({"import-geo", gbif, "-o", individus});
    ASSERT_EQ(e.Statut, 0) << e.Erreurs;
    EXPECT_EQ(e.Erreurs, "caryo-cli: « " + gbif + " » : 2 lignes sans coordonnées ignorées\n");
    DonneesKyx g;
    OuvreFichierKyx(individus, g, nullptr);
    ASSERT_EQ(g.NombreIndividus(), 1);
    EXPECT_EQ(g.LesIndividus[0]->Nombre, 2);
}

// render draws a table of any kind as its kind is drawn, without --maps or --geo.
TEST(CliFichiersDeCartesEtDOccurrences, RenderDUneTableDeChaqueSorte)
{
    for (const char *fichier :
         {"bands/circos-karyotype-rat-rn4.txt", "maps/qtl2-hyper-gmap.csv", "geo/gbif-quercus-mexico.csv"}) {
        const std::string image = Temporaire("rendu-table.png");
        const Execution e = Execute({"render", Donnee(fichier), "-o", image});
        EXPECT_EQ(e.Statut, 0) << fichier << ": " << e.Erreurs;
        EXPECT_FALSE(QImage(QString::fromStdString(image)).isNull()) << fichier;
    }
}

TEST(CliFichiersDeCartesEtDOccurrences, LAideGeneraleNommeLesDispositions)
{
    const Execution e = Execute({"--help"});
    EXPECT_EQ(e.Statut, 0);
    for (const char *nom :
         {"ncbi", "ucsc", "circos", "rqtl-csv", "rqtl-csvr", "qtl2", "columns", "gbif", "dwc"})
        EXPECT_NE(e.Sortie.find(std::string("    ") + nom + " "), std::string::npos) << nom;
}
