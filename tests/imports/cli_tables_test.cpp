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
    // Named after the suite: ctest runs the suites of every test program side by side in one folder.
    const std::string suite = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    const std::string chemin = (fs::path(::testing::TempDir()) / (suite + "-" + Nom)).string();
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

// The chimpanzee and Drosophila karyotypes of Debian's Circos package make documents of their chromosomes,
// without the mitochondrion, and without a word on standard error.
TEST(CliFichiersDeBandes, LesCaryotypesCircosDeDebianSOuvrent)
{
    struct Cas
    {
        const char *fichier;
        std::vector<std::string> chromosomes;
    };
    for (const Cas &c : {Cas{"bands/circos-karyotype-chimp-pt4.txt",
                             {"X",  "Y",  "1",  "2a", "2b", "3",  "4",  "5",  "6",  "7",  "8",  "9", "10",
                              "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22"}},
                         Cas{"bands/circos-karyotype-drosophila-dm6-extrait.txt",
                             {"X", "Y", "2L", "2R", "3L", "3R", "4"}}}) {
        const std::string document = Temporaire("circos.XKyx");
        const Execution e = Execute({"import-bands", Donnee(c.fichier), "-o", document});
        EXPECT_EQ(e.Statut, 0) << c.fichier;
        EXPECT_EQ(e.Erreurs, "") << c.fichier;
        DonneesKyx donnees;
        const DocumentKyxLu lu = OuvreFichierKyx(document, donnees, nullptr);
        ASSERT_EQ(lu.CaryotypesPrincipaux.size(), 1u) << c.fichier;
        std::vector<std::string> noms;
        for (const TChromosome *chromosome : lu.CaryotypesPrincipaux[0]->ListeChromosomes) {
            noms.push_back(chromosome->Nom);
            EXPECT_FALSE(chromosome->ListeStructures.at(0)->ListeBandes[bcLong].empty()) << chromosome->Nom;
        }
        EXPECT_EQ(noms, c.chromosomes) << c.fichier;
    }
}

// What a reading met without refusing the file is said on standard error: the lines left out of a Circos
// karyotype, a table read as Windows-1252.
TEST(CliFichiersDeBandes, LesLignesIgnoreesEtLeLatin1SontSignales)
{
    const std::string circos = Temporaire("abime-circos.txt"), geo = Temporaire("quercus-latin1.csv");
    std::ofstream(circos) << "chr - a 1 0 100 red\nband a q1 q1 0 x gneg\nband a q1 q1 0 100 gneg\n"
                             "band b q1 q1 0 100 gneg\n";
    std::ofstream(geo, std::ios::binary) << "species,latitude,longitude,locality\n"
                                            "Quercus rugosa,19.5,-99.2,Cerro del Aj\xFA"
                                            "sco\n";
    const Execution bandes = Execute({"import-bands", circos, "-o", Temporaire("abime.XKyx")});
    EXPECT_EQ(bandes.Statut, 0);
    EXPECT_EQ(bandes.Erreurs,
              "caryo-cli: « " + circos +
                  " » : 2 lignes ignorées (première : ligne 2 : « x » n'est pas une position en "
                  "paires de bases)\n");
    const std::string document = Temporaire("latin1.XKyx");
    const Execution occurrences = Execute({"import-geo", geo, "-o", document});
    EXPECT_EQ(occurrences.Statut, 0);
    EXPECT_EQ(occurrences.Erreurs,
              "caryo-cli: « " + geo + " » : fichier lu en Windows-1252 (Latin-1) : il n'est pas en UTF-8\n");
    DonneesKyx donnees;
    OuvreFichierKyx(document, donnees, nullptr);
    ASSERT_EQ(donnees.LesIndividus.size(), 1u);
    EXPECT_EQ(donnees.LesIndividus[0]->Description, "Cerro del Ajúsco");
}

// A file given as a shell's <(...) is a pipe, read once: it makes the document its file makes.
TEST(CliFichiersDeBandes, UnTubeDonneLeMemeDocument)
{
    const std::string fichier = Temporaire("chimp.XKyx"), tube = Temporaire("chimp-tube.XKyx");
    // A file that says no species by its name or its first lines (a pipe's lines are read once).
    const std::string table = Temporaire("caryotype.txt");
    fs::copy_file(Donnee("bands/circos-karyotype-chimp-pt4.txt"), table);
    ASSERT_EQ(Execute({"import-bands", table, "-o", fichier}).Statut, 0);
    // Bounded in time: a reading that opened the pipe twice would wait for ever.
    const std::string ligne = "timeout 60 bash -c \"LC_ALL=C '" CARYO_CLI "' import-bands <(cat '" + table +
                              "') -o '" + tube + "'\"";
    const int statut = std::system(ligne.c_str());
    ASSERT_TRUE(WIFEXITED(statut));
    EXPECT_EQ(WEXITSTATUS(statut), 0);
    EXPECT_EQ(Lis(tube), Lis(fichier));
}

// render reads what a table holds before drawing it: from a pipe, plain or gzip, bands or maps, it draws what
// the same table gives from a file.
TEST(CliFichiersDeBandes, RenderLitUnTube)
{
    // Bands classified, for a picture that is the same at each drawing; maps drawn as they come.
    for (const auto &[donnee, option] :
         {std::pair<const char *, std::string>{"bands/circos-karyotype-chimp-pt4.txt", "--classify"},
          std::pair<const char *, std::string>{"maps/qtl2-hyper-gmap.csv", "--bw"}}) {
        SCOPED_TRACE(donnee);
        const std::string table = Temporaire("table.txt"), image = Temporaire("depuis-fichier.png");
        fs::remove(table);
        fs::copy_file(Donnee(donnee), table);
        const Execution e = Execute({"render", table, option, "-o", image});
        ASSERT_EQ(e.Statut, 0) << e.Erreurs;
        for (const char *commande : {"cat", "gzip -c"}) {
            SCOPED_TRACE(commande);
            const std::string tube = Temporaire("depuis-tube.png");
            fs::remove(tube);
            const std::string ligne = "timeout 60 bash -c \"LC_ALL=C '" CARYO_CLI "' render <(" +
                                      std::string(commande) + " '" + table + "') " + option + " -o '" + tube +
                                      "'\"";
            const int statut = std::system(ligne.c_str());
            ASSERT_TRUE(WIFEXITED(statut));
            EXPECT_EQ(WEXITSTATUS(statut), 0);
            EXPECT_EQ(Lis(tube), Lis(image));
        }
    }
}

// The species a file names is the document's when the options name none; options naming one win.
TEST(CliFichiersDeBandes, LEspeceQueLeFichierNommeEstCelleDuDocument)
{
    struct Cas
    {
        const char *fichier, *genre, *espece, *nomCommun;
    };
    for (const Cas &c : {Cas{"bands/ncbi-ideogram-human-400-GRCh38.tsv", "Homo", "sapiens", "homme"},
                         Cas{"bands/ucsc-cytoband-human-hg38.txt", "Homo", "sapiens", "homme"},
                         Cas{"bands/circos-karyotype-rat-rn4.txt", "Rattus", "norvegicus", "rat"},
                         Cas{"bands/ncbi-ideogram-mouse-GRCm39.tsv", "Mus", "musculus", "souris"}}) {
        const std::string document = Temporaire("espece.XKyx");
        const Execution e = Execute({"import-bands", Donnee(c.fichier), "-o", document});
        ASSERT_EQ(e.Statut, 0) << e.Erreurs;
        DonneesKyx donnees;
        const DocumentKyxLu lu = OuvreFichierKyx(document, donnees, nullptr);
        ASSERT_EQ(lu.CaryotypesPrincipaux.size(), 1u) << c.fichier;
        const TCaryotype &k = *lu.CaryotypesPrincipaux[0];
        EXPECT_EQ(k.Espece.Genre, c.genre) << c.fichier;
        EXPECT_EQ(k.Espece.Espece, c.espece) << c.fichier;
        EXPECT_EQ(k.Espece.NomCommun, c.nomCommun) << c.fichier;
        ASSERT_FALSE(k.ListeChromosomes.empty());
        EXPECT_EQ(k.ListeChromosomes.front()->Espece.Genre, c.genre) << c.fichier;
    }
    const std::string document = Temporaire("espece-donnee.XKyx");
    ASSERT_EQ(Execute({"import-bands", Donnee("bands/ucsc-cytoband-human-hg38.txt"), "-o", document,
                       "--genus", "Pan", "--species", "troglodytes"})
                  .Statut,
              0);
    DonneesKyx donnees;
    const DocumentKyxLu lu = OuvreFichierKyx(document, donnees, nullptr);
    ASSERT_EQ(lu.CaryotypesPrincipaux.size(), 1u);
    EXPECT_EQ(NomEspece(lu.CaryotypesPrincipaux[0]->Espece), "Pan troglodytes");
    EXPECT_EQ(lu.CaryotypesPrincipaux[0]->Espece.NomCommun, ""); // nothing of the species the file names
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
