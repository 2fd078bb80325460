// Rearranged chromosomes in documents: a ring, the joins of a derivative and a dicentric's second centromere
// are written after the structure's unit, read back, and written again the same.
#include "biology/chromosome.h"
#include "biology/iscn/karyotype_formula.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "files/document/document_reader.h"
#include "files/document/document_writer.h"
#include "locale_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace caryo {
namespace {

// One structure of two arms; a band in each so that the arms are written.
void Structure(TChromosome &c, Real court, Real longBras, std::vector<Real> jonctions,
               std::vector<Real> centromeres, bool anneau)
{
    TStructureChromosome *s = c.NouvelleStructure();
    s->Nom = "ideogramme";
    s->Taille = court + longBras;
    s->TypeMesure = ucMM;
    s->TaillesBras[bcCourt] = court;
    s->TaillesBras[bcLong] = longBras;
    // Band limits are distances from the top of the chromosome, so the long arm's band starts
    // where the short arm ends. With arms of 10 and 20, p covers 0 to 10 and q covers 10 to 30.
    TBandeChrom p, q;
    p.Numero1 = 1;
    p.Fin = court;
    p.Libelle = "7p22";
    q.Numero1 = 1;
    q.Debut = court;
    q.Fin = court + longBras;
    q.Libelle = "22q11.2";
    s->AjouteBande(bcCourt, p);
    s->AjouteBande(bcLong, q);
    s->Jonctions = std::move(jonctions);
    s->AutresCentromeres = std::move(centromeres);
    s->Anneau = anneau;
}

// A human-like male karyotype with a ring 7, a dicentric of 9 and 20 and a derivative 22, its chromosomes
// as a formula's builder gives them.
TCaryotype *CaryotypeRemanie(DonneesKyx &d)
{
    // The karyotype and its chromosomes are obtained from the store d, and the pointer returned is
    // a plain one, so d must outlive its use.
    TCaryotype *k = d.NouveauCaryotype();
    k->Nom = "Caryotype d'homme (Homo sapiens) mâle";
    k->EspeceDiploide = true;
    k->ChromSexDet = 'Y';
    k->Espece.Genre = "Homo";
    k->Espece.Espece = "sapiens";
    // Chromosomes 7, 9, 20 and 22 get one normal copy and the others two, which makes 18 x 2 + 4 =
    // 40. With X, Y and the three rearranged ones the total is 45, the number the formula starts
    // with.
    for (int n = 1; n <= 22; ++n)
        for (int copie = 0; copie < 2; ++copie)
            if (copie == 0 || (n != 7 && n != 9 && n != 20 && n != 22)) {
                TChromosome *c = d.NouveauChromosome(k);
                c->Nom = std::to_string(n);
                c->Numero = n;
                Structure(*c, 10, 20, {}, {}, false);
            }
    // The sex chromosomes get no structure, so they add no structure line and do not disturb the
    // count of 40 normal lines.
    for (const char *sexe : {"X", "Y"})
        d.NouveauChromosome(k)->Nom = sexe;
    struct Remanie
    {
        const char *Nom, *Anomalie;
        int Numero;
        std::vector<Real> Jonctions, Centromeres;
        bool Anneau;
    };
    const Remanie remanies[] = {
        {"r(7)", "r(7)(p22q36)", 7, {0, 28.5}, {}, true},
        {"dic(9;20)", "dic(9;20)(p13;q11.2)", 9, {12.25}, {21.125}, false},
        {"der(22)", "der(22)t(11;22)(q23;q11.2)", 22, {4.5}, {}, false},
    };
    for (const Remanie &r : remanies) {
        TChromosome *c = d.NouveauChromosome(k);
        c->Nom = r.Nom;
        c->Anomalie = r.Anomalie;
        c->Numero = r.Numero;
        // The rearranged chromosomes measure 1.5 + 30 = 31.5 against 30 for the normal ones, so
        // their lines cannot be mistaken for LigneNormale.
        Structure(*c, 1.5, 30, r.Jonctions, r.Centromeres, r.Anneau);
    }
    // Computed last, since the formula depends on every chromosome added above.
    k->FormuleChrom = FormuleDuCaryotype(*k);
    return k;
}

const TChromosome &Nomme(const TCaryotype &k, const std::string &nom)
{
    for (const TChromosome *c : k.ListeChromosomes)
        if (c->Nom == nom)
            return *c;
    // Throwing ends the test with the missing name, where a reference to nothing could not be
    // returned.
    throw std::runtime_error("no chromosome " + nom);
}

// Must match what the writer gives for the arms of 10 and 20 used above, since LignesS filters on
// this exact text.
const std::string LigneNormale = "<S ideogramme\t30\tUcmm >";

// The structure lines other than the normal chromosomes' ones.
std::vector<std::string> LignesS(const LignesTexte &lignes)
{
    std::vector<std::string> s;
    // Searching backwards from position 0 can only match there, which makes this a test of the
    // line's beginning.
    for (const std::string &l : lignes)
        if (l.rfind("<S ", 0) == 0 && l != LigneNormale)
            s.push_back(l);
    return s;
}

TEST(ChromosomesRemanies, WrittenReadBackAndWrittenAgainTheSame)
{
    DonneesKyx d;
    const TCaryotype &k = *CaryotypeRemanie(d);
    ASSERT_EQ(k.FormuleChrom, "45,XY,r(7)(p22q36),dic(9;20)(p13;q11.2),der(22)t(11;22)(q23;q11.2)");
    // Three fields separated by tabs follow the unit: the ring word, the joins and the further
    // centromeres. An empty field keeps its tab so that the later ones hold their place, and a
    // normal structure omits all three.
    const LignesTexte premier = DocumentCaryotype(k);
    // Only the rearranged chromosomes' structures carry the new values.
    EXPECT_EQ(LignesS(premier), (std::vector<std::string>{"<S ideogramme\t31.5\tUcmm\tAnneau\t0 28.5\t >",
                                                          "<S ideogramme\t31.5\tUcmm\t\t12.25\t21.125 >",
                                                          "<S ideogramme\t31.5\tUcmm\t\t4.5\t >"}));
    EXPECT_EQ(std::count(premier.begin(), premier.end(), LigneNormale), 40);

    // A second store receives what is read, so the comparison is between two separate karyotypes.
    DonneesKyx relu;
    const DocumentKyxLu lu = LitDocumentKyx(LignesKyx::DepuisListe(premier), relu, nullptr);
    ASSERT_EQ(lu.CaryotypesPrincipaux.size(), 1u);
    const TCaryotype &k2 = *lu.CaryotypesPrincipaux[0];
    EXPECT_EQ(k2.FormuleChrom, k.FormuleChrom);
    // The line above checks the formula text carried by the document; this one computes it again
    // from the chromosomes read back.
    EXPECT_EQ(FormuleDuCaryotype(k2), k.FormuleChrom);
    for (const char *nom : {"1", "r(7)", "dic(9;20)", "der(22)"}) {
        const TChromosome &avant = Nomme(k, nom), &apres = Nomme(k2, nom);
        EXPECT_EQ(apres.Anomalie, avant.Anomalie) << nom;
        ASSERT_EQ(apres.NombreStructures(), 1) << nom;
        const TStructureChromosome &s = *apres.ListeStructures[0], &t = *avant.ListeStructures[0];
        EXPECT_EQ(s.Anneau, t.Anneau) << nom;
        EXPECT_EQ(s.Jonctions, t.Jonctions) << nom;
        EXPECT_EQ(s.AutresCentromeres, t.AutresCentromeres) << nom;
        EXPECT_EQ(s.ListeBandes[bcLong].at(0).Libelle, "22q11.2") << nom;
    }
    EXPECT_EQ(DocumentCaryotype(k2), premier);
}

TEST(ChromosomesRemanies, DistancesInTheLocalesNumberWriting)
{
    // The writer is expected to use a decimal comma in this locale. The test fails, rather than
    // being skipped, on a machine where the locale is not installed.
    test::LocaleNumerique l("fr_FR.UTF-8");
    ASSERT_TRUE(l.ok());
    TStructureChromosome s;
    s.Nom = "i";
    s.Taille = 2.5;
    // The tiny second value shows that joins are written with an exponent when needed: with fixed
    // decimals it would come back as 0.
    s.Jonctions = {1.25, 1e-20};
    s.AutresCentromeres = {2.5};
    LignesTexte lignes;
    AjouteStructChr(s, lignes);
    ASSERT_FALSE(lignes.empty());
    EXPECT_EQ(lignes[0], "<S i\t2,5\tUccM0\t\t1,25 1E-20\t2,5 >");
    TChromosome c;
    std::size_t n = 0;
    LitStructureKyx(LignesKyx::DepuisListe(lignes), n, c);
    ASSERT_EQ(c.NombreStructures(), 1);
    EXPECT_EQ(c.ListeStructures[0]->Jonctions, s.Jonctions);
    EXPECT_EQ(c.ListeStructures[0]->AutresCentromeres, s.AutresCentromeres);
}

struct CasLigneS
{
    const char *Ligne;
    bool Anneau;
    std::vector<Real> Jonctions, Centromeres;
};

class LigneStructure : public ::testing::TestWithParam<CasLigneS>
{
};

// Whatever follows the unit, the structure and its bands are read; what does not read is passed over.
TEST_P(LigneStructure, ReadTolerantly)
{
    const CasLigneS &cas = GetParam();
    const LignesKyx lignes = LignesKyx::DepuisListe(
        LignesTexte{cas.Ligne, "<q 20 >", "1\tFF000000\t0\t20\t0\t0", "</q>", "</S>", "<S suite\t5\tUcmm >"});
    TChromosome c;
    std::size_t n = 0;
    LitStructureKyx(lignes, n, c);
    ASSERT_EQ(c.NombreStructures(), 1);
    const TStructureChromosome &s = *c.ListeStructures[0];
    EXPECT_EQ(s.Taille, 20);
    EXPECT_EQ(s.TypeMesure, ucMM);
    EXPECT_EQ(s.ListeBandes[bcLong].size(), 1u);
    EXPECT_EQ(s.Anneau, cas.Anneau);
    EXPECT_EQ(s.Jonctions, cas.Jonctions);
    EXPECT_EQ(s.AutresCentromeres, cas.Centromeres);
    // Read on to the next structure, as before.
    while (n < lignes.size() && !OuvreElement("S", lignes[n]))
        ++n;
    EXPECT_EQ(n, 5u);
}

// The ring word is accepted in either case, and another word such as "cercle" means no ring.
// Numbers may use a point or a comma and any run of spaces. A piece that is not a whole number in
// form, such as "x" or "1.2.3", is dropped while its neighbours stay, so "x 1.5 y" gives 1.5.
// Fields after the third are ignored.
INSTANTIATE_TEST_SUITE_P(
    Valeurs, LigneStructure,
    ::testing::Values(
        CasLigneS{"<S ideo\t20\tUcmm >", false, {}, {}},
        CasLigneS{"<S ideo\t20\tUcmm\tanneau >", true, {}, {}},
        CasLigneS{"<S ideo\t20\tUcmm\t\t\t >", false, {}, {}},
        CasLigneS{"<S ideo\t20\tUcmm\tAnneau\t 3  4,5 \t7.25 >", true, {3, 4.5}, {7.25}},
        CasLigneS{"<S ideo\t20\tUcmm\tcercle\tx 1.5 y\t2,5 z 1.2.3\tplus\ttard >", false, {1.5}, {2.5}},
        CasLigneS{"<S ideo\t20\tUcmm\t\t0 -1 1E+300\t\x01\x02 >", false, {0, -1, 1e300}, {}}));

} // namespace
} // namespace caryo
