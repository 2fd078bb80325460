#include "biology/store.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(donnees.NumeroChromo(c), 1);
    EXPECT_EQ(donnees.NumeroChromo(nullptr), -1);
}

TEST(DonneesKyx, LesIndividusSontLibeResTousEnsemble)
{
    DonneesKyx donnees;
    TIndividu *i = donnees.NouvelIndividu();
    EXPECT_EQ(i->Nombre, 1);
    EXPECT_EQ(i->Sexe, smIndet);
    EXPECT_FALSE(i->LocalisationGeo.EstLocalise());
    EXPECT_EQ(i->LocalisationGeo.Latitude, 100);
    EXPECT_EQ(i->LocalisationGeo.Longitude, 200);
    donnees.NouvelIndividu();
    EXPECT_EQ(donnees.NombreIndividus(), 2);
    donnees.RazTousIndividus();
    EXPECT_EQ(donnees.NombreIndividus(), 0);
}
