#include "biology/karyotype.h"
#include "drawing/bitmap32.h"
#include "drawing/karyotype_maps.h"
#include "drawing/map_pictures.h"
#include "drawing/picture_files.h"
#include "map_test_support.h"

#include <gtest/gtest.h>

using namespace caryo;
using caryo::test::Carte;
using caryo::test::ChromosomeAvecCarte;

namespace {

// Three maps of lengths 10, 40 and 25 units with a closest gap of 5, 1 and 0.5 units, sharing stems.
struct TroisCartes
{
    std::unique_ptr<TChromosome> c1 = ChromosomeAvecCarte("1", {{"A-1", 0}, {"B-1", 5}, {"C-1", 10}});
    std::unique_ptr<TChromosome> c2 = ChromosomeAvecCarte("2", {{"A-2", 0}, {"X", 1}, {"C-2", 40}});
    std::unique_ptr<TChromosome> c3 = ChromosomeAvecCarte("3", {{"C-3", 0}, {"Y", 0.5}, {"B-3", 25}});
    TCaryotype caryotype;
    TCarteCaryotype cartes;

    TroisCartes()
    {
        auto sansCarte = std::make_unique<TChromosome>();
        caryotype.ListeChromosomes = {c1.get(), sansCarte.get(), c2.get(), c3.get()};
        for (TChromosome *c : caryotype.ListeChromosomes)
            for (auto &carte : c->ListeDonneesCartes)
                carte->Chromosome = c;
        c2->Nom = "deux";
        cartes.AjusteSur(&caryotype);
        orphelin = std::move(sansCarte);
    }
    std::unique_ptr<TChromosome> orphelin;
};

} // namespace

TEST(CarteCaryotype, AjusteSurLesChromosomesAyantUneCarte)
{
    TroisCartes t;
    ASSERT_EQ(t.cartes.NombreChromosomes(), 3);
    EXPECT_EQ(t.cartes.ListeChromosomes[1]->Nom, "deux"); // titled with its chromosome's name
    EXPECT_EQ(t.cartes.ListeChromosomes[1]->Chromosome, t.c2.get());
    EXPECT_EQ(t.cartes.ListeChromosomes[2]->Donnees, Carte(*t.c3));
    EXPECT_EQ(t.cartes.Sorte, sdCarteCaryotype);
    EXPECT_EQ(t.cartes.Copie(), nullptr);

    auto rendues = t.cartes.RazCartesChromosomes(false);
    EXPECT_EQ(rendues.size(), 3u);
    EXPECT_EQ(t.cartes.NombreChromosomes(), 0);
}

TEST(CarteCaryotype, EchelleEtLargeurCommunes)
{
    TroisCartes t;
    // Each map's own reduced scale at the height left by the margins.
    std::vector<Real> propres;
    for (auto &carte : t.cartes.ListeChromosomes) {
        Real l = 0, h = 600 - 20;
        carte->EvalueFixeTaille(l, h);
        propres.push_back(carte->Echelle);
    }
    Real l = 0, h = 0;
    t.cartes.EvalueFixeTaille(l, h);
    const Real plusPetite = std::min({propres[0], propres[1], propres[2]});
    EXPECT_DOUBLE_EQ(t.cartes.Echelle, plusPetite);
    EXPECT_DOUBLE_EQ(propres[1], plusPetite); // the longest map fills the height
    EXPECT_EQ(h, 600);
    int largeur = t.cartes.ListeChromosomes[0]->GetLargeur();
    for (auto &carte : t.cartes.ListeChromosomes) {
        EXPECT_DOUBLE_EQ(carte->Echelle, plusPetite);
        EXPECT_EQ(carte->GetLargeur(), largeur);
        EXPECT_EQ(carte->HauteurDessin, rnd(plusPetite * carte->Taille));
    }
    EXPECT_EQ(l, (5 + largeur) * 3 + 20);

    // Developed: the largest scale, which keeps the closest loci (0.5 apart on map 3) 2 pixels apart.
    t.cartes.TailleReduite = false;
    t.cartes.EvalueFixeTaille(l, h);
    EXPECT_GE(t.cartes.Echelle * 0.5, 2 - 1e-9);
    Real hauteurMax = 0;
    largeur = t.cartes.ListeChromosomes[0]->GetLargeur();
    for (auto &carte : t.cartes.ListeChromosomes) {
        EXPECT_DOUBLE_EQ(carte->Echelle, t.cartes.Echelle);
        EXPECT_EQ(carte->GetLargeur(), largeur);
        hauteurMax = std::max<Real>(hauteurMax, carte->Hauteur());
    }
    EXPECT_GE(h, 20 + 25 * 2 / 0.5);
    // At the common scale the longest map is taller than it measured alone: the drawing still holds it.
    EXPECT_GE(h, hauteurMax + 20);
}

TEST(CarteCaryotype, ReferenceEtModesDeCouleur)
{
    TroisCartes t;
    t.cartes.NumRef = 1;
    TBitmap32 bitmap(400, 700);
    bitmap.Clear();
    t.cartes.Dessines(bitmap, {0, 0});
    const auto &l = t.cartes.ListeChromosomes;
    EXPECT_TRUE(l[1]->CarteRef);
    EXPECT_FALSE(l[1]->CouleursComp);
    EXPECT_TRUE(l[0]->CouleursComp);
    EXPECT_TRUE(l[2]->CouleursComp);
    EXPECT_EQ(l[0]->LaCarteComp, l[1].get());
    // Map 0: A (position 0 of the reference, red) and C (its last position, violet-blue); B has none.
    EXPECT_EQ(l[0]->ListeCouleurs, (std::vector<TColor32>{0xFFFF0000, 0xFF000000, l[1]->ListeCouleurs[2]}));
    // The maps are drawn one width plus the gap apart, from the left margin: each title starts there.
    const int lg = l[0]->GetLargeur();
    for (int i = 0; i < 3; ++i) {
        bool encre = false;
        for (int y = 10; y < 10 + l[0]->HauteurTitre && !encre; ++y)
            for (int x = 10 + i * (5 + lg); x < 10 + i * (5 + lg) + 6; ++x)
                encre = encre || bitmap.Pixel(x, y) != 0xFFFFFFFF;
        EXPECT_TRUE(encre) << i;
    }

    // Without colour: only the flags change, the maps keep their colours.
    const auto avant = l[0]->ListeCouleurs;
    t.cartes.EnCouleur = false;
    t.cartes.Dessines(bitmap, {0, 0});
    for (auto &carte : l) {
        EXPECT_FALSE(carte->EnCouleur);
        EXPECT_FALSE(carte->CarteRef);
    }
    // Still in comparison mode, which no longer colours: the colours stay and none is counted as found.
    EXPECT_TRUE(l[0]->CouleursComp);
    EXPECT_EQ(l[0]->ListeCouleurs, avant);
    EXPECT_EQ(l[0]->AjusterCouleursSur(), 0);
}

TEST(CarteCaryotype, BasculerLesTaillesRedonneLaPremiereImage)
{
    // Map 2 has twelve positions: its count "12/12/" makes it wider than the other two.
    std::vector<std::pair<std::string, Real>> loci;
    for (int i = 0; i < 12; ++i)
        loci.emplace_back("L" + std::to_string(i) + "-2", 3.0 * i);
    TroisCartes t;
    auto douze = ChromosomeAvecCarte("douze", loci);
    Carte(*douze)->Chromosome = douze.get();
    t.caryotype.ListeChromosomes.push_back(douze.get());
    t.cartes.AjusteSur(&t.caryotype);
    ASSERT_EQ(t.cartes.NombreChromosomes(), 4);

    // Each picture evaluates the drawing twice, as a sheet's display does: once to size, once to paint.
    const auto pixels = [&t] { return PeintBitmap(ImageCartesCaryotype(t.cartes))->Image(); };
    const QImage premiere = pixels();
    const int largeur = t.cartes.ListeChromosomes[0]->GetLargeur();
    for (const auto &carte : t.cartes.ListeChromosomes)
        EXPECT_EQ(carte->GetLargeur(), largeur); // the common width
    EXPECT_EQ(t.cartes.GetLargeur(), (5 + largeur) * 4 + 20);
    for (int fois = 1; fois <= 3; ++fois) {
        EXPECT_TRUE(pixels() == premiere) << "display " << fois;
        t.cartes.TailleReduite = false;
        const QImage developpee = pixels();
        EXPECT_GT(t.cartes.ListeChromosomes[0]->GetLargeur(), largeur); // room for the names
        t.cartes.TailleReduite = true;
        EXPECT_TRUE(pixels() == premiere) << "back to the reduced size " << fois;
        for (const auto &carte : t.cartes.ListeChromosomes)
            EXPECT_EQ(carte->GetLargeur(), largeur);
    }
}

TEST(CarteCaryotype, MargesNotifientSeulementUnChangement)
{
    TCarteCaryotype cartes;
    int appels = 0;
    cartes.SetOnChange([&](TObjKyx *) { ++appels; });
    cartes.SetMargeGauche(10);
    cartes.SetMargeBas(10);
    EXPECT_EQ(appels, 0);
    cartes.SetMargeHaut(12);
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(cartes.MargeHaut(), 12);
    cartes.SetLargeur(100);
    EXPECT_EQ(cartes.GetLargeur(), 400);
    cartes.SetHauteur(50);
    EXPECT_EQ(cartes.GetHauteur(), 100);
}
