// Which member of its pair each chromosome of a derived karyotype is: the father's 'a' or the mother's 'b',
// as the male and female karyotypes, the gametes and the zygotes tell them.
#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "karyotype_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace caryo;
using caryo::test::Fabrique;
using caryo::test::Noms;

namespace {

// The marks side by side, one letter per chromosome ('-' where the karyotype tells nothing), so that a table
// reads them against the names.
std::string Marques(const TCaryotype &k)
{
    std::string s;
    for (std::size_t i = 0; i < k.ListeChromosomes.size(); ++i)
        s += k.Homologue(i) == 0 ? '-' : k.Homologue(i);
    return s;
}

} // namespace

TEST(Homologues, MaleEtFemelleDeChaqueSystemeDeDeterminationDuSexe)
{
    struct Cas
    {
        const char *systeme;
        std::vector<std::string> espece;
        TTypeDetSexe type;
        char lettre;
        std::vector<std::string> male;
        const char *marquesMale;
        std::vector<std::string> femelle;
        const char *marquesFemelle;
    };
    const Cas cas[] = {
        // The male's X is his mother's, his Y his father's; a female's W is her mother's.
        {"XY", Noms({"1", "2", "X", "Y"}), tsXY, 'Y', Noms({"1", "1", "2", "2", "X", "Y"}), "ababba",
         Noms({"1", "1", "2", "2", "X", "X"}), "ababab"},
        {"XY listed Y first", Noms({"1", "Y", "X"}), tsXY, 'X', Noms({"1", "1", "Y", "X"}), "abab",
         Noms({"1", "1", "X", "X"}), "abab"},
        {"X0", Noms({"1", "X"}), tsX0, 'X', Noms({"1", "1", "X"}), "abb", Noms({"1", "1", "X", "X"}), "abab"},
        {"ZW", Noms({"1", "Z", "W"}), tsZW, 'W', Noms({"1", "1", "Z", "Z"}), "abab",
         Noms({"1", "1", "Z", "W"}), "abab"},
        {"ZW listed W first", Noms({"1", "W", "Z"}), tsZW, 'Z', Noms({"1", "1", "Z", "Z"}), "abab",
         Noms({"1", "1", "W", "Z"}), "abba"},
        {"Z0", Noms({"1", "Z"}), tsZ0, 'Z', Noms({"1", "1", "Z", "Z"}), "abab", Noms({"1", "1", "Z"}), "aba"},
        // A haplodiploid male has no pair to tell apart.
        {"HD", Noms({"1", "2"}), tsHD, ' ', Noms({"1", "2"}), "--", Noms({"1", "1", "2", "2"}), "abab"},
        {"00", Noms({"1", "2"}), ts00, ' ', Noms({"1", "1", "2", "2"}), "abab", Noms({"1", "1", "2", "2"}),
         "abab"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.systeme);
        Fabrique f;
        const TCaryotype *espece = f.Caryotype(c.espece, true, c.type, c.lettre);
        EXPECT_TRUE(espece->Homologues.empty());
        const auto male = espece->CaryoMale();
        const auto femelle = espece->CaryoFemelle();
        EXPECT_EQ(Noms(*male), c.male);
        EXPECT_EQ(Marques(*male), c.marquesMale);
        EXPECT_EQ(Noms(*femelle), c.femelle);
        EXPECT_EQ(Marques(*femelle), c.marquesFemelle);
    }
}

TEST(Homologues, UnGameteGardeLaMarqueDeChaqueChromosomeQuIlPrend)
{
    Fabrique f;
    TCaryotype *espece = f.Caryotype({"1", "2", "X", "Y"}, true);
    const auto male = espece->CaryoMale();
    EXPECT_EQ(Marques(*male->CaryoGamete("Y")), "aaa");
    EXPECT_EQ(Marques(*male->CaryoGamete("X")), "aab");

    // The gamete copies the marks it finds rather than telling them anew: the first copy of each pair it
    // takes is here the mother's.
    TCaryotype *parent = f.Caryotype({"1", "1", "2", "2", "X", "X"});
    parent->Homologues = {'b', 'a', 'b', 'a', 'a', 'b'};
    EXPECT_EQ(Marques(*parent->CaryoGamete("X")), "bba");
    // A karyotype that tells nothing gives a gamete that tells nothing.
    parent->Homologues.clear();
    EXPECT_TRUE(parent->CaryoGamete("X")->Homologues.empty());
}

TEST(Homologues, LeZygoteTientDuGameteDuPereSesChromosomesA)
{
    Fabrique f;
    TCaryotype *espece = f.Caryotype({"1", "2", "X", "Y"}, true);
    const auto male = espece->CaryoMale();
    const auto femelle = espece->CaryoFemelle();
    const auto ovule = femelle->CaryoGamete("X");
    const auto spermY = male->CaryoGamete("Y");
    const auto spermX = male->CaryoGamete("X");
    TCaryotype *sansNomA = f.Caryotype({"1", "2"});
    TCaryotype *sansNomB = f.Caryotype({"1", "2", "X"});
    TCaryotype *sansNomW = f.Caryotype({"1", "2", "W"});
    TCaryotype *petitX = f.Caryotype({"1", "x"});
    TCaryotype *petitY = f.Caryotype({"1", "y"});
    struct Cas
    {
        const char *quoi;
        const TCaryotype *premier, *second;
        const char *marques; // the fused list alternates first, second
    };
    const Cas cas[] = {
        {"the Y's gamete second", ovule.get(), spermY.get(), "bababa"},
        {"the Y's gamete first", spermY.get(), ovule.get(), "ababab"},
        {"no Y: the male gamete by name", ovule.get(), spermX.get(), "bababa"},
        {"no Y: the other of the female gamete", spermX.get(), ovule.get(), "ababab"},
        {"the W's gamete is the mother's", sansNomW, sansNomA, "babab"},
        {"a Y named in lower case", petitX, petitY, "baba"},
        {"nothing tells: the first is the father's", sansNomA, sansNomB, "ababb"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        const auto zygote = c.premier->FusionCaryotypes(*c.second);
        ASSERT_FALSE(zygote->Comparaison);
        EXPECT_EQ(Marques(*zygote), c.marques);
    }
    // Two gametes of one sex make no individual: nothing to tell.
    EXPECT_TRUE(spermX->FusionCaryotypes(*spermY)->Homologues.empty());
}

TEST(Homologues, DansLOrdreDeLaListe)
{
    struct Cas
    {
        std::vector<std::string> noms;
        const char *marques;
    };
    const Cas cas[] = {
        {Noms({"1", "2", "1", "1", "2"}), "aabbb"},
        // A rearranged chromosome is a copy of the pair whose centromere it has.
        {Noms({"14", "der(14;21)", "21"}), "aba"},
        {Noms({"22", "der(22)", "?del(5)", "5"}), "abab"},
        // The sex chromosomes are one pair; a Y is the father's, a W the mother's, wherever they stand.
        {Noms({"X", "Y"}), "ba"},
        {Noms({"Y", "X"}), "ab"},
        {Noms({"X", "X", "Y"}), "bba"},
        {Noms({"X", "Y", "Y"}), "baa"},
        {Noms({"X", "X"}), "ab"},
        {Noms({"X", "i(X)"}), "ab"},
        {Noms({"X"}), "a"},
        {Noms({"W", "Z"}), "ba"},
        {Noms({"Z", "Z"}), "ab"},
        // A marker stands in no pair.
        {Noms({"mar", "1", "mar"}), "-a-"},
    };
    for (const Cas &c : cas) {
        Fabrique f;
        TCaryotype *k = f.Caryotype(c.noms);
        k->Homologues = HomologuesDansLOrdre(k->ListeChromosomes);
        EXPECT_EQ(Marques(*k), c.marques) << ::testing::PrintToString(c.noms);
    }
}
