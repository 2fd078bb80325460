// The tolerant reader: element lines, defaults, skipped lines, sex-system inference, sheet titles, errors.
#include "biology/naming.h"
#include "biology/store.h"
#include "files/document/document_reader.h"
#include "locale_guard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace caryo {
namespace {

// One record per call the reader makes to open a sheet. The test for titles and sheets compares
// these records, in call order, with the karyotypes the reader returns.
struct FeuilleOuverte
{
    // Address of the karyotype the reader passed, not a copy, so it may be followed only while the
    // store that owns that karyotype is alive. The tests use it for identity, against the pointers
    // in CaryotypesPrincipaux.
    TCaryotype *caryotype;
    // Copied at the moment of the call. Comparing it with the title shows that the karyotype has
    // already been renamed when its sheet opens; reading the name afterwards through the pointer
    // could not prove that order.
    std::string nomAuMoment;
    SorteFeuilleKyx sorte;
    bool avecCartes;
    std::string titre;
};

// Stands in for the workspace behind the OuvreurFeuilles interface: it opens nothing and appends
// to a list, so a test can check which sheets were asked for, in what order and with what title.
// Passing nullptr instead of such an object makes the reader skip sheets and renaming.
class OuvreurEnregistreur : public OuvreurFeuilles
{
public:
    std::vector<FeuilleOuverte> feuilles;
    void OuvreSchemas(TCaryotype &k, bool avecCartes, const std::string &titre) override
    {
        feuilles.push_back({&k, k.Nom, SorteFeuilleKyx::Schemas, avecCartes, titre});
    }
    void OuvreCartes(TCaryotype &k, const std::string &titre) override
    {
        // OuvreCartes has no avecCartes parameter, so the record gets a fixed false. For a map
        // sheet the field carries no information; the sorte field tells the two kinds of call
        // apart.
        feuilles.push_back({&k, k.Nom, SorteFeuilleKyx::Cartes, false, titre});
    }
};

const std::string_view Decl = R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>)";

// A document from its lines between the root lines.
LignesKyx Document(std::initializer_list<std::string_view> corps)
{
    std::vector<std::string> l{std::string(Decl), "<XKyx>"};
    for (std::string_view c : corps)
        l.emplace_back(c);
    l.emplace_back("</XKyx>");
    return LignesKyx::DepuisListe(l);
}

TEST(LectureDocument, EmptyDocumentCreatesNothing)
{
    DonneesKyx d;
    OuvreurEnregistreur o;
    const DocumentKyxLu lu = LitDocumentKyx(Document({}), d, &o);
    EXPECT_EQ(d.NombreCaryotypes() + d.NombreChromosomes() + d.NombreIndividus(), 0);
    EXPECT_TRUE(lu.CaryotypesPrincipaux.empty());
    EXPECT_TRUE(o.feuilles.empty());
    LitDocumentKyx(LignesKyx{}, d, &o);             // no line at all
    LitDocumentKyx(LignesKyx{"<Caryo a >"}, d, &o); // line 1 is never read
    EXPECT_EQ(d.NombreCaryotypes(), 0);
}

TEST(LectureDocument, LowerCaseOpeningLineReadsLikeTheWritersOne)
{
    DonneesKyx d;
    // The same karyotype is written twice, first with its keywords and sex letter in lower case
    // and closed by an upper-case line, then in the usual case. The loop below applies the same
    // expectations to both, so any keyword compared by exact case would fail on the first. The
    // name and formula are in upper case in both.
    LitDocumentKyx(
        Document({"<caryo K\tF\tespece\tespecehaploide\txy\ty >", "<CH 1\t\t1 >", "</ch>", "</CARYO>",
                  "<Caryo K\tF\tEspece\tEspeceHaploide\tXY\tY >", "<Ch 1\t\t1 >", "</Ch>", "</Caryo>"}),
        d, nullptr);
    ASSERT_EQ(d.NombreCaryotypes(), 2);
    for (const auto &k : d.LesCaryotypes) {
        EXPECT_EQ(k->Nom, "K");
        EXPECT_EQ(k->FormuleChrom, "F");
        EXPECT_TRUE(k->CaryoEspece);
        EXPECT_FALSE(k->EspeceDiploide);
        EXPECT_EQ(k->TypeDetSexe, tsXY);
        EXPECT_EQ(k->ChromSexDet, 'Y');
        ASSERT_EQ(k->ListeChromosomes.size(), 1u);
    }
}

TEST(LectureDocument, KaryotypeDefaults)
{
    DonneesKyx d;
    // The first karyotype has a name and nothing else, which tests absent values. The second has
    // all six values but unknown words for ploidy and sex system and a blank letter, which tests
    // unrecognised ones.
    LitDocumentKyx(
        Document({"<Caryo seul >", "</Caryo>", "<Caryo a\tb\tIndividu\tautre\tZW\t  >", "</Caryo>"}), d,
        nullptr);
    ASSERT_EQ(d.NombreCaryotypes(), 2);
    const TCaryotype &k = *d.LesCaryotypes[0];
    EXPECT_EQ(k.Nom, "seul");
    EXPECT_FALSE(k.CaryoEspece);
    EXPECT_TRUE(k.EspeceDiploide); // a missing ploidy means diploid
    EXPECT_EQ(k.TypeDetSexe, ts00);
    EXPECT_EQ(k.ChromSexDet, ' ');
    const TCaryotype &k2 = *d.LesCaryotypes[1];
    // An unknown ploidy word is not treated like a missing one: "autre" gives not diploid, whereas
    // the absent value of the first karyotype gives diploid.
    EXPECT_FALSE(k2.EspeceDiploide);
    EXPECT_EQ(k2.TypeDetSexe, ts00); // only XY and X0 are recognised; no sex chromosome to infer from
    EXPECT_EQ(k2.ChromSexDet, ' ');
}

// One row of the inference table: what the opening line says about sex determination, which
// chromosomes follow, and what the karyotype must hold once it has been read.
struct CasInference
{
    // Written as it stands into the fifth value of the opening line. It may be a word the reader
    // does not recognise, such as ZW or HD.
    const char *systeme;
    // Sixth value of the opening line. An empty string leaves a lone blank before the closing
    // mark, which reads as the letter ' '.
    const char *lettre;
    std::vector<const char *> chromosomes;
    TTypeDetSexe type;
    // The letter expected after reading. It can differ from the one written, because inference may
    // replace it.
    char lettreLue;
};

class InferenceSexe : public ::testing::TestWithParam<CasInference>
{
};

// Builds a one-karyotype document from the row and checks the type and letter left after its
// closing line. The lines are assembled by hand rather than through Document because the number of
// chromosomes varies from row to row.
TEST_P(InferenceSexe, FollowsTheSexChromosomes)
{
    const CasInference &c = GetParam();
    std::vector<std::string> l{std::string(Decl), "<XKyx>",
                               std::string("<Caryo k\t\tIndividu\tEspeceDiploide\t") + c.systeme + "\t" +
                                   c.lettre + " >"};
    // Two lines per chromosome, opening and closing, all with number 0: in this test only the
    // names differ, and they are what the inference is expected to look at.
    for (const char *nom : c.chromosomes)
        l.insert(l.end(), {std::string("<Ch ") + nom + "\t\t0 >", "</Ch>"});
    l.insert(l.end(), {"</Caryo>", "</XKyx>"});
    DonneesKyx d;
    LitDocumentKyx(LignesKyx::DepuisListe(l), d, nullptr);
    ASSERT_EQ(d.NombreCaryotypes(), 1);
    EXPECT_EQ(d.LesCaryotypes[0]->TypeDetSexe, c.type);
    EXPECT_EQ(d.LesCaryotypes[0]->ChromSexDet, c.lettreLue);
}

// A written system survives when it is recognised and has a letter: X0 with X stays tsX0.
// Otherwise the chromosomes decide: Z0 with letter Z and a chromosome Z becomes tsZW with W, so
// even a written letter is replaced. A lower-case x is enough to infer tsXY, although it does not
// mark the chromosome itself as sexual. With no sex chromosome, the values stay as read, as in the
// last row, where tsXY keeps its blank letter.
INSTANTIATE_TEST_SUITE_P(
    Lecture, InferenceSexe,
    ::testing::Values(CasInference{"X0", "", {"1", "X"}, tsXY, 'Y'}, // the letter is a space: inferred
                      CasInference{"X0", "X", {"1", "X"}, tsX0, 'X'},
                      CasInference{"ZW", "W", {"1", "Z", "W"}, tsZW, 'W'},
                      CasInference{"Z0", "Z", {"1", "Z"}, tsZW, 'W'},
                      CasInference{"HD", "Y", {"1", "2"}, ts00, 'Y'}, // no sex chromosome: nothing to infer
                      CasInference{"00", "", {"1", "x", "2"}, tsXY, 'Y'},
                      CasInference{"XY", "", {"1"}, tsXY, ' '}));

// Arm closing lines are matched by exact case, unlike those of a karyotype. After </P> the short
// arm stays open to the end of the document, so the opening of q, the second chromosome and even
// the root closing line are taken as band lines. Those with fewer than four values are dropped.
TEST(LectureDocument, UpperCaseArmClosingLineIsNotAClosingLine)
{
    DonneesKyx d;
    LitDocumentKyx(Document({"<Caryo k >", "<Ch 1\t\t1 >", "<S s\t10\tUcmm >", "<p 3 >", "11\tFFFFFFFF\t0\t1",
                             "</P>", "<q 7 >", "21\tFF000000\t1\t2\t3\t4", "</q>", "</S>", "</Ch>",
                             "<Ch 2\t\t2 >", "</Ch>", "</Caryo>", "a\tb\tc\td"}),
                   d, nullptr);
    ASSERT_EQ(d.NombreChromosomes(), 1); // the rest of the document became band lines of p
    const TStructureChromosome &s = *d.LesChromosomes[0]->ListeStructures[0];
    EXPECT_EQ(s.ListeBandes[bcCourt].size(), 3u); // 11, 21 and the last line: those of four values or more
    // Still zero because the line opening q was consumed inside p, so its 7 was never read as an
    // arm size.
    EXPECT_EQ(s.TaillesBras[bcLong], 0);
    EXPECT_TRUE(s.ListeBandes[bcLong].empty());
}

TEST(LectureDocument, NumberAgainstTheClosingMarkStopsWithTheLine)
{
    DonneesKyx d;
    OuvreurEnregistreur o;
    const LignesKyx doc = Document({"<Indiv premier\tmale\t1 >", "</Indiv>", "<Caryo k\t\tEspece >",
                                    "<Ch 1\t\t1 >", "<S s\t1\tUcmm >", "</S>", "</Ch>", "<Ch 2\t\t7>",
                                    "</Ch>", "</Caryo>", "<Indiv après >", "</Indiv>"});
    // A try block rather than EXPECT_THROW, because the exception's own contents are checked: file
    // name, line number and message. FAIL ends the test at once if nothing is thrown.
    try {
        LitDocumentKyx(doc, d, &o, "souris.XKyx");
        FAIL() << "no error";
    } catch (const ErreurDocumentKyx &e) {
        EXPECT_EQ(e.Fichier(), "souris.XKyx");
        EXPECT_EQ(e.Ligne(), 10u);
        const std::string m = e.what();
        EXPECT_NE(m.find("souris.XKyx"), std::string::npos) << m;
        EXPECT_NE(m.find("ligne 10"), std::string::npos) << m;
    }
    // Everything read until then stays; no sheet for the karyotype being read, nothing after it.
    EXPECT_EQ(d.NombreIndividus(), 1);
    EXPECT_EQ(d.NombreCaryotypes(), 1);
    // The chromosome whose number failed is counted too: it is registered in the store before its
    // number is read, and the error does not take it back.
    EXPECT_EQ(d.NombreChromosomes(), 2);
    EXPECT_TRUE(o.feuilles.empty());
    // Without a document name the error still gives the line.
    DonneesKyx d2;
    try {
        LitDocumentKyx(Document({"<Ch 1\t\t >"}), d2, nullptr);
        FAIL() << "an empty number is no integer";
    } catch (const ErreurDocumentKyx &e) {
        EXPECT_EQ(e.Ligne(), 3u);
    }
}

// The chromosome number is a strict 32-bit signed integer: absent gives 0, a leading blank or sign
// is accepted, and 2147483647 is the largest value. One more, or a decimal, throws. This is
// stricter than the other numbers in the document, where unreadable text becomes a default.
TEST(LectureDocument, ChromosomeValues)
{
    DonneesKyx d;
    LitDocumentKyx(Document({"<Ch X >", "</Ch>", "<Ch x\tdel(5)\t -3 >", "<Sp Canis\tlupus />", "</Ch>",
                             "<Ch Y1\t\t2147483647 >", "</Ch>"}),
                   d, nullptr);
    ASSERT_EQ(d.NombreChromosomes(), 3);
    const TChromosome &x = *d.LesChromosomes[0];
    EXPECT_EQ(x.Nom, "X");
    EXPECT_TRUE(x.Sexuel);
    EXPECT_EQ(x.Numero, 0);
    EXPECT_TRUE(x.Caryotypes.empty());
    const TChromosome &x2 = *d.LesChromosomes[1];
    EXPECT_FALSE(x2.Sexuel); // only the exact upper-case names
    EXPECT_EQ(x2.Anomalie, "del(5)");
    EXPECT_EQ(x2.Numero, -3);
    EXPECT_EQ(x2.Espece.Genre, "Canis");
    EXPECT_FALSE(d.LesChromosomes[2]->Sexuel);
    EXPECT_EQ(d.LesChromosomes[2]->Numero, 2147483647);
    EXPECT_THROW(LitDocumentKyx(Document({"<Ch a\t\t2147483648 >"}), d, nullptr), ErreurDocumentKyx);
    EXPECT_THROW(LitDocumentKyx(Document({"<Ch a\t\t1.5 >"}), d, nullptr), ErreurDocumentKyx);
    // Length alone is no overflow: the sign and leading zeros make the text longer than any 32-bit
    // integer, yet its value is 12.
    LitDocumentKyx(Document({"<Ch a\t\t+00000000000000000000012 >"}), d, nullptr);
    // Taken from the end rather than by index, because the two failed readings above used the same
    // store and may have left chromosomes in it.
    EXPECT_EQ(d.LesChromosomes.back()->Numero, 12);
}

// A karyotype's species is handed down to the chromosomes read after it, as a copy each chromosome
// owns. A species line inside a chromosome therefore changes that chromosome alone, and the next
// one still starts from the karyotype's species.
TEST(LectureDocument, KaryotypeSpeciesReachesItsChromosomes)
{
    DonneesKyx d;
    LitDocumentKyx(
        Document({"<Caryo k >", "<Sp Mus\tmusculus\t\t\tLinnaeus\tsouris\t10090 />", "<Ch 1\t\t1 >",
                  "<Sp Rattus\trattus />", "</Ch>", "<Ch 2\t\t2 >", "</Ch>", "</Caryo>"}),
        d, nullptr);
    const TCaryotype &k = *d.LesCaryotypes[0];
    EXPECT_EQ(k.Espece.NomCommun, "souris");
    EXPECT_EQ(k.Espece.IdNCBI, 10090);
    EXPECT_EQ(k.ListeChromosomes[0]->Espece.Genre, "Rattus"); // its own species replaced the copy
    EXPECT_EQ(k.ListeChromosomes[1]->Espece.Genre, "Mus");
    // The link runs both ways: the karyotype lists the chromosome, and the chromosome lists the
    // karyotype by the address of the object the store owns.
    EXPECT_EQ(k.ListeChromosomes[1]->Caryotypes, std::vector<TCaryotype *>{d.LesCaryotypes[0].get()});
}

// Calls the species reader directly, without a document around it, on four lines: one with missing
// values, one with a number that is no number, one with no closing mark, and one with names that
// are too long.
TEST(LectureDocument, SpeciesValues)
{
    LignesKyx l{"<Sp Mus\tmusculus\tdomesticus\tvar />", "<Sp a\tb\tc\td\te\tf\tpas un nombre />",
                "<Sp sans fin",
                "<Sp " + std::string(40, 'g') + "\t\t\t\t\t" + std::string(60, 'c') + "\t 7 />"};
    // In and out index: each call reads the line at n and moves it on by one, even when the line
    // yields nothing. If a malformed line did not advance it, a caller looping over lines would
    // never get past it.
    std::size_t n = 0;
    TEspece e = LitEspeceKyx(l, n);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(e.Genre, "Mus");
    EXPECT_EQ(e.Variete, "var");
    EXPECT_EQ(e.Auteur, "");
    EXPECT_EQ(e.NomCommun, "");
    EXPECT_EQ(e.IdNCBI, 0);
    e = LitEspeceKyx(l, n);
    EXPECT_EQ(e.NomCommun, "f");
    // Unreadable text gives 0 here without an error, unlike a chromosome's number, which stops the
    // reading.
    EXPECT_EQ(e.IdNCBI, 0);
    e = LitEspeceKyx(l, n); // no values: an empty species, and the line is consumed
    EXPECT_EQ(n, 3u);
    EXPECT_TRUE(e.Genre.empty());
    e = LitEspeceKyx(l, n);
    // Overlong names are cut, not refused: 40 letters become 30 for the genus and 60 become 50 for
    // the common name.
    EXPECT_EQ(e.Genre.size(), 30u);
    EXPECT_EQ(e.NomCommun.size(), 50u);
    EXPECT_EQ(e.IdNCBI, 7);
}

// One chromosome gathers the tolerant cases of a structure: blank lines, an opening line in
// another case, a decimal comma, band lines with too few or unreadable values, an arm out of
// order, and a structure without its third value. Each expectation below isolates one of them.
TEST(LectureDocument, StructureArmsAndBands)
{
    DonneesKyx d;
    LitDocumentKyx(Document({"<Ch  chr12 \t\t12 >",
                             "<S ideo\t12,5\tUcPb >",
                             "",
                             "  ",
                             "<SAT 0.5 >",
                             "1\tffc0c0c0\t0\t0.5",
                             "trop\tcourte\tligne",
                             "</Sat>",
                             "<Stalk 0.25 >",
                             "</Stalk>",
                             "<q 10 >",
                             "p21.3\tFF000000\t1\t2\t100\t200",
                             "22\tzz\t5\t6\t7\t8",
                             "23\tFF000000\t5\t6\t-1\tx",
                             "24\tFF000000\tabc\t6\t7",
                             "</q>",
                             "<p 2 >",
                             "11\tFF000000\t0\t1",
                             "</p>",
                             "</S>",
                             "<S incomplete\t3 >",
                             "</S>",
                             "</Ch>"}),
                   d, nullptr);
    const TChromosome &c = *d.LesChromosomes[0];
    ASSERT_EQ(c.NombreStructures(), 1); // the structure with two values makes nothing
    const TStructureChromosome &s = *c.ListeStructures[0];
    EXPECT_EQ(s.Nom, "ideo");
    // Written 12,5 in the document, while the satellite size uses a point: both separators are
    // accepted within one document.
    EXPECT_EQ(s.Taille, 12.5);
    EXPECT_EQ(s.TypeMesure, ucPB);
    EXPECT_EQ(s.TaillesBras[bcSat], 0.5);
    EXPECT_EQ(s.TaillesBras[bcStalk], 0.25);
    EXPECT_EQ(s.TaillesBras[bcCourt], 0); // after q, out of the fixed order
    EXPECT_EQ(s.TaillesBras[bcLong], 10);
    EXPECT_TRUE(s.ListeBandes[bcCourt].empty());
    // The arm holds two lines, but the one with three values makes no band, as four are the
    // minimum.
    ASSERT_EQ(s.ListeBandes[bcSat].size(), 1u);
    const TBandeChrom &sat = s.ListeBandes[bcSat][0];
    EXPECT_EQ(sat.NomChrom, "chr"); // trimmed, cut to three bytes
    EXPECT_EQ(sat.Bras, bcSat);
    EXPECT_EQ(sat.Couleur, 0xFFC0C0C0u);
    EXPECT_EQ(sat.Fin, 0.5);
    // All four lines under q give a band despite the bad values in three of them: an unreadable
    // number never removes a band, it only changes its fields.
    ASSERT_EQ(s.ListeBandes[bcLong].size(), 4u);
    const TBandeChrom &b = s.ListeBandes[bcLong][0];
    EXPECT_EQ(b.Bras, bcCourt); // the code's own arm letter wins; the band stays in the list of q
    EXPECT_EQ(b.NomChrom, "chr");
    // The code p21.3 splits digit by digit: region 2, band 1, then sub-band 3 after the point.
    EXPECT_EQ(b.Numero1, 2);
    EXPECT_EQ(b.Numero2, 1);
    EXPECT_EQ(b.SousBande1, 3);
    EXPECT_EQ(b.DebutPB, 100u);
    EXPECT_EQ(b.FinPB, 200u);
    const TBandeChrom &mauvaiseCouleur = s.ListeBandes[bcLong][1];
    EXPECT_EQ(mauvaiseCouleur.Numero1, 2);
    EXPECT_EQ(mauvaiseCouleur.Couleur, 0u); // it and all later values are 0, the band is still there
    EXPECT_EQ(mauvaiseCouleur.Debut, 0);
    EXPECT_EQ(mauvaiseCouleur.FinPB, 0u);
    const TBandeChrom &mauvaisPB = s.ListeBandes[bcLong][2];
    // The colour of this line is valid, so its positions 5 and 6 are read normally, and only the
    // base-pair values are odd.
    EXPECT_EQ(mauvaisPB.Debut, 5);
    EXPECT_EQ(mauvaisPB.DebutPB, 0xFFFFFFFFu); // -1 as stored in 32 unsigned bits
    EXPECT_EQ(mauvaisPB.FinPB, 0u);
    const TBandeChrom &reelFaux = s.ListeBandes[bcLong][3];
    // A bad position costs only itself: abc gives 0 and the next value, 6, is still read. A bad
    // colour, two bands earlier, zeroes everything after it.
    EXPECT_EQ(reelFaux.Debut, 0);
    EXPECT_EQ(reelFaux.Fin, 6);
    EXPECT_EQ(reelFaux.DebutPB, 0u); // five values: no base-pair positions
}

// French writes decimals with a comma and English with a point. The same two texts, 1,5 and 2.5,
// must give the same numbers in both, so the parsing may not depend on the process locale.
TEST(LectureDocument, BandPositionsReadWithEitherSeparatorInEitherLocale)
{
    for (const char *locale : {"fr_FR.UTF-8", "en_US.UTF-8"}) {
        test::LocaleNumerique l(locale);
        // Stops the test if the guard is not ok, so that a machine without this locale does not
        // pass by reading twice under the same one.
        ASSERT_TRUE(l.ok()) << locale;
        const ValeursLigne v{"21.3", "FF0000FF", "1,5", "2.5"};
        const TBandeChrom b = LitBandeKyx(v, bcLong);
        EXPECT_EQ(b.Debut, 1.5) << locale;
        EXPECT_EQ(b.Fin, 2.5) << locale;
        EXPECT_EQ(b.Couleur, 0xFF0000FFu);
        // The line has four values, the minimum for a band, so both base-pair positions keep 0.
        EXPECT_EQ(b.DebutPB, 0u);
        EXPECT_EQ(b.FinPB, 0u);
        EXPECT_EQ(b.Bras, bcLong);
        EXPECT_EQ(b.Pourcent, 0);
    }
}

// The chromosome, arm and code of a band or a locus read, against those expected.
void ExpectMemeAdresse(const TBandeChrom &b, const TBandeChrom &attendue, const std::string &ligne)
{
    // The line's text is added to each message because the callers run this in loops over many
    // lines, where a bare mismatch would not tell which input failed.
    EXPECT_EQ(b.NomChrom, attendue.NomChrom) << ligne;
    EXPECT_EQ(b.Bras, attendue.Bras) << ligne;
    EXPECT_EQ(b.Numero1, attendue.Numero1) << ligne;
    EXPECT_EQ(b.Numero2, attendue.Numero2) << ligne;
    EXPECT_EQ(b.SousBande1, attendue.SousBande1) << ligne;
    EXPECT_EQ(b.SousBande2, attendue.SousBande2) << ligne;
}

// Band lines of the usual form and each way of leaving it: read in an arm, every one gives the band that
// reading its values one by one gives.
TEST(LectureDocument, BandLinesInAnArmReadAsTheirValues)
{
    using namespace std::string_literals;
    // The first lines have the usual form. The others leave it one way at a time: too many digits,
    // characters just next to the digits, base-pair values at and above the 32-bit limit, extra or
    // empty values, letters in the code, blanks, signs, exponents, broken colours. The last three
    // contain a zero byte and need the s suffix, since a plain literal converted to a string would
    // stop at that byte.
    const std::vector<std::string> lignes{
        "11.1\tFF9E3779\t0.612345\t1.22469\t612345\t1224690",
        "0\t0\t0\t0\t0\t0",
        "12\tFF\t12345678.1234567\t-87654321\t12345678\t87654321",
        "12\tFF\t12345678.12345678\t1\t2\t3",
        "12\tFF\t98765432109.8765\t0.000000000000001\t123456789\t987654321",
        "12\tFF\t1\t2\t12345678:\t3",
        "12\tFF\t1\t2\t1234567/\t3",
        "21.31\t00000000FF\t-0.5\t,5\t1\t999999999",
        "1.\t1\t5.\t-.25\t000000001\t0",
        "12..3\tabcdef01\t-0\t0.\t7\t8",
        ".5\tFF\t1\t2\t3\t4",
        "123\tFF\t1\t2\t3\t4",
        "12\t123456789\t1\t2\t3\t4",
        "12\tFF\t1234567890123456\t2\t3\t4",
        "12\tFF\t0.12345678901234\t2\t3\t4",
        "12\tFF\t1\t2\t1234567890\t4",
        "12\tFF\t1\t2\t4294967296\t4",
        "12\tFF\t1\t2\t3\t4294967295",
        "12\tFF\t1\t2\t3\t4\tA1",
        "12\tFF\t1\t2\t3\t4\t",
        "12\tFF\t1\t2\t3\t4\tter\tplus",
        "p21.3\tFF\t1\t2\t3\t4",
        "chr1q12\tFF\t1\t2\t3\t4",
        "A1\tFF\t1\t2\t3\t4",
        " 12\tFF\t 1\t2 \t3\t 4",
        "12\t FF\t1\t2\t3\t4",
        "12\tFF\t+1\t2\t+3\t4",
        "12\tFF\t1\t2\t-3\t4",
        "12\tFF\t1.5.5\t2\t3\t4",
        "12\tFF\t1,5\t2.5\t3\t4",
        "12\tFF\t-\t2\t3\t4",
        "12\tFF\t1e3\t2\t3\t4",
        "12\tFF\t1\t2\t3",
        "12\tFF\t1\t2",
        "12\tFF\t1",
        "\tFF\t1\t2\t3\t4",
        "12\t\t1\t2\t3\t4",
        "12\t0\t1\t2\t3\t4",
        "12\tFG\t1\t2\t3\t4",
        "12\tFF00000G\t1\t2\t3\t4",
        "12\t0000000f\t1\t2\t3\t4",
        "12\tFF 00000\t1\t2\t3\t4",
        "1\0\tFF\t1\t2\t3\t4"s,
        "1\tFF\t1\0\t2\t3\t4"s,
        "1\tFF\t1\t2\t3\t4\0"s,
    };
    for (const char *locale : {"fr_FR.UTF-8", "en_US.UTF-8"}) {
        test::LocaleNumerique l(locale);
        ASSERT_TRUE(l.ok()) << locale;
        // All the lines go into one q arm of one structure, so an odd line that upset the reader's
        // position would also spoil those after it.
        std::vector<std::string> document{std::string(Decl), "<XKyx>", "<Ch 7 >", "<S ideo\t10\tUcPb >",
                                          "<q 10 >"};
        document.insert(document.end(), lignes.begin(), lignes.end());
        for (const char *fin : {"</q>", "</S>", "</Ch>", "</XKyx>"})
            document.emplace_back(fin);
        DonneesKyx d;
        LitDocumentKyx(LignesKyx::DepuisListe(document), d, nullptr);
        ASSERT_EQ(d.LesChromosomes.size(), 1u);
        const auto &bandes = d.LesChromosomes[0]->ListeStructures.at(0)->ListeBandes[bcLong];
        ASSERT_EQ(bandes.size(), lignes.size() - 1) << locale; // the line of three values makes none
        // Two indexes, because the inputs and the bands are not aligned throughout: i moves over
        // every line, k only over those that made a band. After the line of three values, k stays
        // one behind i.
        for (std::size_t i = 0, k = 0; i < lignes.size(); ++i) {
            ValeursLigne v;
            DecoupeValeurs(lignes[i], v);
            if (v.size() < 4)
                continue;
            // The reference result comes from the one-line reader, applied to the values split
            // from the same text. The test thus compares two ways of reading and needs no table of
            // expected numbers; the separate band tests check fixed values.
            TBandeChrom attendue = LitBandeKyx(v, bcLong);
            // LitBandeKyx gets only the line and the arm, so the chromosome's name has to be
            // filled in here. It is 7 for every line, even for the code chr1q12: inside a
            // document, the enclosing chromosome names the band.
            attendue.NomChrom = "7";
            const TBandeChrom &b = bandes.at(k++);
            const std::string ligne = locale + (" : " + lignes[i]);
            ExpectMemeAdresse(b, attendue, ligne);
            EXPECT_EQ(b.Couleur, attendue.Couleur) << ligne;
            EXPECT_EQ(b.Pourcent, attendue.Pourcent) << ligne;
            // Compared apart from the value because -0 and 0 are equal under EXPECT_EQ. The line
            // with the position -0 needs this check to show a lost sign.
            EXPECT_EQ(std::signbit(b.Debut), std::signbit(attendue.Debut)) << ligne;
            EXPECT_EQ(b.Debut, attendue.Debut) << ligne;
            EXPECT_EQ(b.Fin, attendue.Fin) << ligne;
            EXPECT_EQ(b.DebutPB, attendue.DebutPB) << ligne;
            EXPECT_EQ(b.FinPB, attendue.FinPB) << ligne;
            EXPECT_EQ(b.Libelle, attendue.Libelle) << ligne;
        }
    }
}

// Two maps, one of them a value short, then loci with missing, unreadable or too few values. A map
// needs seven values; a locus needs three, and its absent position counts as 0.
TEST(LectureDocument, GeneticMaps)
{
    DonneesKyx d;
    LitDocumentKyx(
        Document({"<Ch 1\t\t1 >", "<CarteG courte\tUccM0\t0\t1\t0\t0 >", "a\tb\tc\t1", "</CarteG>",
                  "<CarteG m\tUccMc\t-10\t90,5\t0\t10\t80.5 >", "D1\tS1\tq21.3\t12,25", "D2\t\t",
                  "D3\t\tzz\t2", "deux\tvaleurs", "</CarteG> ", "D4\t\t\t4", "</CARTEG>", "</Ch>"}),
        d, nullptr);
    const TChromosome &c = *d.LesChromosomes[0];
    ASSERT_EQ(c.NombreCartes(), 1); // six values make no map; its loci are skipped
    const TDonneesCarte &m = *c.ListeDonneesCartes[0];
    EXPECT_EQ(m.Nom, "m");
    EXPECT_EQ(m.TypeMesure, ucCMc);
    EXPECT_EQ(m.Debut, -10);
    EXPECT_EQ(m.Fin, 90.5);
    // The arm sizes are the sixth and seventh values of the opening line. The second is the last
    // one, which is why a line of six values is not enough to make a map.
    EXPECT_EQ(m.TailleBrasCourt, 10);
    EXPECT_EQ(m.TailleBrasLong, 80.5);
    // The closing line with a blank after it does not close: the next locus belongs to the map.
    ASSERT_EQ(m.ListeEmplacements.size(), 4u);
    const TEmplacementGene &l1 = *m.ListeEmplacements[0];
    EXPECT_EQ(l1.Synonymes, "S1");
    EXPECT_EQ(l1.Bande.Bras, bcLong);
    EXPECT_EQ(l1.Bande.Numero1, 2);
    EXPECT_EQ(l1.Bande.SousBande1, 3);
    EXPECT_EQ(l1.Position, 12.25);
    EXPECT_EQ(l1.Chromosome, &c);
    EXPECT_EQ(m.ListeEmplacements[1]->Position, 0);
    // The band code zz cannot be read, which leaves the band number at 0 but keeps the locus.
    EXPECT_EQ(m.ListeEmplacements[2]->Bande.Numero1, 0);
    EXPECT_EQ(m.ListeEmplacements[3]->Nom, "D4");
}

// A locus's band code and position, in any of their forms, read in a map as they read alone.
TEST(LectureDocument, LocusLinesInAMapReadAsTheirValues)
{
    // Each code is paired with each position, 12 by 12, giving 144 loci. This catches a reader
    // that handles an odd code and an odd position well separately but not on the same line.
    const std::vector<std::string> codes{"21",  "21.3",   "1.",  ".5", "2..1", "123",
                                         "p21", "q12.31", "12a", "",   " 21",  "cen"};
    const std::vector<std::string> positions{"0.79",
                                             "-3",
                                             "1,5",
                                             "+2",
                                             " 4",
                                             "1e2",
                                             "x",
                                             "",
                                             "-",
                                             "1.2.3",
                                             "12345678.1234567",
                                             "98765.4321012345"};
    for (const char *locale : {"fr_FR.UTF-8", "en_US.UTF-8"}) {
        test::LocaleNumerique l(locale);
        ASSERT_TRUE(l.ok()) << locale;
        std::vector<std::string> document{std::string(Decl), "<XKyx>", "<Ch 1 >",
                                          "<CarteG m\tUccM0\t0\t100\t0\t0\t0 >"};
        for (const std::string &c : codes)
            for (const std::string &p : positions)
                document.push_back("L\t\t" + c + "\t" + p);
        for (const char *fin : {"</CarteG>", "</Ch>", "</XKyx>"})
            document.emplace_back(fin);
        DonneesKyx d;
        LitDocumentKyx(LignesKyx::DepuisListe(document), d, nullptr);
        const auto &loci = d.LesChromosomes.at(0)->ListeDonneesCartes.at(0)->ListeEmplacements;
        // Every combination must make a locus, even the one where code and position are both
        // empty: the tabs alone still give four values. The index arithmetic below relies on this
        // exact count.
        ASSERT_EQ(loci.size(), codes.size() * positions.size()) << locale;
        for (std::size_t i = 0; i < loci.size(); ++i) {
            // Undoes the nesting of the loops that built the document: positions vary fastest. For
            // i = 14, 14 / 12 = 1 gives the code 21.3 and 14 % 12 = 2 gives the position 1,5.
            const std::string &code = codes[i / positions.size()];
            const std::string &position = positions[i % positions.size()];
            TBandeChrom attendue;
            // Unlike the band test, no chromosome name is set on the expected value: a locus's
            // band must hold just what its code gives, and the chromosome is reached through the
            // locus itself.
            LitCodeBande(code, attendue);
            const TBandeChrom &b = loci[i]->Bande;
            const std::string ligne = locale + (" : " + code + " / " + position);
            ExpectMemeAdresse(b, attendue, ligne);
            EXPECT_EQ(loci[i]->Position, LitValeur(position)) << ligne;
        }
    }
}

// Band and locus lines of every length around the 64 bytes a line is read whole in, with numbers of every
// width: each field comes out where it lies, as reading the line's values one by one gives it.
TEST(LectureDocument, LinesOfEveryLengthReadAsTheirValues)
{
    // Fifteen digits, cut to length to make numbers of each width. As all the digits are nonzero
    // and neighbours differ, a field read one character too early, too late or too short gives
    // another value.
    const std::string chiffres = "123456789012345";
    // A decimal of n digits, its point after the first n / 2, none for a single digit.
    const auto decimal = [&chiffres](std::size_t n) {
        std::string d = chiffres.substr(0, n);
        // For n = 5 the point goes in at index 2, giving 12,345. A single digit is left alone,
        // since n / 2 would be 0 and the text would begin with the separator.
        if (n > 1)
            d.insert(n / 2, ",");
        return d;
    };
    // 270 lines of 22 to 66 characters, so they fall on both sides of the 64-byte limit. The last
    // value has n % 10 + 1 digits: 2 for n = 1, 10 for n = 9, then 1 again for n = 10. Its longest
    // form, 1234567890, still fits in 32 bits.
    std::vector<std::string> bandes;
    for (const char *code : {"2", "21.31", "1."})
        for (std::size_t n = 1; n <= 15; ++n)
            for (const char *fin : {"-0.5", "98765432.1234567"})
                for (const char *pb : {"7", "123456789", "1234567890"})
                    bandes.push_back(std::string(code) + "\ta1B2c3D4\t" + decimal(n) + "\t" + fin + "\t" +
                                     pb + "\t" + chiffres.substr(0, n % 10 + 1));
    // 630 lines of 9 to 102 characters. Lengthening the name one letter at a time moves every
    // later tab and number across the 64-byte limit, one position after another.
    std::vector<std::string> loci;
    for (std::size_t n = 1; n <= 70; ++n)
        for (const char *synonymes : {"", "S", "Synonyme"})
            for (const char *position : {"1.5", "-12345678.1234567", "7"})
                loci.push_back(std::string(n, 'D') + "\t" + synonymes + "\t21.3\t" + position);
    for (const char *locale : {"fr_FR.UTF-8", "en_US.UTF-8"}) {
        test::LocaleNumerique l(locale);
        ASSERT_TRUE(l.ok()) << locale;
        // Bands and loci are placed in the same chromosome, so a single reading for each locale
        // covers both kinds of line.
        std::vector<std::string> document{std::string(Decl), "<XKyx>", "<Ch 7 >", "<S ideo\t10\tUcPb >",
                                          "<q 10 >"};
        document.insert(document.end(), bandes.begin(), bandes.end());
        document.insert(document.end(), {"</q>", "</S>", "<CarteG m\tUccM0\t0\t100\t0\t0\t0 >"});
        document.insert(document.end(), loci.begin(), loci.end());
        document.insert(document.end(), {"</CarteG>", "</Ch>", "</XKyx>"});
        DonneesKyx d;
        LitDocumentKyx(LignesKyx::DepuisListe(document), d, nullptr);
        const TChromosome &c = *d.LesChromosomes.at(0);
        const auto &lues = c.ListeStructures.at(0)->ListeBandes[bcLong];
        ASSERT_EQ(lues.size(), bandes.size()) << locale;
        for (std::size_t i = 0; i < bandes.size(); ++i) {
            ValeursLigne v;
            DecoupeValeurs(bandes[i], v);
            TBandeChrom attendue = LitBandeKyx(v, bcLong);
            attendue.NomChrom = "7";
            const std::string ligne = locale + (" : " + bandes[i]);
            ExpectMemeAdresse(lues[i], attendue, ligne);
            EXPECT_EQ(lues[i].Couleur, attendue.Couleur) << ligne;
            EXPECT_EQ(lues[i].Debut, attendue.Debut) << ligne;
            EXPECT_EQ(lues[i].Fin, attendue.Fin) << ligne;
            EXPECT_EQ(lues[i].DebutPB, attendue.DebutPB) << ligne;
            EXPECT_EQ(lues[i].FinPB, attendue.FinPB) << ligne;
        }
        const auto &emplacements = c.ListeDonneesCartes.at(0)->ListeEmplacements;
        ASSERT_EQ(emplacements.size(), loci.size()) << locale;
        for (std::size_t i = 0; i < loci.size(); ++i) {
            ValeursLigne v;
            DecoupeValeurs(loci[i], v);
            TBandeChrom attendue;
            LitCodeBande(v[2], attendue);
            const TEmplacementGene &e = *emplacements[i];
            const std::string ligne = locale + (" : " + loci[i]);
            // Names reach 70 letters and must come back whole: a locus name is not shortened as a
            // species name is.
            EXPECT_EQ(e.Nom, v[0]) << ligne;
            EXPECT_EQ(e.Synonymes, v[1]) << ligne;
            ExpectMemeAdresse(e.Bande, attendue, ligne);
            EXPECT_EQ(e.Position, LitValeur(v[3])) << ligne;
        }
    }
}

// Two individuals come out of four opening lines: the one without values and the one without a
// closing mark create nothing. The first has a full set of inner lines plus an unknown one that is
// skipped, the second has unreadable values to show the defaults.
TEST(LectureDocument, Individuals)
{
    DonneesKyx d;
    OuvreurEnregistreur o;
    const DocumentKyxLu lu = LitDocumentKyx(Document({"<Indiv F1\tFemelle\t3 >",
                                                      "<Nombre 4 />",
                                                      "<Description prise\tà Paris />",
                                                      "<Sp Mus\tmusculus />",
                                                      "<LocGeo 48,85\t2.35\t35 />",
                                                      "<Caryo interne\t\tIndividu >",
                                                      "<Ch 1\t\t1 >",
                                                      "<S s\t1\tUcmm >",
                                                      "</S>",
                                                      "</Ch>",
                                                      "</Caryo>",
                                                      "<Autre x />",
                                                      "</Indiv>",
                                                      "<Indiv M\t mâle\tvieux >",
                                                      "<Nombre beaucoup />",
                                                      "<LocGeo 10 />",
                                                      "</Indiv>",
                                                      "<Indiv >",
                                                      "</Indiv>",
                                                      "<Indiv sans fin\tmale"}),
                                            d, &o);
    ASSERT_EQ(d.NombreIndividus(), 2);
    const TIndividu &f = *d.LesIndividus[0];
    EXPECT_EQ(f.Nom, "F1");
    EXPECT_EQ(f.Sexe, smFemelle);
    EXPECT_EQ(f.Age, 3);
    EXPECT_EQ(f.Nombre, 4);
    // Only the first value is kept: the text after the tab is dropped from the description.
    EXPECT_EQ(f.Description, "prise");
    EXPECT_EQ(f.Espece.Espece, "musculus");
    EXPECT_EQ(f.LocalisationGeo.Latitude, 48.85);
    EXPECT_EQ(f.LocalisationGeo.Longitude, 2.35);
    EXPECT_EQ(f.LocalisationGeo.Altitude, 35);
    ASSERT_NE(f.Caryotype, nullptr);
    EXPECT_EQ(f.Caryotype->Nom, "interne"); // no sheet, no title for a karyotype inside an individual
    EXPECT_TRUE(o.feuilles.empty());
    EXPECT_TRUE(lu.CaryotypesPrincipaux.empty());
    const TIndividu &m = *d.LesIndividus[1];
    EXPECT_EQ(m.Sexe, smIndet); // the sex word is not trimmed
    // The text vieux gives 0 without an error, although a chromosome number written that way would
    // throw.
    EXPECT_EQ(m.Age, 0);
    // The count falls back to 1 when it cannot be read, not to 0 as the age does.
    EXPECT_EQ(m.Nombre, 1);
    // A location with a single value is ignored as a whole, so even the 10 is not used. What
    // remains are the defaults, 100 and 200, which lie outside the range of real latitudes and
    // longitudes and so cannot be mistaken for a place.
    EXPECT_EQ(m.LocalisationGeo.Latitude, 100);
    EXPECT_EQ(m.LocalisationGeo.Longitude, 200);
}

TEST(LectureDocument, EndsAtTheRootClosingLine)
{
    DonneesKyx d;
    LitDocumentKyx(LignesKyx{"", "<Ch a\t\t1 >", "</Ch>", "  </xkyx>  ", "<Ch b\t\t2 >", "</Ch>"}, d,
                   nullptr);
    ASSERT_EQ(d.NombreChromosomes(), 1);
    EXPECT_EQ(d.LesChromosomes[0]->Nom, "a");
}

// The documents stop in the middle of nested elements, with no closing line. The end of the lines
// closes every level without an error, and what was read so far stays in the store, including the
// last band.
TEST(LectureDocument, TruncatedDocumentsEndAtTheirLastLine)
{
    DonneesKyx d;
    LitDocumentKyx(LignesKyx{"", "<XKyx>", "<Caryo k >", "<Ch 1\t\t1 >", "<S s\t1\tUcmm >", "<p 1 >",
                             "11\tFF000000\t0\t1"},
                   d, nullptr);
    ASSERT_EQ(d.NombreChromosomes(), 1);
    EXPECT_EQ(d.LesChromosomes[0]->ListeStructures[0]->ListeBandes[bcCourt].size(), 1u);
    LitDocumentKyx(
        LignesKyx{"", "<Indiv i >", "<Caryo k >", "<Ch 1\t\t1 >", "<CarteG m\tUcmm\t0\t1\t0\t0\t1 >"}, d,
        nullptr);
    EXPECT_EQ(d.NombreIndividus(), 1);
    // One from each document: the second reading went into the same store and did not clear it.
    EXPECT_EQ(d.NombreCaryotypes(), 2); // documents add to the store
}

// Sheets, titles and names for karyotypes read at the top level.
TEST(LectureFeuilles, TitlesAndSheets)
{
    // Five top-level karyotypes cover the choices made for a sheet. The first chromosome decides
    // the kind: structures give a schema sheet, maps alone give a map sheet, neither gives none.
    // The title then depends on whether the karyotype is of a species or an individual, on its sex
    // and on the species names.
    DonneesKyx d;
    OuvreurEnregistreur o;
    const LignesKyx doc = Document(
        {"<Caryo lu1\t\tEspece\tEspeceDiploide\tXY\tY >", "<Sp Mus\tmusculus\t\t\t\tsouris />",
         "<Ch 1\t\t1 >", "<S s\t1\tUcmm >", "</S>", "</Ch>", "</Caryo>",
         // an individual karyotype of a male, with maps on its first chromosome too
         "<Caryo lu2\t\tIndividu\tEspeceDiploide\tXY\tY >", "<Sp Mus\tmusculus\t\t\t\tsouris />",
         "<Ch 1\t\t1 >", "<S s\t1\tUcmm >", "</S>", "<CarteG m\tUccM0\t0\t1\t0\t0\t1 >", "</CarteG>", "</Ch>",
         "<Ch 1\t\t1 >", "</Ch>", "<Ch X\t\t2 >", "</Ch>", "<Ch Y\t\t3 >", "</Ch>", "</Caryo>",
         // maps only
         "<Caryo lu3\t\tEspece >", "<Sp Ursus\tarctos\t\t\tLinnaeus\tours />", "<Ch 1\t\t1 >",
         "<CarteG m\tUccM0\t0\t1\t0\t0\t1 >", "</CarteG>", "</Ch>", "</Caryo>",
         // the first chromosome decides, even when later ones have structures
         "<Caryo lu4 >", "<Ch 1\t\t1 >", "</Ch>", "<Ch 2\t\t2 >", "<S s\t1\tUcmm >", "</S>", "</Ch>",
         "</Caryo>",
         // no species name: the bare beginning of the title
         "<Caryo lu5\t\tEspece >", "<Ch 1\t\t1 >", "<S s\t1\tUcmm >", "</S>", "</Ch>", "</Caryo>"});
    const DocumentKyxLu lu = LitDocumentKyx(doc, d, &o);
    ASSERT_EQ(lu.CaryotypesPrincipaux.size(), 5u);
    // One fewer than the karyotypes, as lu4 opens no sheet. From there the two lists are shifted:
    // sheet 3 belongs to karyotype 4.
    ASSERT_EQ(o.feuilles.size(), 4u);
    EXPECT_EQ(o.feuilles[0].titre, "Chromosomes de souris (Mus musculus)");
    EXPECT_EQ(o.feuilles[0].nomAuMoment, o.feuilles[0].titre);
    EXPECT_EQ(o.feuilles[0].sorte, SorteFeuilleKyx::Schemas);
    EXPECT_FALSE(o.feuilles[0].avecCartes);
    // The word for male is not written in the document: it comes from the chromosomes X and Y of
    // an individual karyotype whose system is XY.
    EXPECT_EQ(o.feuilles[1].titre, "Caryotype de souris (Mus musculus) mâle");
    // True because the first chromosome has a map as well as a structure. Both then share one
    // schema sheet instead of opening two.
    EXPECT_TRUE(o.feuilles[1].avecCartes);
    // The title uses d' instead of de before the vowel of Ursus, and here the scientific name with
    // its author comes first, with the common name in brackets.
    EXPECT_EQ(o.feuilles[2].titre, "Cartes génétiques des chromosomes d'Ursus arctos Linnaeus (ours)");
    EXPECT_EQ(o.feuilles[2].sorte, SorteFeuilleKyx::Cartes);
    EXPECT_EQ(o.feuilles[3].titre, "Chromosomes ");
    EXPECT_EQ(o.feuilles[3].caryotype, lu.CaryotypesPrincipaux[4]);
    // With no sheet there is no title to take, so this karyotype keeps the name read from the
    // document, unlike lu3 on the next line.
    EXPECT_EQ(lu.CaryotypesPrincipaux[3]->Nom, "lu4");
    EXPECT_EQ(lu.CaryotypesPrincipaux[2]->Nom, o.feuilles[2].titre);

    // Without the workspace no sheet opens and the names stay as read; the would-be sheet is still known.
    DonneesKyx seul;
    // The same lines are read again into a second store, this time without an opener, to separate
    // the effects of reading from those of opening sheets.
    const DocumentKyxLu lu2 = LitDocumentKyx(doc, seul, nullptr);
    EXPECT_EQ(lu2.CaryotypesPrincipaux[0]->Nom, "lu1");
    // The title is computed from the karyotype's contents on demand, so it is available even
    // though no sheet was opened and the name is still lu2.
    EXPECT_EQ(FeuilleDuCaryotype(*lu2.CaryotypesPrincipaux[1]).Titre,
              "Caryotype de souris (Mus musculus) mâle");
    EXPECT_EQ(FeuilleDuCaryotype(*lu2.CaryotypesPrincipaux[3]).Sorte, SorteFeuilleKyx::Aucune);
    EXPECT_EQ(FeuilleDuCaryotype(TCaryotype{}).Sorte, SorteFeuilleKyx::Aucune);
}

// The store's lists follow the order of the lines, whatever element contains them: a free
// chromosome, one inside an individual's karyotype and one inside a top-level karyotype all enter
// the same list. An individual's karyotype is owned by the store too, and the individual only
// points to it.
TEST(LectureDocument, RegistersInDocumentOrder)
{
    DonneesKyx d;
    LitDocumentKyx(
        Document({"<Ch libre\t\t0 >", "</Ch>", "<Indiv i >", "<Caryo ki >", "<Ch a\t\t1 >", "</Ch>",
                  "</Caryo>", "</Indiv>", "<Caryo k >", "<Ch b\t\t1 >", "</Ch>", "</Caryo>"}),
        d, nullptr);
    ASSERT_EQ(d.NombreChromosomes(), 3);
    EXPECT_EQ(d.LesChromosomes[0]->Nom, "libre");
    EXPECT_EQ(d.LesChromosomes[1]->Nom, "a");
    EXPECT_EQ(d.LesChromosomes[2]->Nom, "b");
    ASSERT_EQ(d.NombreCaryotypes(), 2);
    EXPECT_EQ(d.LesCaryotypes[0]->Nom, "ki");
    EXPECT_EQ(d.LesIndividus[0]->Caryotype, d.LesCaryotypes[0].get());
}

TEST(LectureDocument, ReadsAFileWithAnyLineEnd)
{
    // The same file name is used for all three line ends; each pass writes the file again and
    // removes it at the end.
    for (const char *fin : {"\r\n", "\n", "\r"}) {
        const std::string nom = ::testing::TempDir() + "fins.XKyx";
        {
            // Binary mode keeps the bytes as given. In text mode some platforms would turn \n into
            // \r\n and the three cases would no longer be distinct.
            std::FILE *f = std::fopen(nom.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            for (const char *ligne : {"<?xml?>", "<XKyx>", "<Ch 1\t\t1 >", "<S s\t1\tUcmm >", "<p 1 >",
                                      "11\tFF000000\t0\t1", "</p>", "</S>", "</Ch>", "</XKyx>"})
                std::fprintf(f, "%s%s", ligne, fin);
            // Closed before the reader opens the file, since the buffered text may not be on disk
            // until then.
            std::fclose(f);
        }
        DonneesKyx d;
        OuvreFichierKyx(nom, d, nullptr);
        ASSERT_EQ(d.NombreChromosomes(), 1);
        // A band four levels deep is checked, not just the chromosome: a line end left attached to
        // a line, or lines run together, would show up here.
        EXPECT_EQ(d.LesChromosomes[0]->ListeStructures.at(0)->ListeBandes[bcCourt].size(), 1u);
        std::remove(nom.c_str());
    }
}

// Opening a file is stricter than reading lines: without anything that looks like an element of
// the format, it is refused with its own error type. An XML declaration alone is not enough, but
// the start of one element is, even if that element is damaged and yields nothing.
TEST(LectureDocument, AFileWithoutAnyElementIsNotADocument)
{
    struct Cas
    {
        const char *nom;
        std::string contenu;
        // The expected verdict: true if the file must open without an error, false if it must be
        // refused.
        bool document;
    };
    // The length is given explicitly because the bytes contain zeros; without it the string would
    // end at the first one.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89",
                          33);
    const std::vector<Cas> cas{
        {"image.png", png, false},
        {"hostname", "poste-12\n", false},
        {"vide.XKyx", "", false},
        {"declaration.XKyx", std::string(Decl) + "\n", false},
        {"table.tsv", "chr\tarm\tband\n1\tp\t36.3\t0\t10\t0\t100\tgneg\t\t\n", false},
        // Documents, even empty or damaged ones, stay tolerated.
        {"racines.XKyx", std::string(Decl) + "\n<XKyx>\n</XKyx>\n", true},
        {"sans-declaration.XKyx", "<XKyx>\n</XKyx>\n", true},
        // A UTF-8 byte-order mark before the root, as some editors write it.
        {"marque-sans-declaration.XKyx", "\xEF\xBB\xBF<XKyx>\n</XKyx>\n", true},
        {"sans-racine.XKyx", "\n<Indiv a\tmale\t2 >\n</Indiv>\n", true},
        {"caryotype-sans-valeurs.XKyx", "<?xml?>\n<Caryo k\n", true},
    };
    for (const Cas &c : cas) {
        const std::string nom = ::testing::TempDir() + c.nom;
        {
            std::FILE *f = std::fopen(nom.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            // Written by length rather than as a C string, again so that the zero bytes of the
            // image reach the file.
            std::fwrite(c.contenu.data(), 1, c.contenu.size(), f);
            std::fclose(f);
        }
        // A new store for each file, so that nothing carries over from one case to the next.
        DonneesKyx d;
        if (c.document) {
            EXPECT_NO_THROW(OuvreFichierKyx(nom, d, nullptr)) << c.nom;
        } else {
            try {
                OuvreFichierKyx(nom, d, nullptr);
                // Records the failure without leaving the function, unlike FAIL, so the file is
                // still removed and the remaining cases still run.
                ADD_FAILURE() << c.nom << " read as a document";
            } catch (const ErreurPasUnDocumentKyx &e) {
                // The message quotes the full path as it was passed in, and Fichier() returns the
                // same path without the surrounding words.
                EXPECT_EQ(std::string(e.what()), "« " + nom + " » n'est pas un document Caryo");
                EXPECT_EQ(e.Fichier(), nom);
            }
        }
        std::remove(nom.c_str());
    }
}

// A file whose first block holds a zero byte is no text, whatever follows: it is refused before it is read
// whole, so that /dev/zero costs nothing.
TEST(LectureDocument, AFileThatIsNoTextIsRefusedAtOnce)
{
    const std::string nom = ::testing::TempDir() + "zeros-puis-document.XKyx";
    {
        std::FILE *f = std::fopen(nom.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // A complete document follows the thousand zeros, so looking for an element anywhere in
        // the file would accept it. Refusal shows that the beginning decides.
        const std::string contenu =
            std::string(1000, '\0') + "\n<XKyx>\n<Indiv a\tmale\t2 >\n</Indiv>\n</XKyx>\n";
        std::fwrite(contenu.data(), 1, contenu.size(), f);
        std::fclose(f);
    }
    // The order matters: the temporary file has an end, while /dev/zero never runs out of bytes,
    // and a reader that tried to load it whole would not return.
    for (const std::string &fichier : {nom, std::string("/dev/zero")}) {
        if (HasFailure())
            break; // /dev/zero only once the bounded case shows the reading stops early
        DonneesKyx d;
        try {
            OuvreFichierKyx(fichier, d, nullptr);
            ADD_FAILURE() << fichier << " read as a document";
        } catch (const ErreurPasUnDocumentKyx &e) {
            EXPECT_EQ(std::string(e.what()), "« " + fichier + " » n'est pas un document Caryo");
        }
    }
    // Only the temporary file is removed, after the loop, because the second entry is a system
    // device.
    std::remove(nom.c_str());
}

} // namespace
} // namespace caryo
