// The stretches of a recombinant chromatid through a document: a structure's runs as a seventh value of its
// line, a map's as an eighth value of its line, read back into their Origines; a chromosome without them
// written as before.
#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/meiosis.h"
#include "biology/store.h"
#include "files/document/document_reader.h"
#include "files/document/document_writer.h"

#include "iscn_samples.h"
#include "locale_guard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace caryo {
namespace {

using iscn::test::Echantillon;

using Troncons = std::vector<TronconParental>;

struct Relu
{
    DonneesKyx Donnees;
    const TCaryotype *Caryotype = nullptr;
    std::string Texte;
};

void AllerRetour(const TCaryotype &k, Relu &r)
{
    r.Texte = TexteDocumentKyx(DocumentCaryotype(k));
    const DocumentKyxLu lu = LitDocumentKyx(LignesKyx::DepuisTexte(r.Texte), r.Donnees, nullptr);
    ASSERT_EQ(lu.CaryotypesPrincipaux.size(), 1u);
    r.Caryotype = lu.CaryotypesPrincipaux.front();
}

// Every chromosome read back carries the runs of the one written, on its structures and on its maps;
// the number of recombinant chromatids (those with runs) is added to Recombinees.
void CompareTroncons(const TCaryotype &Ecrit, const TCaryotype &Lu, int &Recombinees)
{
    ASSERT_EQ(Lu.ListeChromosomes.size(), Ecrit.ListeChromosomes.size());
    for (std::size_t i = 0; i < Ecrit.ListeChromosomes.size(); ++i) {
        const TChromosome &e = *Ecrit.ListeChromosomes[i], &l = *Lu.ListeChromosomes[i];
        SCOPED_TRACE(e.Nom);
        ASSERT_EQ(l.NombreStructures(), e.NombreStructures());
        ASSERT_EQ(l.NombreCartes(), e.NombreCartes());
        for (std::size_t s = 0; s < e.ListeStructures.size(); ++s)
            EXPECT_EQ(l.ListeStructures[s]->Origines, e.ListeStructures[s]->Origines);
        for (std::size_t c = 0; c < e.ListeDonneesCartes.size(); ++c)
            EXPECT_EQ(l.ListeDonneesCartes[c]->Origines, e.ListeDonneesCartes[c]->Origines);
        if (!e.ListeStructures.empty() && !e.ListeStructures.front()->Origines.empty()) {
            ++Recombinees;
            // Each map of a recombinant chromatid tells the same runs as its structure.
            for (const auto &carte : e.ListeDonneesCartes)
                EXPECT_EQ(carte->Origines.size(), e.ListeStructures.front()->Origines.size());
        }
    }
}

TEST(TronconsDocument, GametesDUneMeioseAvecCrossingOverRelusAvecLeursTroncons)
{
    const auto femelle = Echantillon("mus-musculus-cartes.XKyx").CaryoFemelle();
    // Written with either decimal separator, read back in the same locale.
    for (const auto &[locale, graine] : {std::pair{"C", 3u}, std::pair{"fr_FR.UTF-8", 11u}}) {
        SCOPED_TRACE(locale);
        test::LocaleNumerique l(locale);
        ASSERT_TRUE(l.ok());
        OptionsMeiose o;
        o.CrossingOver = true;
        o.Graine = graine;
        const ResultatMeiose m = Meiose(*femelle, o);
        ASSERT_TRUE(m.Valide());
        ASSERT_EQ(m.Gametes.size(), 4u);
        int recombinees = 0;
        for (const GameteMeiose &g : m.Gametes) {
            const TCaryotype &gamete = *g.Caryotype;
            Relu r;
            AllerRetour(gamete, r);
            ASSERT_NE(r.Caryotype, nullptr);
            CompareTroncons(gamete, *r.Caryotype, recombinees);
            EXPECT_EQ(r.Caryotype->FormuleChrom, g.Formule);
            EXPECT_EQ(r.Caryotype->Homologues, gamete.Homologues);
            // Written again from what was read: the same text, every start exactly as it was.
            EXPECT_EQ(TexteDocumentKyx(DocumentCaryotype(*r.Caryotype)), r.Texte);
        }
        // Every pair of the female's 20 has at least one chiasma, so two of its four chromatids or more
        // recombine.
        EXPECT_GE(recombinees, 2 * 20);
    }
}

TEST(TronconsDocument, LesTronconsEnValeursAjouteesAuxLignes)
{
    struct Cas
    {
        const char *Quoi;
        bool Anneau;
        std::vector<Real> Jonctions;
        Troncons Structure, Carte;
        std::string LigneS, LigneCarte;
        // Read back, when not the runs written.
        std::optional<Troncons> RelusS = {}, RelusCarte = {};
    };
    const Cas cas[] = {
        {"none: the lines as they always were",
         false,
         {},
         {},
         {},
         "<S s\t31.5\tUcmm >",
         "<CarteG m\tUccM0\t2\t82\t0\t10\t70 >"},
        {"runs alone: the three values of a rearrangement left empty before them",
         false,
         {},
         {{0, 'a'}, {12.25, 'b'}},
         {{2, 'a'}, {33.5, 'b'}},
         "<S s\t31.5\tUcmm\t\t\t\ta0 b12.25 >",
         "<CarteG m\tUccM0\t2\t82\t0\t10\t70\ta2 b33.5 >"},
        {"runs after a ring's joins",
         true,
         {10.5},
         {{0, 'b'}, {3, 'a'}, {20.125, 'b'}},
         {{2, 'b'}, {9, 'a'}, {66, 'b'}},
         "<S s\t31.5\tUcmm\tAnneau\t10.5\t\tb0 a3 b20.125 >",
         "<CarteG m\tUccM0\t2\t82\t0\t10\t70\tb2 a9 b66 >"},
        {"starts of seventeen digits written whole",
         false,
         {},
         {{0, 'a'}, {0.1 + 0.2, 'b'}},
         {{2, 'a'}, {2 + 1.0 / 3, 'b'}},
         "<S s\t31.5\tUcmm\t\t\t\ta0 b0.30000000000000004 >",
         "<CarteG m\tUccM0\t2\t82\t0\t10\t70\ta2 b2.3333333333333335 >"},
        {"a run of neither member left out",
         false,
         {},
         {{0, 'a'}, {5, '\0'}, {9, 'b'}},
         {{2, 'c'}},
         "<S s\t31.5\tUcmm\t\t\t\ta0 b9 >",
         "<CarteG m\tUccM0\t2\t82\t0\t10\t70 >",
         Troncons{{0, 'a'}, {9, 'b'}},
         Troncons{}},
    };
    test::LocaleNumerique locale("C");
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.Quoi);
        TChromosome chromosome;
        chromosome.Nom = "1";
        TStructureChromosome &s = *chromosome.NouvelleStructure();
        s.Nom = "s";
        s.Taille = 31.5;
        s.TypeMesure = ucMM;
        s.Anneau = c.Anneau;
        s.Jonctions = c.Jonctions;
        s.Origines = c.Structure;
        TDonneesCarte &carte = *chromosome.NouvelleCarte();
        carte.Nom = "m";
        carte.TypeMesure = ucCM0;
        carte.Debut = 2;
        carte.Fin = 82;
        carte.TailleBrasCourt = 10;
        carte.TailleBrasLong = 70;
        carte.Origines = c.Carte;
        LignesTexte lignes;
        AjouteChromosome(chromosome, false, lignes);
        ASSERT_GE(lignes.size(), 4u);
        EXPECT_EQ(lignes[1], c.LigneS);
        EXPECT_EQ(lignes[lignes.size() - 3], c.LigneCarte);

        DonneesKyx d;
        std::size_t n = 0;
        const TChromosome *lu = LitChromosomeKyx(LignesKyx::DepuisListe(lignes), n, d, nullptr);
        ASSERT_NE(lu, nullptr);
        ASSERT_EQ(lu->NombreStructures(), 1);
        ASSERT_EQ(lu->NombreCartes(), 1);
        EXPECT_EQ(lu->ListeStructures[0]->Origines, c.RelusS.value_or(s.Origines));
        EXPECT_EQ(lu->ListeStructures[0]->Jonctions, s.Jonctions);
        EXPECT_EQ(lu->ListeStructures[0]->Anneau, s.Anneau);
        EXPECT_EQ(lu->ListeDonneesCartes[0]->Origines, c.RelusCarte.value_or(carte.Origines));
    }
}

} // namespace
} // namespace caryo
