/*
 * Feeds small tab-separated tables, plus human and mouse ones on disk, to ChargeTexteCaryotype2
 * and ChargeFichierCaryotype2, then inspects what they build. The checks walk from the ideogram to
 * its karyotype, its chromosomes, their first structure and its bands. Many expectations rest on
 * one rule: the first row that names a chromosome merely opens it and its values are dropped, so a
 * table repeats that row when its sizes must count. Some tests carry the result further, into
 * polygons or a saved document, and others compare error texts word for word.
 */
#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/naming.h"
#include "biology/numbers.h"
#include "biology/store.h"
#include "drawing/band_legend.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/karyotype_ideogram.h"
#include "files/document/document_reader.h"
#include "files/document/document_writer.h"
#include "files/imports/band_table.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace caryo;

namespace {

// Ten columns, header line included in the line numbers that errors report. Its wording is not
// checked by the import: a table that starts with the single word "header" loads as well.
const std::string Entete =
    "chromosome\tarm\tband\tiscn_start\tiscn_end\tbp_start\tbp_end\tstain\tdensity\tarm_length_bp\n";

// Runs one import from text and keeps its outputs alive for the checks. Members are destroyed in
// reverse order, so the ideogram goes before the store that was passed to the import with it.
struct Import
{
    DonneesKyx donnees;
    std::unique_ptr<TSchCaryotype> schema;
    bool resultat = false;

    // An exception from the import leaves this constructor and the object never exists, so tests
    // that expect a throw and then look at the partial result declare the store and the ideogram
    // themselves.
    explicit Import(const std::string &texte) { resultat = ChargeTexteCaryotype2(texte, schema, donnees); }
    // Gives the first structure of the chromosome at index i, in table order. Using at() turns a
    // missing chromosome or structure into an exception instead of undefined behaviour. The
    // ideogram must not be null.
    TStructureChromosome &Structure(std::size_t i) const
    {
        return *schema->Caryotype->ListeChromosomes.at(i)->ListeStructures.at(0);
    }
};

} // namespace

TEST(BandTableImport, HeaderOnlyGivesAnEmptySpeciesKaryotype)
{
    Import i(Entete);
    EXPECT_TRUE(i.resultat);
    ASSERT_TRUE(i.schema);
    TCaryotype *k = i.schema->Caryotype;
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->CaryoEspece);
    EXPECT_TRUE(k->Nom.empty());
    EXPECT_EQ(k->TypeDetSexe, tsXY);
    EXPECT_EQ(k->ChromSexDet, '\0');
    EXPECT_FALSE(k->EspeceDiploide);
    EXPECT_TRUE(k->ListeChromosomes.empty());
    EXPECT_EQ(k->ListeSchemas, (ListeDessins{i.schema.get()}));
    EXPECT_EQ(i.schema->NombreChromosomes(), 0);

    // An empty text is also a success, but leaves the pointer null, while a header alone builds an
    // empty karyotype. A true result therefore does not prove that there is an ideogram to use.
    Import vide("");
    EXPECT_TRUE(vide.resultat);
    EXPECT_FALSE(vide.schema); // nothing built
}

TEST(BandTableImport, ChromosomesStructuresAndIdeograms)
{
    // Chromosome 1 is opened by the row ending at 100, whose size is dropped; the next row gives
    // the short arm 40 - 0 = 40 and the q row gives 100 - 40 = 60. The name chrX differs from X,
    // so it opens a third chromosome instead of adding to the second.
    Import i(Entete + "1\tp\t\t0\t100\t1\t1000\t\t\t1000\n"
                      "1\tp\t\t0\t40\t1\t400\t\t\t400\n"
                      "1\tp\t36.3\t0\t20\t1\t200\tgneg\t\t\n"
                      "1\tp\t36.2\t20\t40\t201\t400\tgpos\t50\t\n"
                      "1\tq\t\t40\t100\t401\t1000\t\t\t600\n"
                      "1\tq\t11\t40\t100\t401\t1000\tacen\t\t\n"
                      "X\tq\t\t0\t10\t1\t10\t\t\t10\n" // opens X: not read
                      "X\tQ\t\t0\t10\t1\t10\t\t\t10\n"
                      "chrX\tq\t\t0\t10\t1\t10\t\t\t10\n");
    TCaryotype &k = *i.schema->Caryotype;
    ASSERT_EQ(k.ListeChromosomes.size(), 3u);
    const TChromosome &c1 = *k.ListeChromosomes[0];
    EXPECT_EQ(c1.Nom, "1");
    EXPECT_EQ(c1.Numero, 1);
    EXPECT_FALSE(c1.Sexuel);
    EXPECT_EQ(k.ListeChromosomes[2]->Numero, 3);
    EXPECT_TRUE(k.ListeChromosomes[1]->Sexuel);
    EXPECT_TRUE(EstChromosomeSexuel(k.ListeChromosomes[1]->Nom));
    // The sex test works on the exact name: chrX is not taken for X, even though both come from
    // the same table.
    EXPECT_FALSE(k.ListeChromosomes[2]->Sexuel);
    EXPECT_FALSE(EstChromosomeSexuel(k.ListeChromosomes[2]->Nom));

    TStructureChromosome &s = i.Structure(0);
    EXPECT_EQ(s.Nom, "1");
    EXPECT_EQ(s.Chromosome, &c1);
    EXPECT_EQ(s.TypeMesure, ucCM0);
    // The four values are in the order satellite, stalk, short arm, long arm. Without a stalk row
    // the first two stay at 0.
    EXPECT_EQ(s.TaillesBras, (ParBras<Real>{0, 0, 40, 60}));
    EXPECT_EQ(s.TaillesBrasPB, (ParBras<std::uint32_t>{0, 0, 400, 600}));
    EXPECT_EQ(s.Taille, 100);
    ASSERT_EQ(s.ListeBandes[bcCourt].size(), 2u);
    const TBandeChrom &b = s.ListeBandes[bcCourt][1];
    EXPECT_EQ(b.NomChrom, "1");
    EXPECT_EQ(b.Bras, bcCourt);
    // The code 36.2 is split digit by digit into region 3, band 6 and sub-band 2; the missing
    // second sub-band digit becomes 0.
    EXPECT_EQ((std::vector<int>{b.Numero1, b.Numero2, b.SousBande1, b.SousBande2}),
              (std::vector<int>{3, 6, 2, 0}));
    EXPECT_EQ(b.Debut, 20);
    EXPECT_EQ(b.Fin, 40);
    EXPECT_EQ(b.DebutPB, 201u);
    EXPECT_EQ(b.FinPB, 400u);
    EXPECT_EQ(b.Couleur, 0xFF808080u);
    EXPECT_EQ(s.ListeBandes[bcLong][0].Couleur, 0xFF00FF00u);
    EXPECT_EQ(i.Structure(1).TaillesBras[bcLong], 10); // the second Q row, upper case
    EXPECT_EQ(i.Structure(1).Taille, 10);

    // one ideogram per chromosome, in order, each its structure's only drawing
    ASSERT_EQ(i.schema->NombreChromosomes(), 3);
    const TSchChromosome &sch = *i.schema->ListeSchemasChromosomes()[0];
    EXPECT_EQ(sch.Nom, "1");
    EXPECT_EQ(sch.Chromosome, &c1);
    EXPECT_EQ(sch.Structure, &s);
    EXPECT_EQ(s.ListeSchemas, (ListeDessins{i.schema->ListeSchemasChromosomes()[0].get()}));
}

// Calls the colour rule directly, without a table. For gpos the grey level is 255 less the
// density's share of 255: 25 gives 191 (BF), 75 gives 64 (40). Nothing clamps the density: 300
// gives 255 - 765 = -510, whose low byte is 02. An empty density counts as 50. Stain names are
// case-sensitive, so GPOS falls back to white.
TEST(BandTableImport, StainsAndDensitiesGiveTheColours)
{
    struct Cas
    {
        const char *coloration, *densite;
        TColor32 couleur;
    };
    const std::vector<Cas> cas{
        {"gpos", "25", 0xFFBFBFBF},  {"gpos", "50", 0xFF808080}, {"gpos", "75", 0xFF404040},
        {"gpos", "100", 0xFF000000}, {"gpos", "0", 0xFFFFFFFF},  {"gpos", "", 0xFF808080},
        {"gpos", "300", 0xFF020202}, {"GPOS", "50", 0xFFFFFFFF}, {"gvar", "", 0xFF00FFFF},
        {"acen", "", 0xFF00FF00},    {"stalk", "", 0xFFFFFFFF},  {"gneg", "", 0xFFFFFFFF},
        {"gneg", "x", 0xFFFFFFFF},
    };
    for (const Cas &c : cas) {
        // Starts at the opposite of the expected value, so the check passes only if the call
        // really writes it. The last case below does the same the other way round.
        bool valide = false;
        EXPECT_EQ(CouleurColoration(c.coloration, c.densite, valide), c.couleur)
            << c.coloration << " " << c.densite;
        EXPECT_TRUE(valide);
    }
    bool valide = true;
    // The second character is the letter O, not a zero. The same kind of bad density is accepted
    // for gneg above, because the density counts for gpos alone.
    CouleurColoration("gpos", "5O", valide);
    EXPECT_FALSE(valide);
}

// The key of the band colours shows each stain in the colour its bands take.
TEST(BandTableImport, TheKeyOfTheBandsShowsTheColoursOfTheStains)
{
    // The list must follow the order of the legend's entries, since the loop pairs them by index.
    // A new entry in the legend needs its stain at the same place here.
    const std::vector<std::pair<const char *, const char *>> colorations{
        {"gneg", ""},    {"gpos", "25"}, {"gpos", "50"}, {"gpos", "75"},
        {"gpos", "100"}, {"acen", ""},   {"gvar", ""},   {"stalk", ""}};
    const std::vector<TLegendeBandes::Entree> &entrees = TLegendeBandes::Entrees();
    ASSERT_EQ(entrees.size(), colorations.size());
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        bool valide = false;
        EXPECT_EQ(entrees[i].Couleur, CouleurColoration(colorations[i].first, colorations[i].second, valide))
            << entrees[i].Texte;
    }
    // A stalk has the same white as gneg, so its shape is what tells the two entries apart in the
    // key.
    EXPECT_EQ(entrees.back().Sorte, TLegendeBandes::Forme::Stalk);
}

TEST(BandTableImport, SatelliteAndStalkOfAnAcrocentric)
{
    // The stalk row splits the short arm. The band read before it moves to the satellite, the
    // stalk row becomes the stalk, and the bands after it stay on the short arm.
    Import i(Entete + "13\tp\t\t0\t100\t1\t1000\t\t\t1000\n"
                      "13\tp\t\t0\t40\t1\t400\t\t\t400\n"
                      "13\tp\t13\t0\t10\t1\t100\tgvar\t\t\n"
                      "13\tp\t12\t10\t20\t101\t200\tstalk\t\t\n"
                      "13\tp\t11.2\t20\t30\t201\t300\tgvar\t\t\n"
                      "13\tp\t11.1\t30\t40\t301\t400\tacen\t\t\n"
                      "13\tq\t\t40\t100\t401\t1000\t\t\t600\n");
    const TStructureChromosome &s = i.Structure(0);
    // The stalk spans 10 to 20, so the satellite is 10, the stalk 20 - 10 = 10, and the short arm
    // keeps what is left of its row, 40 - 20 = 20.
    EXPECT_EQ(s.TaillesBras, (ParBras<Real>{10, 10, 20, 60}));
    // In base pairs the stalk starts at 101 and ends at 200: the satellite takes 101, the stalk
    // 200 - 101 = 99 and the short arm 400 - 200 = 200.
    EXPECT_EQ(s.TaillesBrasPB, (ParBras<std::uint32_t>{101, 99, 200, 600}));
    // The total counts the two arms, 20 + 60, and leaves out the satellite and the stalk.
    EXPECT_EQ(s.Taille, 80);
    ASSERT_EQ(s.ListeBandes[bcSat].size(), 1u);
    EXPECT_EQ(s.ListeBandes[bcSat][0].Couleur, 0xFF00FFFFu);
    EXPECT_EQ(s.ListeBandes[bcSat][0].Bras, bcSat);
    ASSERT_EQ(s.ListeBandes[bcStalk].size(), 1u);
    EXPECT_EQ(s.ListeBandes[bcStalk][0].Bras, bcStalk);
    EXPECT_EQ(s.ListeBandes[bcStalk][0].Couleur, 0xFFFFFFFFu);
    ASSERT_EQ(s.ListeBandes[bcCourt].size(), 2u); // a gvar band after the stalk stays on the short arm
    EXPECT_EQ(s.ListeBandes[bcCourt][0].Couleur, 0xFF00FFFFu);
}

// A faulty row is dropped on its own and reading goes on with the next one. A stalk row is the
// exception: it stops the import, as a later test shows.
TEST(BandTableImport, SkippedRows)
{
    Import i(Entete + "1\tp\t36.3\t0\t10\t1\t100\tgpos\t50\t\n" // the opening row: never a band
                      "1\tp\t\t0\t50\t1\t500\t\t\t500\n"
                      "1\tp\t11a\t0\t10\t1\t100\tgneg\t\t\n"     // code ending with a letter
                      "1\tp\t12\t0\t10\t1\t100\t\t\t\n"          // no stain
                      "1\tp\t13\t0\tten\t1\t100\tgneg\t\t\n"     // start or end not an integer
                      "1\tp\t14\t0\t10\t1\t100\tgpos\tdense\t\n" // density not an integer
                      "1\tz\t15\t0\t10\t1\t100\tgneg\t\t\n"      // neither p nor q
                      "1\tq\t\tzero\t10\t1\t100\t\t\t\n"         // an arm row that does not convert
                      "1\tp\t21\t10\t20\t101\t200\tgneg\n"       // short row, completed
                      "1\tp\t22\t20\t30\t201\t300\tgneg\t\t\textra\tcolumns\n");
    const TStructureChromosome &s = i.Structure(0);
    // The arm row wins over the bands: they reach 30 at most, yet the arm keeps its 50.
    EXPECT_EQ(s.TaillesBras[bcCourt], 50);
    EXPECT_EQ(s.TaillesBras[bcLong], 0);
    // The total stays 0 although the short arm is known, because the q row that would have
    // completed it failed to convert.
    EXPECT_EQ(s.Taille, 0);
    ASSERT_EQ(s.ListeBandes[bcCourt].size(), 2u);
    // The two surviving bands are 21 and 22: a row with too few columns is completed with empty
    // ones, and extra columns are ignored.
    EXPECT_EQ(s.ListeBandes[bcCourt][0].Numero1, 2);
    EXPECT_EQ(s.ListeBandes[bcCourt][1].Numero2, 2);
    EXPECT_TRUE(s.ListeBandes[bcSat].empty());
}

// Rows without a name open nothing as long as no chromosome has been opened. The first row named 1
// therefore still plays the opening part, and the second gives the long arm its 10.
TEST(BandTableImport, RowsWithAnEmptyNameBeforeAnyChromosomeAreSkipped)
{
    Import i(Entete + "\tp\t\t0\t10\t1\t10\t\t\t10\n"
                      "\tq\t11\t0\t10\t1\t10\tgneg\t\t\n"
                      "1\tq\t\t0\t10\t1\t10\t\t\t10\n"
                      "1\tq\t\t0\t10\t1\t10\t\t\t10\n");
    ASSERT_EQ(i.schema->Caryotype->ListeChromosomes.size(), 1u);
    EXPECT_EQ(i.Structure(0).TaillesBras[bcLong], 10);
}

// An arm row is stored step by step: first the arm size, then the length in base pairs, then the
// total. A failure keeps the steps already done, so the q row leaves its 100 - 30 = 70 but no
// total.
TEST(BandTableImport, ArmSizeKeptWhenTheLengthInBasePairsIsMissing)
{
    Import i(Entete + "1\tp\t\t0\t100\t1\t1000\t\t\t1000\n"
                      "1\tp\t\t0\t30\t1\t300\t\t\t\n"
                      "1\tq\t\t30\t100\t1\t300\t\t\tmany\n");
    const TStructureChromosome &s = i.Structure(0);
    EXPECT_EQ(s.TaillesBras[bcCourt], 30);
    EXPECT_EQ(s.TaillesBras[bcLong], 70);
    EXPECT_EQ(s.TaillesBrasPB[bcCourt], 0u);
    EXPECT_EQ(s.Taille, 0); // the rest of the q row was skipped
}

namespace {

// The bands of every structure of a karyotype, chromosome by chromosome.
std::vector<std::size_t> NombresDeBandes(const TCaryotype &k)
{
    std::vector<std::size_t> nombres;
    for (const TChromosome *c : k.ListeChromosomes) {
        // Adds up the satellite, stalk, short arm and long arm, so the count does not depend on
        // which of them a band was filed under.
        std::size_t n = 0;
        for (const auto &bandes : c->ListeStructures.at(0)->ListeBandes)
            n += bandes.size();
        nombres.push_back(n);
    }
    return nombres;
}

} // namespace

// When a chromosome has no usable row for an arm, its size is taken from the first start to the
// last end of its bands. An arm row that is present takes precedence for its own arm.
TEST(BandTableImport, WithoutArmRowsEachPartSpansItsBands)
{
    Import i(Entete + "1\tp\t\t0\t100\t1\t1000\t\t\t1000\n" // each first row only opens its chromosome
                      "1\tp\t36\t0\t20\t1\t200\tgneg\t\t\n"
                      "1\tp\t11\t20\t40\t201\t400\tgpos\t50\t\n"
                      "1\tq\t11\t40\t70\t401\t700\tacen\t\t\n"
                      "1\tq\t21\t70\t100\t701\t1000\tgpos\t\t\n"
                      "13\tp\t\t0\t100\t1\t1000\t\t\t1000\n"
                      "13\tp\t13\t0\t10\t1\t100\tgvar\t\t\n"
                      "13\tp\t12\t10\t20\t101\t200\tstalk\t\t\n"
                      "13\tp\t11.2\t20\t30\t201\t300\tgvar\t\t\n"
                      "13\tp\t11.1\t30\t40\t301\t400\tacen\t\t\n"
                      "13\tq\t11\t40\t100\t401\t1000\tgneg\t\t\n"
                      "2\tp\t\t0\t50\t1\t500\t\t\t500\n"
                      "2\tp\t11\t0\t10\t1\t100\tgneg\t\t\n"
                      "2\tq\t\t10\t50\t101\t500\t\t\t400\n" // the long arm's own row
                      "2\tq\t11\t10\t50\t101\t500\tgneg\t\t\n");
    // What one chromosome should give, in the order in which the table names them: 1, 13, then 2.
    struct Attendu
    {
        ParBras<Real> tailles;
        ParBras<std::uint32_t> taillesPB;
        Real taille;
    };
    // Base pairs are the last end less the first start, one below an arm row's own figure: 400 - 1
    // = 399 for the short arm of chromosome 1, where its row would say 400. Chromosome 2 mixes
    // both ways: 100 - 1 = 99 from the bands, 400 from the q row.
    const std::vector<Attendu> attendus{
        {{0, 0, 40, 60}, {0, 0, 399, 599}, 100},
        // the stalk row gives the satellite and the stalk, the bands after it the short arm
        {{10, 10, 20, 60}, {101, 99, 199, 599}, 80},
        {{0, 0, 10, 40}, {0, 0, 99, 400}, 50},
    };
    ASSERT_EQ(i.schema->Caryotype->ListeChromosomes.size(), attendus.size());
    for (std::size_t c = 0; c < attendus.size(); ++c) {
        const TStructureChromosome &s = i.Structure(c);
        EXPECT_EQ(s.TaillesBras, attendus[c].tailles) << s.Nom;
        EXPECT_EQ(s.TaillesBrasPB, attendus[c].taillesPB) << s.Nom;
        EXPECT_EQ(s.Taille, attendus[c].taille) << s.Nom;
    }

    // Every band is drawn: one contour per band at the karyotype's scale, as a sheet sizes it.
    i.schema->HauteurMaxChromatide = 400;
    // Shares out the height set just above and gives each drawing its scale, so it has to run
    // before the polygons are built.
    i.schema->RepartitDimensionsChromosomes();
    for (const auto &sch : i.schema->ListeSchemasChromosomes()) {
        EXPECT_GT(sch->Echelle, 0);
        sch->ConstruitPolygones();
        int contours = 0;
        // Polygons are grouped by colour, so two bands of the same stain are two contours of one
        // polygon. Counting polygons would come out short.
        for (const TPolygon32 &p : sch->Polygones())
            contours += p.NombreContours();
        std::size_t bandes = 0;
        for (const auto &l : sch->Structure->ListeBandes)
            bandes += l.size();
        EXPECT_EQ(static_cast<std::size_t>(contours), bandes) << sch->Nom;
    }

    // And saved: the document read back holds every band.
    DonneesKyx relu;
    const DocumentKyxLu lu =
        LitDocumentKyx(LignesKyx::DepuisListe(DocumentCaryotype(*i.schema->Caryotype)), relu, nullptr);
    ASSERT_EQ(lu.CaryotypesPrincipaux.size(), 1u);
    // Chromosome 1 has 4 bands, 13 has 5 with its satellite and stalk, and 2 has 2. The document
    // is read into a fresh store, so the counts come from the saved lines alone.
    EXPECT_EQ(NombresDeBandes(*lu.CaryotypesPrincipaux[0]), (std::vector<std::size_t>{4, 5, 2}));
}

// Imports the human table twice, whole and stripped of its arm rows, and expects the sizes worked
// out from the bands to equal those the rows give.
TEST(BandTableImport, Human850WithoutArmRowsGivesTheSameArms)
{
    std::ifstream fichier(CARYO_TEST_DATA "/bands/bands-human-850.tsv", std::ios::binary);
    std::string texte, sansBras, ligne, chromosome;
    while (std::getline(fichier, ligne)) {
        texte += ligne + "\n";
        // Arm rows have an empty band code; the first row of a chromosome only opens it and stays.
        const std::string nom = ligne.substr(0, ligne.find('\t'));
        // Finds the tab that ends the arm column and looks whether another follows at once. In "1,
        // tab, p, tab, tab, 0" it does, so the band code is empty; in "1, tab, p, tab, 36.3" it
        // does not. A line needs at least two tabs, or compare throws out_of_range.
        const bool ligneDeBras = ligne.compare(ligne.find('\t', nom.size() + 1), 2, "\t\t") == 0;
        if (!ligneDeBras || nom != chromosome)
            sansBras += ligne + "\n";
        // Updated for dropped rows too, and after the test, so that just the first row of a run of
        // equal names counts as the opening one. Without that row the first band would open the
        // chromosome and be lost.
        chromosome = nom;
    }
    Import avec(texte), sans(sansBras);
    // Proves that some arm rows were removed. It also stops the test when the file could not be
    // read: both texts would then be empty and the ideograms used below null.
    ASSERT_LT(sansBras.size(), texte.size());
    const TCaryotype &a = *avec.schema->Caryotype, &b = *sans.schema->Caryotype;
    ASSERT_EQ(b.ListeChromosomes.size(), a.ListeChromosomes.size());
    EXPECT_EQ(NombresDeBandes(b), NombresDeBandes(a));
    for (std::size_t c = 0; c < a.ListeChromosomes.size(); ++c) {
        // Lengths in base pairs are left out of the comparison, because those taken from bands are
        // one lower than those of the arm rows.
        EXPECT_EQ(sans.Structure(c).TaillesBras, avec.Structure(c).TaillesBras) << a.ListeChromosomes[c]->Nom;
        EXPECT_EQ(sans.Structure(c).Taille, avec.Structure(c).Taille) << a.ListeChromosomes[c]->Nom;
    }
}

TEST(BandTableImport, LowerCaseArmAndLineEnds)
{
    // Mixes CR LF with a lone CR, after the second p row. If the lone CR did not end a line, the q
    // row would be swallowed by the one before it and the long arm would have no size.
    Import i("header\r\n1\tp\t\t0\t10\t1\t10\t\t\t10\r\n1\tp\t\t0\t10\t1\t10\t\t\t10\r1\tq\t\t10\t30\t1\t10\t"
             "\t\t10\r\n");
    const TStructureChromosome &s = i.Structure(0);
    EXPECT_EQ(s.TaillesBras[bcCourt], 10);
    EXPECT_EQ(s.TaillesBras[bcLong], 20);
    EXPECT_EQ(s.Taille, 30);
}

// A stalk row decides how the short arm is divided, and its conversion error is thrown to the
// caller instead of being skipped. The ideogram is already in the caller's pointer by then, with
// chromosomes 1 and 2; the row of chromosome 3 is never reached.
TEST(BandTableImport, AStalkRowThatDoesNotConvertStopsTheImportKeepingWhatWasRead)
{
    DonneesKyx donnees;
    std::unique_ptr<TSchCaryotype> schema;
    const std::string texte = Entete + "1\tq\t\t0\t10\t1\t10\t\t\t10\n"
                                       "2\tp\t\t0\t10\t1\t10\t\t\t10\n"
                                       "2\tp\t12\t1\tx\t1\t10\tstalk\t\t\n"
                                       "3\tq\t\t0\t10\t1\t10\t\t\t10\n";
    EXPECT_THROW(ChargeTexteCaryotype2(texte, schema, donnees), ErreurConversion);
    ASSERT_TRUE(schema);
    EXPECT_EQ(schema->NombreChromosomes(), 2);
    EXPECT_EQ(schema->Caryotype->ListeChromosomes.size(), 2u);
}

TEST(BandTableImport, FillsTheGivenIdeogramAndReplacesItsKaryotype)
{
    DonneesKyx donnees;
    TCaryotype ancien;
    auto schema = std::make_unique<TSchCaryotype>();
    TSchCaryotype *avant = schema.get();
    schema->Caryotype = &ancien;
    // Enters the ideogram in the old karyotype's list of drawings. The import has to take it out
    // again, or that karyotype would go on listing a drawing that shows another one.
    schema->InscritDans(ancien.ListeSchemas);
    EXPECT_TRUE(ChargeTexteCaryotype2(Entete + "1\tq\t\t0\t10\t1\t10\t\t\t10\n", schema, donnees));
    // The same object is filled in place, so pointers to the ideogram held elsewhere stay valid.
    EXPECT_EQ(schema.get(), avant);
    EXPECT_NE(schema->Caryotype, &ancien);
    EXPECT_TRUE(ancien.ListeSchemas.empty());
    EXPECT_EQ(schema->NombreChromosomes(), 1);
}

TEST(BandTableImport, FileErrors)
{
    DonneesKyx donnees;
    std::unique_ptr<TSchCaryotype> schema;
    EXPECT_THROW(ChargeFichierCaryotype2(CARYO_TEST_DATA "/bands/none.tsv", schema, donnees),
                 ErreurFichierTable);
    // A folder exists, and on Linux opening it for reading can succeed, with the failure coming at
    // the first read. It must end in the same error as a missing file.
    EXPECT_THROW(ChargeFichierCaryotype2(CARYO_TEST_DATA "/bands", schema, donnees), ErreurFichierTable);
    EXPECT_FALSE(schema);
}

namespace {

// Writes a file in the test's temporary folder and gives its path.
std::string Fichier(const std::string &nom, const std::string &contenu)
{
    const std::string chemin = ::testing::TempDir() + nom;
    std::FILE *f = std::fopen(chemin.c_str(), "wb");
    // An EXPECT, because the fatal ASSERT macros return void and cannot be used in a function that
    // gives a value. The test below it keeps a null handle away from fwrite and fclose.
    EXPECT_NE(f, nullptr);
    if (f) {
        std::fwrite(contenu.data(), 1, contenu.size(), f);
        std::fclose(f);
    }
    return chemin;
}

} // namespace

// Reading a file is stricter than reading a text: a header alone or an empty content succeeds as
// text but is an error here. At least one band or one arm size must have been read.
TEST(BandTableImport, AFileWithoutAUsableRowIsRefused)
{
    struct Cas
    {
        const char *nom;
        std::string contenu;
    };
    // The length is given because the literal contains zero bytes; built from the bare pointer,
    // the string would end at the first of them.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89",
                          33);
    // Each line of a file of another kind opens a chromosome of its own, and nothing more.
    for (const Cas &c : {Cas{"image.png", png + "\n\x02\x7f\tIDAT\n\x01\x02\n"},
                         Cas{"hostname", "poste-12\n"}, Cas{"vide.tsv", ""}, Cas{"entete.tsv", Entete},
                         Cas{"premieres-lignes.tsv", Entete + "1\tp\t36.3\t0\t20\t1\t200\tgneg\t\t\n"
                                                              "2\tp\t36.3\t0\t20\t1\t200\tgneg\t\t\n"}}) {
        const std::string chemin = Fichier(c.nom, c.contenu);
        DonneesKyx donnees;
        std::unique_ptr<TSchCaryotype> schema;
        // Caught by hand, because EXPECT_THROW would not give access to the message. ADD_FAILURE
        // does not return, so the file is removed in either case.
        try {
            ChargeFichierCaryotype2(chemin, schema, donnees);
            ADD_FAILURE() << c.nom << " read as a band table";
        } catch (const ErreurFichierTable &e) {
            EXPECT_EQ(std::string(e.what()),
                      "« " + chemin + " » ne contient aucune ligne de table de bandes utilisable");
        }
        std::remove(chemin.c_str());
    }

    // One band, or one arm size, is enough.
    for (const std::string &ligne : {std::string("1\tp\t36.3\t0\t20\t1\t200\tgneg\t\t\n"),
                                     std::string("1\tq\t\t0\t60\t1\t600\t\t\t600\n")}) {
        // The added p row opens chromosome 1 and is dropped, which leaves the row under test as
        // the single usable one.
        const std::string chemin =
            Fichier("utilisable.tsv", Entete + "1\tp\t\t0\t40\t1\t400\t\t\t400\n" + ligne);
        DonneesKyx donnees;
        std::unique_ptr<TSchCaryotype> schema;
        EXPECT_TRUE(ChargeFichierCaryotype2(chemin, schema, donnees)) << ligne;
        std::remove(chemin.c_str());
    }
}

TEST(BandTableImport, AStalkRowThatDoesNotConvertNamesTheFileAndTheLine)
{
    const std::string texte = Entete + "2\tp\t\t0\t10\t1\t10\t\t\t10\n"
                                       "2\tp\t\t0\t10\t1\t10\t\t\t10\n"
                                       "2\tp\t12\t1\tx\t1\t10\tstalk\t\t\n";
    const std::string chemin = Fichier("tige.tsv", texte);
    DonneesKyx donnees;
    std::unique_ptr<TSchCaryotype> schema;
    try {
        ChargeFichierCaryotype2(chemin, schema, donnees);
        ADD_FAILURE() << "no error";
    } catch (const ErreurConversion &e) {
        EXPECT_EQ(std::string(e.what()),
                  "« " + chemin + " », ligne 4 : « x » n'est pas un nombre entier valide");
    }
    std::remove(chemin.c_str());
    // CR LF line ends count one line each.
    std::string crlf = texte;
    // Searches again from i + 2, past the two characters just written. From i + 1 it would find
    // the same line feed again and never finish.
    for (std::size_t i = crlf.find('\n'); i != std::string::npos; i = crlf.find('\n', i + 2))
        crlf.replace(i, 1, "\r\n");
    try {
        // The last argument is the name shown in the message, where the other function puts the
        // path of the file.
        ChargeTexteCaryotype2(crlf, schema, donnees, "tige.tsv");
        ADD_FAILURE() << "no error";
    } catch (const ErreurConversion &e) {
        EXPECT_EQ(std::string(e.what()), "« tige.tsv », ligne 4 : « x » n'est pas un nombre entier valide");
    }
}

TEST(BandTableImport, Human850Bands)
{
    DonneesKyx donnees;
    std::unique_ptr<TSchCaryotype> schema;
    ASSERT_TRUE(ChargeFichierCaryotype2(CARYO_TEST_DATA "/bands/bands-human-850.tsv", schema, donnees));
    const TCaryotype &k = *schema->Caryotype;
    ASSERT_EQ(k.ListeChromosomes.size(), 24u);
    EXPECT_EQ(k.ListeChromosomes[22]->Nom, "X");
    EXPECT_TRUE(k.ListeChromosomes[23]->Sexuel);
    const TStructureChromosome &c13 = *k.ListeChromosomes[12]->ListeStructures[0];
    // The stalk of chromosome 13 runs from 282 to 620, the short arm from there to 1198 and the
    // long arm to 6510. That gives 282, 338, 578 and 5312, and a total of 5890 for the two arms.
    EXPECT_EQ(c13.TaillesBras, (ParBras<Real>{282, 338, 1198 - 620, 6510 - 1198}));
    EXPECT_EQ(c13.Taille, 6510 - 620);
    EXPECT_EQ(c13.ListeBandes[bcSat].size(), 1u);
    EXPECT_EQ(c13.ListeBandes[bcStalk].size(), 1u);
    std::size_t bandes = 0;
    for (const TChromosome *c : k.ListeChromosomes)
        for (const auto &l : c->ListeStructures[0]->ListeBandes)
            bandes += l.size();
    EXPECT_EQ(bandes, 862u);
    EXPECT_EQ(schema->NombreChromosomes(), 24);
    // Neither the karyotype nor its chromosomes join the lists that documents fill.
    EXPECT_EQ(donnees.NombreCaryotypes(), 0);
    EXPECT_EQ(donnees.NombreChromosomes(), 0);
}

TEST(BandTableImport, Human850BandsMeetWithoutGapsAtEveryWidth)
{
    DonneesKyx donnees;
    std::unique_ptr<TSchCaryotype> schema;
    ASSERT_TRUE(ChargeFichierCaryotype2(CARYO_TEST_DATA "/bands/bands-human-850.tsv", schema, donnees));
    // The longest chromosome sets the common scale, so that it is drawn exactly longueurMax pixels
    // long and the others in proportion.
    Real plusLong = 0;
    for (const TChromosome *c : schema->Caryotype->ListeChromosomes)
        plusLong = std::max(plusLong, c->ListeStructures[0]->Taille);
    constexpr double SurLaLimite = 35000.0 / 65536; // the half pixel counted as on a limit
    for (const int longueurMax : {400, 700})
        for (const int largeur : {15, 18, 30})
            for (const bool deux : {false, true})
                for (const TChromosome *c : schema->Caryotype->ListeChromosomes) {
                    // Each band in a colour of its own, so that each polygon is one band.
                    TStructureChromosome s = *c->ListeStructures[0];
                    // The marks go into a copy of the structure, so the imported one keeps its
                    // stains for the next round. Counting up from 1 under an opaque alpha gives no
                    // two bands the same colour.
                    TColor32 marque = 0xFF000001;
                    for (auto &bandes : s.ListeBandes)
                        for (TBandeChrom &b : bandes)
                            b.Couleur = marque++;
                    TSchChromosome sch;
                    sch.Structure = &s;
                    sch.Echelle = longueurMax / plusLong;
                    sch.SetLargeurChromatide(largeur);
                    sch.SetDeuxChromatides(deux);
                    // Comes after the scale, the width and the number of chromatids, which it
                    // uses. It also puts the bands of the structure in drawing order, which the
                    // loop below relies on.
                    sch.ConstruitPolygones();
                    for (const auto &bandes : s.ListeBandes) { // in drawing order once built
                        // Starts empty for each part, so bands are compared with their neighbours
                        // in the same part and never across two parts.
                        std::optional<TFloatRect> dessus;
                        for (const TBandeChrom &b : bandes) {
                            const auto i = std::find(sch.Couleurs().begin(), sch.Couleurs().end(), b.Couleur);
                            if (i == sch.Couleurs().end())
                                continue; // thinner than a pixel: lent to the next band
                            // Colours and polygons run in parallel, so the position of the colour
                            // is also that of the polygon.
                            const TFloatRect r = sch.Polygones()[i - sch.Couleurs().begin()].BoundingRect();
                            if (dessus) {
                                // The first check forbids a gap below the previous band; the
                                // second allows an overlap of at most 2 x 0.534, about 1.07
                                // pixels.
                                EXPECT_LE(r.Top, dessus->Bottom + 1e-4)
                                    << "chromosome " << c->Nom << " band " << NomBande(b) << ", W " << largeur
                                    << (deux ? ", two chromatids" : "") << ", scale " << sch.Echelle;
                                EXPECT_GE(r.Top, dessus->Bottom - 2 * SurLaLimite);
                            }
                            // Bands too thin to be drawn do not get here, so the next drawn band
                            // is compared with the last one drawn and must close the space between
                            // them.
                            dessus = r;
                        }
                    }
                }
}

// Mouse band codes contain letters, and a code that ends with one is skipped. The short arm has
// such a code alone, so it has a size but no band.
TEST(BandTableImport, MouseBandsWithLetterCodes)
{
    DonneesKyx donnees;
    std::unique_ptr<TSchCaryotype> schema;
    ASSERT_TRUE(ChargeFichierCaryotype2(CARYO_TEST_DATA "/bands/bands-mouse.tsv", schema, donnees));
    const TCaryotype &k = *schema->Caryotype;
    ASSERT_EQ(k.ListeChromosomes.size(), 21u);
    const TStructureChromosome &c1 = *k.ListeChromosomes[0]->ListeStructures[0];
    EXPECT_EQ(c1.TaillesBras[bcCourt], 1);
    EXPECT_TRUE(c1.ListeBandes[bcCourt].empty()); // "ter" ends with a letter
    EXPECT_FALSE(c1.ListeBandes[bcLong].empty());
}
