/*
 * Checks what a karyotype tells about itself (its sex letters, sex, ploidy and number of types)
 * and what is derived from it: male and female individuals, gametes and fusions of two karyotypes.
 * Test karyotypes come from a Fabrique, which owns the chromosomes and the karyotypes it makes,
 * while derivations come back as separate objects whose lists point to the same chromosomes. Many
 * tests chain the steps as reproduction does: a species karyotype gives individuals, these give
 * gametes, and two gametes fuse into a zygote. Most checks compare lists of names in order, so the
 * order of the chromosomes counts as part of the result.
 */
#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/naming.h"
#include "karyotype_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace caryo;
using caryo::test::Fabrique;
using caryo::test::Noms;

namespace {

// The letters of the sex chromosomes sorted by the exchange sort as it is defined: for every pair i < j,
// a Y at i and an X at j, or a W at i and a Z at j, are exchanged.
std::string ChromSexuelsParEchanges(const TCaryotype &k)
{
    // Slow reference for the random test below. For Y, W, Y, Z, X the first Y changes place with
    // the last X, then W with Z, which gives XZYWY. X and Y only ever trade places with each
    // other, as do Z and W, so the two families keep the positions they hold between them.
    std::string s;
    for (const TChromosome *c : k.ListeChromosomes)
        if (EstChromosomeSexuel(c->Nom))
            s += LettreChromosome(c->Nom);
    // Written as i + 1 < size because size() - 1 would wrap round to a huge value on an empty
    // string.
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        for (std::size_t j = i + 1; j < s.size(); ++j)
            if ((s[j] == 'X' && s[i] == 'Y') || (s[j] == 'Z' && s[i] == 'W'))
                std::swap(s[i], s[j]);
    return s;
}

// What a derivation copies from its source, and the two flags it clears.
void VerifieDerive(const TCaryotype &derive, const TCaryotype &source)
{
    // Both flags must be false even when the source is a species karyotype, since a derived
    // karyotype stands for an individual or a gamete.
    EXPECT_FALSE(derive.CaryoEspece);
    EXPECT_FALSE(derive.Comparaison);
    EXPECT_EQ(derive.EspeceDiploide, source.EspeceDiploide);
    EXPECT_EQ(derive.ChromSexDet, source.ChromSexDet);
    EXPECT_EQ(derive.TypeDetSexe, source.TypeDetSexe);
    EXPECT_TRUE(EstLaMemeEspece(derive.Espece, source.Espece));
    // The common name gets its own check because the full names expected in these tests are built
    // with it.
    EXPECT_EQ(derive.Espece.NomCommun, source.Espece.NomCommun);
}

} // namespace

TEST(ChromSexuels, LettresDansLOrdreCanonique)
{
    struct Cas
    {
        std::vector<std::string> noms;
        const char *attendu;
        bool xyzw;
    };
    // The letter comes from the name's first character in upper case, so x1 counts as X, while an
    // empty name counts for nothing. XYZW is true exactly in the rows where at least one such
    // letter is found.
    const Cas cas[] = {
        {Noms({"Y", "1", "X"}), "XY", true},
        {Noms({"Y", "X", "X"}), "XXY", true},
        {Noms({"W", "Z"}), "ZW", true},
        {Noms({"W", "Y", "Z", "X"}), "ZXWY", true},
        {Noms({"1", "2"}), "", false},
        {Noms({}), "", false},
        {Noms({"x1", "y", "3"}), "XY", true},
        {Noms({"", "A", "B"}), "", false},
        {Noms({"Y", "W", "Y", "Z", "X"}), "XZYWY", true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.attendu);
        Fabrique f;
        const TCaryotype *k = f.Caryotype(c.noms);
        EXPECT_EQ(k->ChromSexuels(), c.attendu);
        EXPECT_EQ(k->XYZW(), c.xyzw);
    }
}

TEST(ChromSexuels, MemeResultatQueLeTriParEchangesSurDesListesAuHasard)
{
    // The seed is fixed so that a failing trial can be run again with the same library. The trial
    // number in the message tells how far the sequence had got.
    std::mt19937 alea(2024);
    // Eight of the eleven names are sex chromosomes, in both cases, so the lists are dense in
    // exchanges; the other three must be skipped without disturbing the order.
    const std::vector<std::string> lettres = {"X", "Y", "Z", "W", "x", "y", "z", "w", "1", "A", ""};
    // The upper bound is inclusive, hence size() - 1. Likewise the lengths run from 0 to 40, so
    // empty lists are drawn too.
    std::uniform_int_distribution<std::size_t> choix(0, lettres.size() - 1);
    std::uniform_int_distribution<int> longueur(0, 40);
    for (int essai = 0; essai < 2000; ++essai) {
        std::vector<std::string> noms(static_cast<std::size_t>(longueur(alea)));
        for (std::string &nom : noms)
            nom = lettres[choix(alea)];
        Fabrique f;
        const TCaryotype *k = f.Caryotype(noms);
        ASSERT_EQ(k->ChromSexuels(), ChromSexuelsParEchanges(*k)) << "essai " << essai;
    }
}

TEST(CaryoMaleFemelle, TablesDesSystemesDeDeterminationDuSexe)
{
    struct Cas
    {
        const char *systeme;
        std::vector<std::string> espece;
        TTypeDetSexe type;
        char lettre;
        std::vector<std::string> male, femelle;
        const char *nomMale;
        const char *nomFemelle;
        TSexe sexeMale, sexeFemelle;
    };
    // Autosomes come first and doubled, then the sex chromosomes in the order of the source: Y, X
    // in the second row gives a male ending in Y, X. With one sex chromosome the dose makes the
    // difference, X against X X for tsX0 and Z Z against Z for tsZ0. For tsHD the male keeps the
    // single set and only the female is doubled. The last row shows that name and sex are settled
    // separately: the X and Y put a sex word in the name, yet Sexe() stays smIndet under ts00.
    const Cas cas[] = {
        {"XY", Noms({"1", "2", "X", "Y"}), tsXY, 'Y', Noms({"1", "1", "2", "2", "X", "Y"}),
         Noms({"1", "1", "2", "2", "X", "X"}), "Caryotype de souris (Mus musculus) mâle",
         "Caryotype de souris (Mus musculus) femelle", smMale, smFemelle},
        {"XY par X", Noms({"1", "Y", "X"}), tsXY, 'X', Noms({"1", "1", "Y", "X"}), Noms({"1", "1", "X", "X"}),
         "Caryotype de souris (Mus musculus) mâle", "Caryotype de souris (Mus musculus) femelle", smMale,
         smFemelle},
        {"X0", Noms({"1", "X"}), tsX0, 'X', Noms({"1", "1", "X"}), Noms({"1", "1", "X", "X"}),
         "Caryotype de souris (Mus musculus) mâle", "Caryotype de souris (Mus musculus) femelle", smMale,
         smFemelle},
        {"ZW", Noms({"1", "Z", "W"}), tsZW, 'W', Noms({"1", "1", "Z", "Z"}), Noms({"1", "1", "Z", "W"}),
         "Caryotype de souris (Mus musculus) mâle", "Caryotype de souris (Mus musculus) femelle", smMale,
         smFemelle},
        {"ZW par Z", Noms({"1", "W", "Z"}), tsZW, 'Z', Noms({"1", "1", "Z", "Z"}), Noms({"1", "1", "W", "Z"}),
         "Caryotype de souris (Mus musculus) mâle", "Caryotype de souris (Mus musculus) femelle", smMale,
         smFemelle},
        {"Z0", Noms({"1", "Z"}), tsZ0, 'Z', Noms({"1", "1", "Z", "Z"}), Noms({"1", "1", "Z"}),
         "Caryotype de souris (Mus musculus) mâle", "Caryotype de souris (Mus musculus) femelle", smMale,
         smFemelle},
        {"HD", Noms({"1", "2"}), tsHD, ' ', Noms({"1", "2"}), Noms({"1", "1", "2", "2"}),
         "Caryotype de souris (Mus musculus) mâle", "Caryotype de souris (Mus musculus)", smMale, smFemelle},
        {"00", Noms({"1", "2"}), ts00, ' ', Noms({"1", "1", "2", "2"}), Noms({"1", "1", "2", "2"}),
         "Caryotype de souris (Mus musculus)", "Caryotype de souris (Mus musculus)", smIndet, smIndet},
        {"00 avec X et Y", Noms({"1", "X", "Y"}), ts00, ' ', Noms({"1", "1", "X", "Y"}),
         Noms({"1", "1", "X", "X"}), "Caryotype de souris (Mus musculus) mâle",
         "Caryotype de souris (Mus musculus) femelle", smIndet, smIndet},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.systeme);
        Fabrique f;
        TCaryotype *espece = f.Caryotype(c.espece, true, c.type, c.lettre);
        // A species karyotype lists the chromosomes of both sexes, so it has no sex of its own.
        EXPECT_EQ(espece->Sexe(), smIndet);

        const auto male = espece->CaryoMale();
        // Must be an ASSERT: the derivation can return null, and the next lines dereference it.
        ASSERT_TRUE(male);
        EXPECT_EQ(Noms(*male), c.male);
        EXPECT_EQ(male->Nom, c.nomMale);
        EXPECT_EQ(male->Sexe(), c.sexeMale);
        VerifieDerive(*male, *espece);

        const auto femelle = espece->CaryoFemelle();
        ASSERT_TRUE(femelle);
        EXPECT_EQ(Noms(*femelle), c.femelle);
        EXPECT_EQ(femelle->Nom, c.nomFemelle);
        EXPECT_EQ(femelle->Sexe(), c.sexeFemelle);
        VerifieDerive(*femelle, *espece);
    }
}

TEST(CaryoMaleFemelle, UnCaryotypeDIndividuEstDoubleEncore)
{
    Fabrique f;
    // Doubling does not look at what is already there: the two copies of 1 become four. The sex
    // chromosomes follow their own rule, so the male still has one X and one Y, and the female
    // loses Y and gets X twice.
    const TCaryotype *male = f.Caryotype({"1", "1", "X", "Y"});
    EXPECT_EQ(Noms(*male->CaryoMale()), Noms({"1", "1", "1", "1", "X", "Y"}));
    EXPECT_EQ(Noms(*male->CaryoFemelle()), Noms({"1", "1", "1", "1", "X", "X"}));
    // Autosomes first, then the sex chromosomes in their own order; W is left out of a male, Y of a female.
    const TCaryotype *melange = f.Caryotype({"W", "2", "y", "Z", "x", "1"});
    // The letters decide here, not the system, which is tsXY by default: Z is doubled in the male
    // and x in the female. Names keep the case they were given.
    EXPECT_EQ(Noms(*melange->CaryoMale()), Noms({"2", "2", "1", "1", "y", "Z", "Z", "x"}));
    EXPECT_EQ(Noms(*melange->CaryoFemelle()), Noms({"2", "2", "1", "1", "W", "Z", "x", "x"}));
}

TEST(CaryoMaleFemelle, AucunDeriveDUneComparaison)
{
    Fabrique f;
    // The same list gives a male and a female in the test above, so the flag alone is what makes
    // each derivation return null.
    TCaryotype *k = f.Caryotype({"1", "1", "X", "Y"});
    k->Comparaison = true;
    EXPECT_EQ(k->CaryoMale(), nullptr);
    EXPECT_EQ(k->CaryoFemelle(), nullptr);
    EXPECT_EQ(k->CaryoGamete("Y"), nullptr);
    EXPECT_EQ(k->CaryoGamete(""), nullptr);
}

TEST(Sexe, PremiereRegleQuiSApplique)
{
    struct Cas
    {
        const char *titre;
        std::vector<std::string> noms;
        TTypeDetSexe type;
        char lettre;
        TSexe attendu;
    };
    // When X or Z determines the sex, its dose is weighed against the other letter: X X Y is
    // female but X X Y Y is male. When Y or W does, its presence is enough, so X X Y is male. For
    // tsX0 and tsZ0 the number of copies decides whatever the letter, as the rows with Y and W
    // show, and for tsHD ploidy alone decides. The letter must be an upper-case one: y, a blank or
    // a null character gives smIndet, as does a haploid set under tsXY.
    const Cas cas[] = {
        {"X X Y par X", Noms({"X", "X", "Y"}), tsXY, 'X', smFemelle},
        {"X Y par X", Noms({"1", "1", "X", "Y"}), tsXY, 'X', smMale},
        {"X X Y Y par X", Noms({"1", "1", "X", "X", "Y", "Y"}), tsXY, 'X', smMale},
        {"X X par X", Noms({"1", "1", "X", "X"}), tsXY, 'X', smFemelle},
        {"X Y par Y", Noms({"1", "1", "X", "Y"}), tsXY, 'Y', smMale},
        {"X X Y par Y", Noms({"1", "1", "X", "X", "Y"}), tsXY, 'Y', smMale},
        {"X X par Y", Noms({"1", "1", "X", "X"}), tsXY, 'Y', smFemelle},
        {"Z W par W", Noms({"1", "1", "Z", "W"}), tsZW, 'W', smFemelle},
        {"Z Z par W", Noms({"1", "1", "Z", "Z"}), tsZW, 'W', smMale},
        {"Z Z W par Z", Noms({"1", "1", "Z", "Z", "W"}), tsZW, 'Z', smMale},
        {"Z W par Z", Noms({"1", "1", "Z", "W"}), tsZW, 'Z', smFemelle},
        {"Z Z par Z", Noms({"1", "1", "Z", "Z"}), tsZW, 'Z', smMale},
        {"X0 un X", Noms({"1", "1", "X"}), tsX0, 'X', smMale},
        {"X0 deux X", Noms({"1", "1", "X", "X"}), tsX0, 'Y', smFemelle},
        {"Z0 un Z", Noms({"1", "1", "Z"}), tsZ0, 'Z', smFemelle},
        {"Z0 deux Z", Noms({"1", "1", "Z", "Z"}), tsZ0, 'W', smMale},
        {"lettre blanche", Noms({"1", "1", "X", "Y"}), tsXY, ' ', smIndet},
        {"lettre nulle", Noms({"1", "1", "X", "Y"}), tsXY, '\0', smIndet},
        {"lettre minuscule", Noms({"1", "1", "X", "Y"}), tsXY, 'y', smIndet},
        {"sans système", Noms({"1", "1", "X", "Y"}), ts00, 'Y', smIndet},
        {"haploïde", Noms({"1", "2", "X"}), tsXY, 'X', smIndet},
        {"sans chromosome sexuel", Noms({"1", "1", "2", "2"}), tsXY, 'Y', smIndet},
        {"haplodiploïde diploïde", Noms({"1", "1", "2", "2"}), tsHD, ' ', smFemelle},
        {"haplodiploïde haploïde", Noms({"1", "2"}), tsHD, ' ', smMale},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.titre);
        Fabrique f;
        TCaryotype *k = f.Caryotype(c.noms, false, c.type, c.lettre);
        EXPECT_EQ(k->Sexe(), c.attendu);
        // A comparison has no sex, and neither has a species karyotype.
        k->Comparaison = true;
        EXPECT_EQ(k->Sexe(), smIndet);
        // Cleared before the next flag is set, so that each of the two checks rests on one flag
        // only.
        k->Comparaison = false;
        k->CaryoEspece = true;
        EXPECT_EQ(k->Sexe(), smIndet);
    }
}

namespace {

// n autosomes named 1…p, each repeated twice while repetitions remain, then the extra names.
std::vector<std::string> AvecRepetitions(int total, int repetitions, std::vector<std::string> fin = {})
{
    // For a total of 10 and 3 repetitions the result is 1, 1, 2, 2, 3, 3, 4, 5, 6, 7. The extra
    // names count towards the total, so with X at the end one autosome fewer is made.
    std::vector<std::string> noms;
    int numero = 1;
    while (static_cast<int>(noms.size() + fin.size()) < total) {
        noms.push_back(std::to_string(numero));
        // The total is tested again between the two copies, otherwise a pair begun on the last
        // free place would make the list one name too long. The total thus wins over the number of
        // repetitions asked for.
        if (repetitions > 0 && static_cast<int>(noms.size() + fin.size()) < total) {
            noms.push_back(std::to_string(numero));
            --repetitions;
        }
        ++numero;
    }
    noms.insert(noms.end(), fin.begin(), fin.end());
    return noms;
}

} // namespace

TEST(Diploide, SeuilDeRepetitions)
{
    struct Cas
    {
        const char *titre;
        std::vector<std::string> noms;
        bool attendu;
    };
    // The number of repetitions must exceed the threshold, not just reach it, which is why the
    // rows come in pairs on either side of it. Copies need not be adjacent (1, 2, 1) and case is
    // ignored. In the row with i(X) and X there is one repetition; six chromosomes give a
    // threshold of 1, lowered to 0 by the sex chromosome, so the answer is true. In the last row
    // the markers would have made a fourth repetition and tipped the result.
    const Cas cas[] = {
        {"1 1", Noms({"1", "1"}), true},
        {"1 2", Noms({"1", "2"}), false},
        {"vide", {}, false},
        {"un seul", Noms({"1"}), false},
        {"1 2 1", Noms({"1", "2", "1"}), true},
        {"casse ignorée", Noms({"a", "A"}), true},
        {"X x", Noms({"X", "x"}), true},
        {"humain", AvecRepetitions(46, 22, {"X", "Y"}), true},
        {"gamète de 23", AvecRepetitions(23, 0, {"X"}), false},
        // 10 chromosomes: threshold 3, lowered to 2 with a sex chromosome.
        {"10 avec 3 répétitions", AvecRepetitions(10, 3), false},
        {"10 avec 4 répétitions", AvecRepetitions(10, 4), true},
        {"10 avec X et 2 répétitions", AvecRepetitions(10, 2, {"X"}), false},
        {"10 avec X et 3 répétitions", AvecRepetitions(10, 3, {"X"}), true},
        // 5 chromosomes: threshold 0, not lowered below 0 by a sex chromosome.
        {"5 sans répétition avec X", AvecRepetitions(5, 0, {"X"}), false},
        {"5 avec 1 répétition avec X", AvecRepetitions(5, 1, {"X"}), true},
        // 6 chromosomes: threshold 1, lowered to 0 by a sex chromosome.
        {"6 avec 1 répétition", AvecRepetitions(6, 1), false},
        {"6 avec 1 répétition et Y", AvecRepetitions(6, 1, {"Y"}), true},
        // A rearranged chromosome counts in its pair: 4 repetitions over a threshold of 3.
        {"10 dont un der(4)", Noms({"1", "1", "2", "2", "3", "3", "4", "der(4)", "5", "6"}), true},
        {"6 avec i(X) et X", Noms({"1", "2", "3", "4", "X", "i(X)"}), true},
        // A marker stands in no pair: two are no repetition.
        {"10 dont deux marqueurs", Noms({"1", "1", "2", "2", "3", "3", "mar", "mar", "5", "6"}), false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.titre);
        Fabrique f;
        TCaryotype *k = f.Caryotype(c.noms);
        EXPECT_EQ(k->Diploide(), c.attendu);
        // The flag overrides the count: even the lists found diploid just above are no longer so
        // once they describe a species.
        k->CaryoEspece = true;
        EXPECT_FALSE(k->Diploide());
    }
}

TEST(NombreTypes, NomsDistinctsSaufPourUneEspece)
{
    Fabrique f;
    // Case is ignored, so the distinct names are 1, x, Y, 2 and a, five in all. For a species
    // karyotype each entry counts, repeated or not, hence 8.
    TCaryotype *k = f.Caryotype({"1", "1", "x", "X", "Y", "2", "a", "A"});
    EXPECT_EQ(k->NombreTypes(), 5);
    k->CaryoEspece = true;
    EXPECT_EQ(k->NombreTypes(), 8);
    EXPECT_EQ(f.Caryotype({})->NombreTypes(), 0);
}

TEST(CaryoGamete, GametesDUneEspeceEtDUnIndividu)
{
    Fabrique f;
    TCaryotype *espece = f.Caryotype({"1", "2", "X", "Y"}, true);
    const auto gameteEspece = espece->CaryoGamete("y");
    ASSERT_TRUE(gameteEspece);
    // The letter asked for matches whatever its case, and the chromosome keeps its own spelling.
    EXPECT_EQ(Noms(*gameteEspece), Noms({"1", "2", "Y"}));
    EXPECT_EQ(gameteEspece->Nom, "Caryotype de gamète de souris (Mus musculus)");
    VerifieDerive(*gameteEspece, *espece);
    // An empty string asks for no sex chromosome. A string of two letters matches no single
    // chromosome, so XY leaves just the autosomes too.
    EXPECT_EQ(Noms(*espece->CaryoGamete("")), Noms({"1", "2"}));
    EXPECT_EQ(Noms(*espece->CaryoGamete("XY")), Noms({"1", "2"}));

    // The male has 1, 1, 2, 2, X, Y, so its gametes show the halving of the pairs, where the
    // species karyotype above had one of each to begin with.
    const auto male = espece->CaryoMale();
    const auto gameteY = male->CaryoGamete("Y");
    ASSERT_TRUE(gameteY);
    EXPECT_EQ(Noms(*gameteY), Noms({"1", "2", "Y"}));
    // This sex word is not mere display: fusion reads it back from the name to tell two gametes of
    // the same sex from a fertile pair.
    EXPECT_EQ(gameteY->Nom, "Caryotype de gamète mâle de souris (Mus musculus)");
    VerifieDerive(*gameteY, *male);
    EXPECT_EQ(Noms(*male->CaryoGamete("")), Noms({"1", "2"}));
    EXPECT_EQ(Noms(*male->CaryoGamete("x")), Noms({"1", "2", "X"}));

    const auto femelle = espece->CaryoFemelle();
    const auto gameteX = femelle->CaryoGamete("X");
    ASSERT_TRUE(gameteX);
    EXPECT_EQ(Noms(*gameteX), Noms({"1", "2", "X"}));
    EXPECT_EQ(gameteX->Nom, "Caryotype de gamète femelle de souris (Mus musculus)");

    // Without a sex system the gamete's name has no sex word.
    TCaryotype *sansSysteme = f.Caryotype({"1", "1", "2", "2"}, false, ts00, ' ');
    // Under ts00 the sex is smIndet even though the karyotype is diploid, so there is no word to
    // put in.
    EXPECT_EQ(sansSysteme->CaryoGamete("")->Nom, "Caryotype de gamète de souris (Mus musculus)");

    // A haploid karyotype gives no gamete.
    EXPECT_EQ(gameteY->CaryoGamete("Y"), nullptr);
}

TEST(CaryoGamete, LePremierHomologueDeChaquePaire)
{
    Fabrique f;
    TCaryotype *k = f.Caryotype({});
    // Local objects let the test compare addresses, which tells which of two homologues was kept;
    // names alone could not settle it where case is ignored.
    TChromosome premier, second, x;
    premier.Nom = "a";
    second.Nom = "A";
    x.Nom = "X";
    k->ListeChromosomes = {&x, &premier, &second, &x};
    const auto gamete = k->CaryoGamete("X");
    ASSERT_TRUE(gamete);
    // a and A form one pair, and the first one listed is kept. X stays ahead of the autosome
    // because a gamete follows the order of its source, unlike the male and female derivations,
    // which move sex chromosomes to the end.
    EXPECT_EQ(gamete->ListeChromosomes, (std::vector<TChromosome *>{&x, &premier}));
}

TEST(FusionCaryotypes, ZygoteGametesEtHybrides)
{
    Fabrique f;
    TCaryotype *espece = f.Caryotype({"1", "2", "X", "Y"}, true);
    const auto male = espece->CaryoMale();
    const auto femelle = espece->CaryoFemelle();
    const auto ovule = femelle->CaryoGamete("X");
    const auto spermY = male->CaryoGamete("Y");
    const auto spermX = male->CaryoGamete("X");

    const auto zygote = ovule->FusionCaryotypes(*spermY);
    // The lists 1, 2, X and 1, 2, Y are taken in turn, one chromosome from each, which brings
    // homologues side by side.
    EXPECT_EQ(Noms(*zygote), Noms({"1", "1", "2", "2", "X", "Y"}));
    EXPECT_FALSE(zygote->Comparaison);
    EXPECT_FALSE(zygote->CaryoEspece);
    EXPECT_EQ(zygote->Nom, "Caryotype de souris (Mus musculus) mâle");
    EXPECT_EQ(zygote->Sexe(), smMale);
    EXPECT_EQ(zygote->ChromSexDet, 'Y');
    EXPECT_TRUE(EstLaMemeEspece(zygote->Espece, espece->Espece));

    const auto fille = ovule->FusionCaryotypes(*spermX);
    EXPECT_EQ(fille->Nom, "Caryotype de souris (Mus musculus) femelle");

    // Same species and both haploid, but both of male origin: the result is marked as a comparison
    // and so has no sex, yet it keeps the species' sex-determining letter.
    const auto deuxMales = spermX->FusionCaryotypes(*spermY);
    EXPECT_EQ(deuxMales->Nom,
              "Réunion artificielle des chromosomes de 2 gamètes mâles de souris (Mus musculus)");
    EXPECT_TRUE(deuxMales->Comparaison);
    EXPECT_EQ(deuxMales->ChromSexDet, 'Y');

    const auto deuxFemelles = ovule->FusionCaryotypes(*femelle->CaryoGamete("X"));
    EXPECT_EQ(deuxFemelles->Nom,
              "Réunion artificielle des chromosomes de 2 gamètes femelles de souris (Mus musculus)");
    EXPECT_TRUE(deuxFemelles->Comparaison);
}

TEST(FusionCaryotypes, UnMotEnTeteDuNomNeComptePas)
{
    Fabrique f;
    TCaryotype *a = f.Caryotype({"1", "X"});
    TCaryotype *b = f.Caryotype({"1", "Y"});
    // The sex of a gamete is read from its name, and only when the word follows something else.
    // Here just b counts as male, so the fusion is a zygote; once a is renamed with the word at
    // its end, both are male and the result becomes a comparison. Changing how names are worded
    // can therefore change what a fusion returns.
    a->Nom = "mâle a";
    b->Nom = "b mâle";
    const auto zygote = a->FusionCaryotypes(*b);
    EXPECT_FALSE(zygote->Comparaison);
    EXPECT_EQ(zygote->Nom, "Caryotype de souris (Mus musculus) mâle");
    a->Nom = "a mâle";
    EXPECT_TRUE(a->FusionCaryotypes(*b)->Comparaison);
}

TEST(FusionCaryotypes, EntrelacementEtNomsDesComparaisons)
{
    Fabrique f;
    // Each name tells its list and its rank, so the expected strings show the interleaving
    // directly: one from each in turn, starting with the object the method is called on, then the
    // rest of the longer list.
    TCaryotype *a = f.Caryotype({"a1", "a2", "a3"});
    TCaryotype *b = f.Caryotype({"b1", "b2", "b3", "b4", "b5"});
    b->Espece = test::Ours();
    EXPECT_EQ(Noms(*a->FusionCaryotypes(*b)), Noms({"a1", "b1", "a2", "b2", "a3", "b3", "b4", "b5"}));
    EXPECT_EQ(Noms(*b->FusionCaryotypes(*a)), Noms({"b1", "a1", "b2", "a2", "b3", "a3", "b4", "b5"}));
    // An empty partner adds nothing and leaves the order as it was.
    EXPECT_EQ(Noms(*a->FusionCaryotypes(*f.Caryotype({}))), Noms({"a1", "a2", "a3"}));

    // Two haploid karyotypes of different species: a hybrid, which stays a comparison.
    const auto hybride = a->FusionCaryotypes(*b);
    EXPECT_EQ(hybride->Nom,
              "Caryotype hypothétique d'hybryde de souris (Mus musculus) et d'ours (Ursus arctos)");
    EXPECT_TRUE(hybride->Comparaison);
    EXPECT_FALSE(hybride->CaryoEspece);
    // Two different species leave no single one to record, so the species is empty and the
    // sex-determining letter is null.
    EXPECT_TRUE(hybride->Espece.Genre.empty());
    EXPECT_EQ(hybride->ChromSexDet, '\0');

    // Two species karyotypes.
    a->CaryoEspece = b->CaryoEspece = true;
    const auto comparaison = a->FusionCaryotypes(*b);
    EXPECT_EQ(comparaison->Nom,
              "Comparaison des chromosomes de souris (Mus musculus) et d'ours (Ursus arctos)");
    EXPECT_TRUE(comparaison->Comparaison);
    EXPECT_FALSE(comparaison->CaryoEspece);
    EXPECT_TRUE(comparaison->Espece.Genre.empty());

    // A species karyotype with a haploid one of the same species: a hybrid too.
    b->CaryoEspece = false;
    b->Espece = test::Souris();
    EXPECT_EQ(a->FusionCaryotypes(*b)->Nom,
              "Caryotype hypothétique d'hybryde de souris (Mus musculus) et de souris (Mus musculus)");

    // A diploid karyotype with anything but a second species karyotype: abnormal.
    TCaryotype *diploide = f.Caryotype({"1", "1", "2", "2"});
    for (const TCaryotype *autre : {static_cast<const TCaryotype *>(a), static_cast<const TCaryotype *>(b),
                                    static_cast<const TCaryotype *>(diploide)}) {
        EXPECT_EQ(diploide->FusionCaryotypes(*autre)->Nom, "Caryotype hypothétique anormal");
        EXPECT_EQ(autre->FusionCaryotypes(*diploide)->Nom, "Caryotype hypothétique anormal");
    }
}

TEST(FusionCaryotypes, EspeceDiploideSeulementSiLesDeux)
{
    Fabrique f;
    TCaryotype *a = f.Caryotype({"1"});
    TCaryotype *b = f.Caryotype({"1"});
    EXPECT_TRUE(a->FusionCaryotypes(*b)->EspeceDiploide);
    // The factory sets the property to true, so one change is enough to test the mixed case, again
    // from both sides.
    b->EspeceDiploide = false;
    EXPECT_FALSE(a->FusionCaryotypes(*b)->EspeceDiploide);
    EXPECT_FALSE(b->FusionCaryotypes(*a)->EspeceDiploide);
}

TEST(IndicesAleatoires, PermutationDeZeroANMoinsUn)
{
    // Starts with two values so that the calls with 0 and -3 prove that the list is emptied, not
    // merely left alone.
    TListeAleatoire liste{5, 6};
    IndicesAleatoires(0, liste);
    EXPECT_TRUE(liste.empty());
    IndicesAleatoires(-3, liste);
    EXPECT_TRUE(liste.empty());
    IndicesAleatoires(1, liste);
    EXPECT_EQ(liste, TListeAleatoire{0});

    for (std::int32_t n : {2, 4, 17, 1000}) {
        IndicesAleatoires(n, liste);
        // The size must be right before the loop below indexes the sorted copy up to n - 1.
        ASSERT_EQ(liste.size(), static_cast<std::size_t>(n));
        TListeAleatoire triee = liste;
        // Sorted, a permutation of 0 to n - 1 has the value i at index i, so a repeated, missing
        // or out-of-range value shows up at once.
        std::sort(triee.begin(), triee.end());
        for (std::int32_t i = 0; i < n; ++i)
            EXPECT_EQ(triee[static_cast<std::size_t>(i)], i);
    }

    // Drawn afresh each time: 4! orders, and fifty draws do not all give the same one.
    std::set<TListeAleatoire> ordres;
    for (int i = 0; i < 50; ++i) {
        IndicesAleatoires(4, liste);
        ordres.insert(liste);
    }
    // There are 24 orders of four indices. If all were equally likely, fifty identical draws would
    // have a chance of 1 in 24 to the power 49, so a failure here is not bad luck.
    EXPECT_GT(ordres.size(), 1u);
}

// The short names a page tab shows: what each derivation made, the full names left as they are.
TEST(NomCourt, ChaqueDerivationDitCeQuElleAFait)
{
    Fabrique f;
    TCaryotype *espece = f.Caryotype({"1", "2", "X", "Y"}, true);
    // Left on tsXY but without sex chromosomes, so neither sex can be told and the short name
    // falls back to Individu. The next karyotype has the same names under tsHD, where ploidy alone
    // gives the sex.
    TCaryotype *sansSexe = f.Caryotype({"1", "2"}, true);
    TCaryotype *haplodiploide = f.Caryotype({"1", "2"}, true, tsHD);
    const auto male = espece->CaryoMale();
    const auto femelle = espece->CaryoFemelle();
    const auto ovule = femelle->CaryoGamete("X");
    const auto spermY = male->CaryoGamete("Y");
    const auto spermX = male->CaryoGamete("X");
    TCaryotype *autre = f.Caryotype({"1", "X"}, true);
    // Set before any derivation, because derived karyotypes copy the species of their source; the
    // gamete made next must already be a bear's to give a hybrid.
    autre->Espece = test::Ours();
    const auto ovuleOurs = autre->CaryoFemelle()->CaryoGamete("X");

    const struct
    {
        const char *Cas;
        // Holds its own copy of the text, since many rows read it from a derived karyotype that is
        // a temporary and is gone once the table is built.
        std::string Obtenu;
        std::string Attendu;
    } cas[] = {
        {"read from a document", espece->NomCourt, ""},
        {"male", male->NomCourt, "Mâle"},
        {"female", femelle->NomCourt, "Femelle"},
        {"no sex chromosomes", sansSexe->CaryoMale()->NomCourt, "Individu"},
        {"haplodiploid male", haplodiploide->CaryoMale()->NomCourt, "Mâle"},
        {"haplodiploid female", haplodiploide->CaryoFemelle()->NomCourt, "Femelle"},
        {"female gamete", ovule->NomCourt, "Gamète (X)"},
        {"male gamete Y", spermY->NomCourt, "Gamète (Y)"},
        {"gamete without sex chromosome", male->CaryoGamete("")->NomCourt, "Gamète"},
        {"species gamete", espece->CaryoGamete("Y")->NomCourt, "Gamète (Y)"},
        {"zygote", ovule->FusionCaryotypes(*spermY)->NomCourt, "Zygote"},
        {"two male gametes", spermX->FusionCaryotypes(*spermY)->NomCourt, "Gamètes mâles"},
        {"two female gametes", ovule->FusionCaryotypes(*femelle->CaryoGamete("X"))->NomCourt,
         "Gamètes femelles"},
        {"two species", espece->FusionCaryotypes(*autre)->NomCourt, "Comparaison"},
        {"with a diploid", male->FusionCaryotypes(*spermY)->NomCourt, "Anormal"},
        {"gametes of two species", spermY->FusionCaryotypes(*ovuleOurs)->NomCourt, "Hybride"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(c.Obtenu, c.Attendu) << c.Cas;
    // The zygote keeps the name its sex gives it.
    EXPECT_EQ(ovule->FusionCaryotypes(*spermY)->Nom, "Caryotype de souris (Mus musculus) mâle");
}
