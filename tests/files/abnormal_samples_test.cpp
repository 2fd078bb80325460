// The abnormal karyotype samples of samples/anomalies/ read as documents: each gives the karyotype of its
// formula, one per cell line for a mosaic, with the rearranged chromosomes the formula names.
#include "biology/chromosome.h"
#include "biology/iscn/karyotype_formula.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "files/document/document_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caryo {
namespace {

// One sample file with what reading it must give. Formule and Lignes overlap on purpose: the test
// rebuilds the first from the second.
struct CasEchantillon
{
    // Name without folder or extension; the test adds both.
    const char *Fichier;
    const char *Formule;
    std::vector<std::string> Lignes;   // each cell line as its karyotype's title ends, with its cell count
    std::vector<std::string> Remanies; // the rearranged chromosomes of the first line, in its order
};

// GoogleTest finds this operator through the namespace of the type and uses it to name the sample
// in failure messages, in place of a dump of its bytes.
std::ostream &operator<<(std::ostream &os, const CasEchantillon &c)
{
    return os << c.Fichier;
}

class EchantillonsAnormaux : public ::testing::TestWithParam<CasEchantillon>
{
};

// The line's formula without its cell count: "45,X[6]" gives "45,X".
std::string SansCellules(const std::string &Ligne)
{
    // Without a bracket find gives npos, and substr then returns the whole line.
    return Ligne.substr(0, Ligne.find('['));
}

std::size_t Nombre(const std::string &Ligne)
{
    // The chromosome count is the number before the first comma: "47,XY,+21" gives 47. Text that
    // does not start with a number makes stoul throw.
    return std::stoul(Ligne.substr(0, Ligne.find(',')));
}

TEST_P(EchantillonsAnormaux, ReadsAsTheKaryotypeOfItsFormula)
{
    const CasEchantillon &cas = GetParam();
    DonneesKyx donnees;
    const DocumentKyxLu lu = OuvreFichierKyx(
        std::string(CARYO_SOURCE_DIR) + "/samples/anomalies/" + cas.Fichier + ".XKyx", donnees, nullptr);
    // Has to be fatal: the loop indexes the karyotypes by the position of the expected lines.
    ASSERT_EQ(lu.CaryotypesPrincipaux.size(), cas.Lignes.size());

    std::string formule = cas.Lignes.size() > 1 ? "mos " : "";
    for (std::size_t i = 0; i < cas.Lignes.size(); ++i) {
        const TCaryotype &k = *lu.CaryotypesPrincipaux[i];
        const std::string &ligne = cas.Lignes[i];
        // The formula computed from the chromosomes carries no cell count, while the title checked
        // next does.
        EXPECT_EQ(FormuleDuCaryotype(k), SansCellules(ligne));
        EXPECT_TRUE(k.Nom.ends_with(" : " + ligne)) << k.Nom;
        EXPECT_FALSE(k.CaryoEspece);
        // A fused chromosome counts once: "45,XX,der(14;21)(q10;q10)" must list 45 objects.
        EXPECT_EQ(k.ListeChromosomes.size(), Nombre(ligne));
        formule += (i ? "/" : "") + ligne;
    }
    // Checks the table row against itself: "mos " + "45,X[6]" + "/" + "46,XX[14]" must give the
    // full formula.
    EXPECT_EQ(formule, cas.Formule);

    // Chromosomes count as rearranged when Anomalie is filled. An extra but normal one, as in a
    // trisomy, adds no name, hence the empty lists in the table.
    std::vector<std::string> remanies;
    for (const TChromosome *c : lu.CaryotypesPrincipaux.front()->ListeChromosomes)
        if (!c->Anomalie.empty()) {
            remanies.push_back(c->Nom);
            // Each band of a rearranged chromosome keeps its address on the human chromosomes.
            ASSERT_FALSE(c->ListeStructures.empty()) << c->Nom;
            // Goes through the bands of every arm of the first structure; the check above makes
            // front() valid.
            for (const auto &bandes : c->ListeStructures.front()->ListeBandes)
                for (const TBandeChrom &b : bandes)
                    EXPECT_FALSE(b.Libelle.empty()) << c->Nom;
        }
    EXPECT_EQ(remanies, cas.Remanies);
}

// The tests are named by index because GoogleTest does not accept the hyphens of the file names.
// Inserting a row before the end therefore renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Humain400, EchantillonsAnormaux,
    ::testing::Values(
        CasEchantillon{"trisomie-21", "47,XY,+21", {"47,XY,+21"}, {}},
        CasEchantillon{"syndrome-de-turner", "45,X", {"45,X"}, {}},
        CasEchantillon{"syndrome-de-klinefelter", "47,XXY", {"47,XXY"}, {}},
        CasEchantillon{"translocation-9-22",
                       "46,XY,t(9;22)(q34;q11.2)",
                       {"46,XY,t(9;22)(q34;q11.2)"},
                       {"der(9)", "der(22)"}},
        CasEchantillon{"translocation-robertsonienne-14-21",
                       "45,XX,der(14;21)(q10;q10)",
                       {"45,XX,der(14;21)(q10;q10)"},
                       {"der(14;21)"}},
        CasEchantillon{"trisomie-21-par-translocation",
                       "46,XY,der(14;21)(q10;q10),+21",
                       {"46,XY,der(14;21)(q10;q10),+21"},
                       {"der(14;21)"}},
        CasEchantillon{"cri-du-chat", "46,XY,del(5)(p15.2)", {"46,XY,del(5)(p15.2)"}, {"del(5)"}},
        CasEchantillon{"isochromosome-x", "46,X,i(X)(q10)", {"46,X,i(X)(q10)"}, {"i(X)"}},
        CasEchantillon{"anneau-7", "46,XX,r(7)(p22q36)", {"46,XX,r(7)(p22q36)"}, {"r(7)"}},
        CasEchantillon{"mosaique-turner", "mos 45,X[6]/46,XX[14]", {"45,X[6]", "46,XX[14]"}, {}}),
    [](const auto &info) { return "cas" + std::to_string(info.index); });

TEST(EchantillonsAnormauxAnneau, TheRingIsClosedOnItself)
{
    DonneesKyx donnees;
    const DocumentKyxLu lu =
        OuvreFichierKyx(std::string(CARYO_SOURCE_DIR) + "/samples/anomalies/anneau-7.XKyx", donnees, nullptr);
    ASSERT_EQ(lu.CaryotypesPrincipaux.size(), 1u);
    // The name is checked only on a chromosome that has a ring, so without this count a document
    // with no ring at all would pass.
    int anneaux = 0;
    for (const TChromosome *c : lu.CaryotypesPrincipaux.front()->ListeChromosomes)
        if (!c->ListeStructures.empty() && c->ListeStructures.front()->Anneau) {
            ++anneaux;
            EXPECT_EQ(c->Nom, "r(7)");
        }
    EXPECT_EQ(anneaux, 1);
}

} // namespace
} // namespace caryo
