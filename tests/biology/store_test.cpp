/*
 * Checks how the store creates, lists, numbers and clears its objects. The creating calls hand out
 * plain pointers to objects that the store's own lists hold, so the tests compare those pointers
 * with the lists. A chromosome made for a karyotype is also linked to it in both directions, while
 * a derived karyotype goes through Conserve and stays outside the list.
 */
#include "biology/store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace caryo;

TEST(DonneesKyx, NouveauChromosomeDUnCaryotypeLeRattacheEtCopieLEspece)
{
    DonneesKyx donnees;
    TCaryotype *k = donnees.NouveauCaryotype();
    k->Espece.Genre = "Mus";
    TChromosome *libre = donnees.NouveauChromosome();
    TChromosome *c = donnees.NouveauChromosome(k);
    EXPECT_EQ(donnees.NombreCaryotypes(), 1);
    EXPECT_EQ(donnees.NombreChromosomes(), 2);
    ASSERT_EQ(k->ListeChromosomes.size(), 1u);
    EXPECT_EQ(k->ListeChromosomes[0], c);
    EXPECT_EQ(c->Caryotypes, std::vector<TCaryotype *>{k});
    EXPECT_EQ(c->Espece.Genre, "Mus");
    EXPECT_TRUE(libre->Caryotypes.empty());
    // libre was created first and took number 0, though it belongs to no karyotype.
    EXPECT_EQ(donnees.NumeroChromo(c), 1);
    EXPECT_EQ(donnees.NumeroChromo(nullptr), -1);
}

TEST(DonneesKyx, LesIndividusSontLiberesTousEnsemble)
{
    DonneesKyx donnees;
    TIndividu *i = donnees.NouvelIndividu();
    EXPECT_EQ(i->Nombre, 1);
    EXPECT_EQ(i->Sexe, smIndet);
    EXPECT_FALSE(i->LocalisationGeo.EstLocalise());
    // 100 and 200 lie beyond the 90 and 180 degrees of real coordinates, so a new individual
    // cannot pass for one placed at 0, 0.
    EXPECT_EQ(i->LocalisationGeo.Latitude, 100);
    EXPECT_EQ(i->LocalisationGeo.Longitude, 200);
    donnees.NouvelIndividu();
    EXPECT_EQ(donnees.NombreIndividus(), 2);
    donnees.RazTousIndividus();
    EXPECT_EQ(donnees.NombreIndividus(), 0);
}

TEST(DonneesKyx, ListesEnOrdreDeCreation)
{
    DonneesKyx donnees;
    TCaryotype *k1 = donnees.NouveauCaryotype();
    TCaryotype *k2 = donnees.NouveauCaryotype();
    EXPECT_EQ(donnees.NombreCaryotypes(), 2);
    EXPECT_EQ(donnees.LesCaryotypes[0].get(), k1);
    EXPECT_EQ(donnees.LesCaryotypes[1].get(), k2);
    EXPECT_TRUE(k1->ListeChromosomes.empty());

    // Without a karyotype, the chromosome is only registered.
    TChromosome *c0 = donnees.NouveauChromosome(nullptr);
    TChromosome *c1 = donnees.NouveauChromosome(k2);
    TChromosome *c2 = donnees.NouveauChromosome(k2);
    EXPECT_TRUE(c0->Caryotypes.empty());
    EXPECT_EQ(k2->ListeChromosomes, (std::vector<TChromosome *>{c1, c2}));
    EXPECT_EQ(donnees.NumeroChromo(c0), 0);
    // The number is the place in the whole store, counted from 0: c2 is second in its karyotype
    // but third overall.
    EXPECT_EQ(donnees.NumeroChromo(c2), 2);

    // A chromosome that the store does not hold has no number.
    TChromosome ailleurs;
    EXPECT_EQ(donnees.NumeroChromo(&ailleurs), -1);

    // The species is copied when the chromosome is made, not shared afterwards.
    k2->Espece.Genre = "Ursus";
    // c1 was made while the genus of k2 was still empty.
    EXPECT_TRUE(c1->Espece.Genre.empty());
    TChromosome *c3 = donnees.NouveauChromosome(k2);
    EXPECT_EQ(c3->Espece.Genre, "Ursus");
}

TEST(DonneesKyx, LesIndividusRecreesApresRemiseAZero)
{
    DonneesKyx donnees;
    for (int i = 0; i < 3; ++i)
        donnees.NouvelIndividu()->Nom = "individu " + std::to_string(i);
    donnees.RazTousIndividus();
    EXPECT_TRUE(donnees.LesIndividus.empty());
    donnees.RazTousIndividus(); // nothing to free
    TIndividu *nouveau = donnees.NouvelIndividu();
    EXPECT_EQ(donnees.NombreIndividus(), 1);
    EXPECT_EQ(donnees.LesIndividus[0].get(), nouveau);
    EXPECT_TRUE(nouveau->Nom.empty());
}

TEST(DonneesKyx, UnCaryotypeDeriveConservePourLaSession)
{
    DonneesKyx donnees;
    TCaryotype *espece = donnees.NouveauCaryotype();
    espece->CaryoEspece = true;
    donnees.NouveauChromosome(espece)->Nom = "1";
    TCaryotype *male = donnees.Conserve(espece->CaryoMale());
    ASSERT_NE(male, nullptr);
    // The species karyotype lists chromosome 1 once; the male one derived from it carries the
    // pair.
    EXPECT_EQ(male->ListeChromosomes.size(), 2u);
    EXPECT_EQ(donnees.NombreCaryotypes(), 1); // kept, but not registered
    // Null passes through, so the result of a derivation can be handed over without testing it
    // first.
    EXPECT_EQ(donnees.Conserve(nullptr), nullptr);
}
