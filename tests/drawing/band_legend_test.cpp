// The key of the band colours: its lines as the band tables colour them, and the line of a join, the marks
// of the members of pairs and the stretches of recombinant chromatids only when the drawings shown hold
// them.
#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "drawing/band_legend.h"
#include "drawing/bitmap32.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/parental_marks.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace caryo;

namespace {

constexpr TColor32 Noir = 0xFF000000, Blanc = 0xFFFFFFFF;

std::unique_ptr<TBitmap32> Peint(TLegendeBandes &Legende)
{
    Real lg = 0, ht = 0;
    Legende.EvalueFixeTaille(lg, ht);
    auto b = std::make_unique<TBitmap32>(rnd(lg) + 1, rnd(ht) + 1);
    b->Clear();
    Legende.Dessines(*b, {0, 0});
    return b;
}

} // namespace

TEST(LegendeBandes, LaLigneDUneJonctionNApparaitQuAvecUneJonction)
{
    TLegendeBandes sans;
    EXPECT_FALSE(sans.Jonctions());
    const std::vector<TLegendeBandes::Entree> entrees = sans.EntreesAffichees();
    ASSERT_EQ(entrees.size(), TLegendeBandes::Entrees().size());
    for (std::size_t i = 0; i < entrees.size(); ++i)
        EXPECT_EQ(entrees[i].Texte, TLegendeBandes::Entrees()[i].Texte);

    TLegendeBandes avec;
    avec.SetJonctions(true);
    const std::vector<TLegendeBandes::Entree> plus = avec.EntreesAffichees();
    ASSERT_EQ(plus.size(), entrees.size() + 1);
    EXPECT_EQ(plus.back().Sorte, TLegendeBandes::Forme::Jonction);
    EXPECT_EQ(plus.back().Texte, "jonction d'un remaniement");

    // One line more, the key no narrower; everything above it painted as without it.
    Real lgSans = 0, htSans = 0, lgAvec = 0, htAvec = 0;
    sans.EvalueFixeTaille(lgSans, htSans);
    avec.EvalueFixeTaille(lgAvec, htAvec);
    EXPECT_GE(lgAvec, lgSans);
    EXPECT_GT(htAvec, htSans);
    const auto a = Peint(sans), b = Peint(avec);
    const int hauteurLigne = static_cast<int>(htAvec - htSans);
    const int bas = a->Height() - 1 - 5; // above the margin and the frame
    int differents = 0;
    for (int y = 0; y < bas; ++y)
        for (int x = 1; x < a->Width() - 2; ++x)
            differents += a->Pixel(x, y) != b->Pixel(x, y);
    EXPECT_EQ(differents, 0);
    // The new line's band is crossed by a black line passing both its sides, as a join crosses a chromatid.
    const int y0 = b->Height() - 1 - 5 - hauteurLigne;
    int ligne = -1;
    for (int y = y0; y < y0 + hauteurLigne && ligne < 0; ++y)
        if (b->Pixel(5, y) == Noir && b->Pixel(5 + 12, y) == Noir && b->Pixel(5 + 23, y) == Noir)
            ligne = y;
    ASSERT_GE(ligne, 0);
    EXPECT_EQ(b->Pixel(5, ligne - 3), Blanc);      // beside the band, above the line
    EXPECT_EQ(b->Pixel(5 + 12, ligne - 3), Blanc); // inside the band
}

TEST(LegendeBandes, UnCaryotypeMontreUneJonctionQuandUnDeSesChromosomesEnA)
{
    TCaryotype k;
    std::vector<std::unique_ptr<TChromosome>> chromosomes;
    for (const char *nom : {"22", "der(22)", "r(7)"}) {
        auto c = std::make_unique<TChromosome>();
        c->Nom = nom;
        TStructureChromosome *s = c->NouvelleStructure();
        s->TaillesBras = {0, 0, 10, 10};
        s->Taille = 20;
        k.ListeChromosomes.push_back(c.get());
        chromosomes.push_back(std::move(c));
    }
    chromosomes[2]->ListeStructures[0]->Anneau = true; // a ring alone is no join
    auto sch = TSchCaryotype::CreeAvec(&k);
    EXPECT_FALSE(sch->MontreDesJonctions());
    chromosomes[1]->ListeStructures[0]->Jonctions = {15};
    EXPECT_TRUE(sch->MontreDesJonctions());
}

TEST(LegendeBandes, LesMarquesDesMembresEtLesTronconsNApparaissentQuAuBesoin)
{
    using Forme = TLegendeBandes::Forme;
    struct Cas
    {
        bool Homologues, Recombinants;
        std::vector<std::string> Ajoutees;
    };
    for (const Cas &cas : {
             Cas{false, false, {}},
             Cas{true, false, {"homologue paternel (a)", "homologue maternel (b)"}},
             Cas{false, true, {"segment de l'homologue paternel (a)", "segment de l'homologue maternel (b)"}},
             Cas{true,
                 true,
                 {"homologue paternel (a)", "homologue maternel (b)", "segment de l'homologue paternel (a)",
                  "segment de l'homologue maternel (b)"}},
         }) {
        SCOPED_TRACE(::testing::Message() << cas.Homologues << cas.Recombinants);
        TLegendeBandes legende;
        legende.SetHomologues(cas.Homologues);
        legende.SetRecombinants(cas.Recombinants);
        const std::vector<TLegendeBandes::Entree> entrees = legende.EntreesAffichees();
        const std::size_t n = TLegendeBandes::Entrees().size();
        ASSERT_EQ(entrees.size(), n + cas.Ajoutees.size());
        for (std::size_t i = 0; i < cas.Ajoutees.size(); ++i) {
            const TLegendeBandes::Entree &e = entrees[n + i];
            EXPECT_EQ(e.Texte, cas.Ajoutees[i]);
            EXPECT_EQ(e.Sorte, e.Texte.rfind("segment", 0) == 0 ? Forme::Troncon : Forme::Marque);
            EXPECT_EQ(e.Homologue, e.Texte.find("(a)") != std::string::npos ? 'a' : 'b');
        }
    }
}

TEST(LegendeBandes, ChaqueLigneDessineLaMarqueOuLeTronconDesDessins)
{
    TLegendeBandes sans, avec;
    avec.SetHomologues(true);
    avec.SetRecombinants(true);
    const auto a = Peint(sans), b = Peint(avec);
    Real lgSans = 0, htSans = 0, lgAvec = 0, htAvec = 0;
    sans.EvalueFixeTaille(lgSans, htSans);
    avec.EvalueFixeTaille(lgAvec, htAvec);
    const int hauteurLigne = static_cast<int>(htAvec - htSans) / 4;
    // Everything above the new lines painted as without them.
    for (int y = 0; y < a->Height() - 1 - 5; ++y)
        for (int x = 1; x < a->Width() - 2; ++x)
            ASSERT_EQ(a->Pixel(x, y), b->Pixel(x, y)) << x << ", " << y;
    // Line by line, the middle of the sample: the father's dot blue, the mother's ring white in its middle
    // and vermillion around, the father's stretch solid blue, the mother's a white and vermillion ladder.
    const int y0 = b->Height() - 1 - 5 - 4 * hauteurLigne;
    const auto milieu = [&](int Ligne) { return y0 + Ligne * hauteurLigne + hauteurLigne / 2; };
    const int xm = 5 + 12;
    EXPECT_EQ(b->Pixel(xm, milieu(0)), BleuPaternel);
    EXPECT_EQ(b->Pixel(xm, milieu(1)), Blanc);
    EXPECT_EQ(b->Pixel(xm + 3, milieu(1)), VermillonMaternel);
    EXPECT_EQ(b->Pixel(xm - 6, milieu(0)), Blanc); // a dot, not a band
    EXPECT_EQ(b->Pixel(xm, milieu(2)), BleuPaternel);
    EXPECT_EQ(b->Pixel(xm - 6, milieu(2)), Blanc);
    std::set<TColor32> echelle;
    for (int y = milieu(3) - 4; y <= milieu(3) + 4; ++y)
        echelle.insert(b->Pixel(xm, y));
    EXPECT_EQ(echelle, (std::set<TColor32>{Blanc, VermillonMaternel}));
}

TEST(LegendeBandes, LaLegendeSuitLesDessinsDuCaryotype)
{
    TCaryotype k;
    std::vector<std::unique_ptr<TChromosome>> chromosomes;
    for (const char *nom : {"1", "1"}) {
        auto c = std::make_unique<TChromosome>();
        c->Nom = nom;
        TStructureChromosome *s = c->NouvelleStructure();
        s->TaillesBras = {0, 0, 10, 10};
        s->Taille = 20;
        k.ListeChromosomes.push_back(c.get());
        chromosomes.push_back(std::move(c));
    }
    const auto lignes = [](TCaryotype &K) {
        auto sch = TSchCaryotype::CreeAvec(&K);
        TLegendeBandes legende;
        legende.SetHomologues(true); // what an earlier page left
        legende.SuitLesDessins(sch.get());
        return std::vector<bool>{legende.Jonctions(), legende.Homologues(), legende.Recombinants()};
    };
    EXPECT_EQ(lignes(k), (std::vector<bool>{false, false, false}));
    k.Homologues = {'a', 'b'};
    EXPECT_EQ(lignes(k), (std::vector<bool>{false, true, false}));
    {
        // Names hidden for an exercise hide the marks: the key leaves them out.
        auto sch = TSchCaryotype::CreeAvec(&k);
        for (const auto &s : sch->ListeSchemasChromosomes())
            s->SetNomCache(true);
        TLegendeBandes legende;
        legende.SuitLesDessins(sch.get());
        EXPECT_FALSE(legende.Homologues());
    }
    chromosomes[1]->ListeStructures[0]->Origines = {{0, 'b'}, {12, 'a'}};
    EXPECT_EQ(lignes(k), (std::vector<bool>{false, true, true}));
    k.Homologues.clear();
    chromosomes[0]->ListeStructures[0]->Jonctions = {5};
    EXPECT_EQ(lignes(k), (std::vector<bool>{true, false, true}));
    TLegendeBandes aucune;
    aucune.SetRecombinants(true);
    aucune.SuitLesDessins(nullptr);
    EXPECT_EQ(aucune.EntreesAffichees().size(), TLegendeBandes::Entrees().size());
}
