// A band whose name its digits cannot write (A1, C1.1, 36.33a) keeps it through a document: the name goes
// in a seventh value of its line, which a reader of six values passes over, while the code keeps its place.
#include "biology/naming.h"
#include "biology/store.h"
#include "files/document/document_reader.h"
#include "files/document/document_writer.h"

#include <gtest/gtest.h>

namespace caryo {
namespace {

const TStructureChromosome &PremiereStructure(const DocumentKyxLu &Lu)
{
    return *Lu.CaryotypesPrincipaux.at(0)->ListeChromosomes.at(0)->ListeStructures.at(0);
}

TEST(NomsDeBandes, UnNomEnLettresFaitLAllerRetour)
{
    DonneesKyx source;
    TCaryotype *k = source.NouveauCaryotype();
    k->CaryoEspece = true;
    TChromosome *c = source.NouveauChromosome(k);
    c->Nom = "1";
    TStructureChromosome *s = c->NouvelleStructure();
    s->Nom = "1";
    s->Taille = 30;
    s->TaillesBras[bcLong] = 30;
    const std::vector<std::pair<std::string, std::string>> bandes{{"1", "A1"}, {"2", "B"}, {"21.3", ""}};
    for (std::size_t i = 0; i < bandes.size(); ++i) {
        TBandeChrom b;
        LitCodeBande(bandes[i].first, b);
        b.Libelle = bandes[i].second;
        b.Couleur = 0xFF000000;
        b.Debut = 10.0 * i;
        b.Fin = 10.0 * (i + 1);
        s->AjouteBande(bcLong, b);
    }
    const LignesTexte lignes = DocumentCaryotype(*k);
    EXPECT_NE(std::find(lignes.begin(), lignes.end(), "1\tFF000000\t0\t10\t0\t0\tA1"), lignes.end());
    EXPECT_NE(std::find(lignes.begin(), lignes.end(), "21.3\tFF000000\t20\t30\t0\t0"), lignes.end());

    DonneesKyx relu;
    const DocumentKyxLu lu = LitDocumentKyx(LignesKyx::DepuisListe(lignes), relu, nullptr);
    const auto &q = PremiereStructure(lu).ListeBandes[bcLong];
    ASSERT_EQ(q.size(), bandes.size());
    for (std::size_t i = 0; i < bandes.size(); ++i) {
        EXPECT_EQ(NomBande(q[i]), bandes[i].first);
        EXPECT_EQ(q[i].Libelle, bandes[i].second);
    }
}

// The name is read even when a number before it does not convert; a line of six values has none.
TEST(NomsDeBandes, LaSeptiemeValeurEstLueTelleQuelle)
{
    const LignesKyx lignes{"<?xml?>",
                           "<XKyx>",
                           "<Caryo k\t\tEspece >",
                           "<Ch 1\t\t1 >",
                           "<S 1\t30\tUccM0 >",
                           "<q 30 >",
                           "1\tzz\t0\t10\t0\t0\tA1",
                           "2\tFF000000\t10\t20\t0\t0",
                           "3\tFF000000\t20\tx\t0\t0\tC1.1",
                           "</q>",
                           "</S>",
                           "</Ch>",
                           "</Caryo>",
                           "</XKyx>"};
    DonneesKyx d;
    const DocumentKyxLu lu = LitDocumentKyx(lignes, d, nullptr);
    const auto &q = PremiereStructure(lu).ListeBandes[bcLong];
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].Libelle, "A1");
    EXPECT_EQ(q[0].Couleur, 0u); // as before: the colour that does not convert and what follows it are 0
    EXPECT_EQ(q[0].Fin, 0);
    EXPECT_EQ(q[1].Libelle, "");
    EXPECT_EQ(q[2].Libelle, "C1.1");
    EXPECT_EQ(q[2].Fin, 0);
}

} // namespace
} // namespace caryo
