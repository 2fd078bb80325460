// The formulas of the sample species documents and of karyotypes derived from them, as the reader gives them.
#include "biology/chromosome.h"
#include "biology/iscn/karyotype_formula.h"
#include "biology/karyotype.h"

#include "iscn_samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace caryo {
namespace {

using iscn::test::Echantillon;

// The species documents hold both sexes, so their formula names the two joined by "ou". CaryoMale
// and CaryoFemelle each derive a karyotype of one sex, whose formula is one half of it.
TEST(FormuleEchantillons, SpeciesAndDerivedKaryotypes)
{
    struct Cas
    {
        const char *Document, *Espece, *Male, *Femelle;
    };
    for (const Cas &cas : {Cas{"homo-sapiens-400.XKyx", "46,XX ou 46,XY", "46,XY", "46,XX"},
                           Cas{"mus-musculus.XKyx", "40,XX ou 40,XY", "40,XY", "40,XX"}}) {
        const TCaryotype &espece = Echantillon(cas.Document);
        EXPECT_EQ(FormuleDuCaryotype(espece), cas.Espece) << cas.Document;
        EXPECT_EQ(FormuleDuCaryotype(*espece.CaryoMale()), cas.Male) << cas.Document;
        EXPECT_EQ(FormuleDuCaryotype(*espece.CaryoFemelle()), cas.Femelle) << cas.Document;
    }
}

TEST(FormuleEchantillons, AGameteLackingAChromosomeOfTheSpecies)
{
    const auto gamete = Echantillon("homo-sapiens-400.XKyx").CaryoMale()->CaryoGamete("Y");
    ASSERT_TRUE(gamete);
    EXPECT_EQ(FormuleDuCaryotype(*gamete), "23,Y");
    auto &liste = gamete->ListeChromosomes;
    // Only the gamete's own list loses its 21, because the sample is shared by every test that
    // reads it and must stay as it was. The count falls from 23 to 22, and the formula names the
    // absent chromosome as -21.
    liste.erase(
        std::remove_if(liste.begin(), liste.end(), [](const TChromosome *c) { return c->Nom == "21"; }),
        liste.end());
    EXPECT_EQ(FormuleDuCaryotype(*gamete), "22,Y,-21");
}

} // namespace
} // namespace caryo
