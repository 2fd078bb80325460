/*
 * Checks the reading of chromosome maps into lists of markers. Some tests read sample files by
 * path and let the reader recognise the layout; others pass a short text and a fixed layout to
 * Lit. Marqueurs turns what was read into plain values, so that two results can be compared whole,
 * order included. On a bad line Caryo's own table returns what it had read together with the
 * error, while the other layouts tested throw.
 */
#include "biology/numbers.h"
#include "files/document/document_error.h"
#include "files/tables/fields.h"
#include "files/tables/map_files.h"
#include "table_test_support.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace caryo;
using namespace caryo::test;
using D = DispositionTable;

namespace {

// The name carte.csv given to the source comes back in the error messages, which the tests compare
// word for word.
CartesLues Lit(std::string_view Texte, DispositionTable Disposition)
{
    const auto source = SourceLignes::DepuisOctets(Texte, "carte.csv");
    return LitCartes(*source, Disposition);
}

struct Marqueur
{
    std::string chromosome, nom;
    Real position;
    bool operator==(const Marqueur &) const = default;
};

std::ostream &operator<<(std::ostream &o, const Marqueur &m)
{
    return o << m.chromosome << "/" << m.nom << "@" << m.position;
}

// The positions as numbers, to the precision the files write them with.
std::vector<Marqueur> Marqueurs(const CartesLues &Lues)
{
    std::vector<Marqueur> m;
    // Scaling by a million and rounding leaves six decimals, so that exact equality can be used:
    // 1.23456789 becomes 1234567.89, then 1234568, then 1.234568.
    for (const MarqueurLu &l : Lues.Marqueurs)
        m.push_back({l.Chromosome, l.Nom, std::round(StrToReel(l.Position) * 1e6) / 1e6});
    return m;
}

std::vector<std::string> Champs(const std::string &Ligne, char Separateur)
{
    std::vector<std::string> champs;
    std::istringstream s(Ligne);
    for (std::string c; std::getline(s, c, Separateur);)
        champs.push_back(c);
    // getline yields nothing after a final separator, so the empty last field is added here:
    // "a,b," gives three fields, not two. An empty line gives none.
    if (!Ligne.empty() && Ligne.back() == Separateur)
        champs.emplace_back();
    return champs;
}

} // namespace

// The R/qtl "hyper" map in its three layouts and as Caryo's own table: the same markers, on the same
// chromosomes, at the same positions, in the same order; as many as the files hold.
TEST(FichiersDeCartes, LaCarteHyperDansSesQuatreDispositions)
{
    const CartesLues csv = LitFichierCartes(Donnee("maps/rqtl-hyper.csv"));
    const CartesLues csvr = LitFichierCartes(Donnee("maps/rqtl-hyper-rotated.csv"));
    const CartesLues qtl2 = LitFichierCartes(Donnee("maps/qtl2-hyper-gmap.csv"));
    const CartesLues table = LitFichierCartes(Donnee("maps/gmap-mouse-rqtlhyper.tsv"));
    EXPECT_EQ(csv.Disposition, D::RqtlCsv);
    EXPECT_EQ(csvr.Disposition, D::RqtlCsvr);
    EXPECT_EQ(qtl2.Disposition, D::Qtl2);
    EXPECT_EQ(table.Disposition, D::TableCartes);

    // csv: one marker per non-empty cell of the second row (the phenotypes have none).
    std::size_t attenduCsv = 0;
    for (const std::string &c : Champs(LignesDuFichier(Donnee("maps/rqtl-hyper.csv")).at(1), ','))
        attenduCsv += !c.empty();
    // csvr: one marker per row with a chromosome in its second field.
    std::size_t attenduCsvr = 0;
    for (const std::string &l : LignesDuFichier(Donnee("maps/rqtl-hyper-rotated.csv")))
        attenduCsvr += Champs(l, ',').at(1) != "";
    // qtl2: one marker per line after the header.
    const std::size_t attenduQtl2 = LignesDuFichier(Donnee("maps/qtl2-hyper-gmap.csv")).size() - 1;
    EXPECT_EQ(csv.Marqueurs.size(), attenduCsv);
    EXPECT_EQ(csvr.Marqueurs.size(), attenduCsvr);
    EXPECT_EQ(qtl2.Marqueurs.size(), attenduQtl2);
    // A fixed count, since the counts above come from the files themselves and would still agree
    // if a file were cut short.
    EXPECT_EQ(attenduCsv, 174u);

    EXPECT_EQ(Marqueurs(csvr), Marqueurs(csv));
    EXPECT_EQ(Marqueurs(qtl2), Marqueurs(csv));
    EXPECT_EQ(Marqueurs(table), Marqueurs(csv));
}

// R/qtl also writes ";" between fields and "," as the decimal mark.
TEST(FichiersDeCartes, PointVirguleEtVirguleDecimale)
{
    const std::string texte = Contenu(Donnee("maps/rqtl-hyper.csv"));
    std::string europeen = texte;
    // Both marks change in one pass over the original characters: "1,3.3" becomes "1;3,3". Turning
    // points into commas first and commas into semicolons next would give "1;3;3".
    for (char &c : europeen)
        c = c == ',' ? ';' : c == '.' ? ',' : c;
    const CartesLues a = Lit(texte, D::RqtlCsv);
    const CartesLues b = LitCartes(*SourceLignes::DepuisOctets(europeen, "e.csv"), D::RqtlCsv);
    // Two empty lists would also compare equal.
    ASSERT_FALSE(a.Marqueurs.empty());
    EXPECT_EQ(Marqueurs(b), Marqueurs(a));
    // Recognised from three lines: bp and sex are phenotypes, blank in the rows of chromosomes and
    // positions.
    EXPECT_EQ(ReconnaitDisposition({"bp;sex;D1Mit296", ";;1", ";;3,3"}), D::RqtlCsv);
}

TEST(FichiersDeCartes, ColonnesSepareesParDesBlancs)
{
    const CartesLues lues =
        Lit("# carte\nchromosome marqueur position\n1 m1 0\n1\tm2   12,5\n\nX m3 3.25\n", D::CarteColonnes);
    EXPECT_EQ(Marqueurs(lues), (std::vector<Marqueur>{{"1", "m1", 0}, {"1", "m2", 12.5}, {"X", "m3", 3.25}}));
}

TEST(FichiersDeCartes, LesLignesQuiNeConviennentPasSontSignalees)
{
    struct Cas
    {
        DispositionTable disposition;
        std::string texte;
        std::string message;
    };
    const std::vector<Cas> cas{
        {D::RqtlCsv, "id,m1\n,1\n5,A\n",
         "« carte.csv », ligne 3 : la troisième ligne doit donner les positions des marqueurs (en cM), vide "
         "sous "
         "les phénotypes"},
        {D::RqtlCsv, "id,m1,m2\n,1,1\n,0,\n",
         "« carte.csv », ligne 3 : position du marqueur « m2 » : un nombre est attendu, la case est vide"},
        {D::RqtlCsvr, "m1,1,abc,A\n",
         "« carte.csv », ligne 1 : position du marqueur « m1 » : un nombre est attendu, « abc » trouvé"},
        {D::Qtl2, "marker,chromosome,pos\nm1,1,0\n",
         "« carte.csv », ligne 1 : l'en-tête doit nommer les colonnes marker, chr et pos"},
        {D::Qtl2, "marker,chr,pos\nm1,1\n",
         "« carte.csv », ligne 2 : il manque des champs : marqueur, chromosome et position sont attendus"},
        {D::CarteColonnes, "1 m1 0\n1 m2 3 x\n",
         "« carte.csv », ligne 2 : il faut trois colonnes : chromosome, marqueur, position ; la ligne en a "
         "4"},
    };
    for (const Cas &c : cas) {
        try {
            Lit(c.texte, c.disposition);
            ADD_FAILURE() << "no error: " << c.texte;
        } catch (const ErreurDocumentKyx &e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// Caryo's own table keeps the markers read before a line lacking a field, and the error.
TEST(FichiersDeCartes, LaTableDeCartesGardeCeQuiPrecedeUneLigneFautive)
{
    const CartesLues lues =
        Lit(";>/ColNomChrom/1/ColNomMarqueur/2/ColPos/3/ColSynonymes/4\n1\tm1\t0\t\n1\tm2\n1\tm3\t4\t\n",
            D::TableCartes);
    EXPECT_EQ(Marqueurs(lues), (std::vector<Marqueur>{{"1", "m1", 0}}));
    // Rethrowing a null exception_ptr is undefined, so the test must stop here if no error was
    // stored.
    ASSERT_TRUE(lues.Erreur);
    try {
        std::rethrow_exception(lues.Erreur);
    } catch (const ErreurDocumentKyx &e) {
        EXPECT_EQ(e.Ligne(), 3u);
    }
    EXPECT_TRUE(Lit("", D::TableCartes).AucuneLigne);
}

TEST(DecoupeCsv, GuillemetsEtBlancs)
{
    std::vector<std::string> champs;
    // Blanks around a field go, a quoted comma stays, a doubled quote gives one, and two commas in
    // a row give an empty field.
    DecoupeCsv(R"( a ,"b, c", "d ""e""" ,,f)", ',', champs);
    EXPECT_EQ(champs, (std::vector<std::string>{"a", "b, c", "d \"e\"", "", "f"}));
    // The vector still holds five fields here, so this also checks that a call replaces the old
    // content.
    DecoupeCsv("", ',', champs);
    EXPECT_TRUE(champs.empty());
}
