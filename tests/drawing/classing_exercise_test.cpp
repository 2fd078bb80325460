// The classification exercise on a karyotype drawing: one draw per seed, names hidden and a few
// chromosomes upside down; places checked against the classified order, homologues interchangeable; the
// solution is the classification.
#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "drawing/bitmap32.h"
#include "drawing/classing_exercise.h"
#include "drawing/karyotype_ideogram.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace caryo;

namespace {

// A karyotype whose chromosomes have one structure of a given size: a trisomy of 2 made by fusion (a
// gamete carrying two 2 with a normal one), X and Y.
struct Caryo
{
    TCaryotype k;
    std::vector<std::unique_ptr<TChromosome>> chromosomes;

    Caryo()
    {
        for (const char *nom : {"2", "X", "1", "Y", "2", "1", "3", "2", "3", "X"})
            Ajoute(nom);
    }
    void Ajoute(const std::string &nom)
    {
        const Real taille = 40 + 3 * static_cast<Real>(chromosomes.size());
        auto c = std::make_unique<TChromosome>();
        c->Nom = nom;
        TStructureChromosome *s = c->NouvelleStructure();
        s->Chromosome = c.get();
        s->TaillesBras = {0, 0, taille / 2, taille / 2};
        s->Taille = taille;
        TBandeChrom b;
        b.Numero1 = 1;
        b.Fin = taille / 2;
        b.Couleur = 0xFF808080;
        s->AjouteBande(bcCourt, b);
        s->AjouteBande(bcLong, b);
        k.ListeChromosomes.push_back(c.get());
        chromosomes.push_back(std::move(c));
    }
};

const std::vector<std::string> Classes{"1", "1", "2", "2", "2", "3", "3", "X", "X", "Y"};

std::vector<std::string> NomsAffiches(const TSchCaryotype &sch)
{
    std::vector<std::string> noms;
    for (const TSchChromosome *s : sch.ListeAffichage())
        noms.push_back(s->Nom);
    return noms;
}

std::vector<int> Rotations(const TSchCaryotype &sch)
{
    std::vector<int> r;
    for (const TSchChromosome *s : sch.ListeAffichage())
        r.push_back(s->Rotation());
    return r;
}

// The student's moves: each place in turn receives a chromosome of its name, from further on.
void ClasseParEchanges(ExerciceClassement &e, const TSchCaryotype &sch)
{
    for (int i = 0; i < e.NombrePlaces(); ++i)
        for (int j = i; j < e.NombrePlaces(); ++j)
            if (sch.LeChromosome(j)->Nom == e.NomsClasses()[static_cast<std::size_t>(i)]) {
                e.Echange(i, j);
                break;
            }
}

} // namespace

TEST(ClassingExercise, OneDrawPerSeedNamesHiddenAFewUpsideDown)
{
    Caryo a, b;
    const auto schA = TSchCaryotype::CreeAvec(&a.k);
    const auto schB = TSchCaryotype::CreeAvec(&b.k);
    // A drawing already classified is shuffled all the same.
    schA->SetClasses(true);
    const ExerciceClassement exA(*schA, 2024);
    const ExerciceClassement exB(*schB, 2024);
    EXPECT_EQ(exA.NomsClasses(), Classes);
    EXPECT_FALSE(schA->Classes());
    EXPECT_EQ(NomsAffiches(*schA), NomsAffiches(*schB));
    EXPECT_EQ(Rotations(*schA), Rotations(*schB));
    EXPECT_NE(NomsAffiches(*schA), Classes);
    int tournes = 0;
    for (const TSchChromosome *s : schA->ListeAffichage()) {
        EXPECT_TRUE(s->NomCache()) << s->Nom;
        EXPECT_TRUE(s->Rotation() == 0 || s->Rotation() == 180) << s->Nom;
        tournes += s->Rotation() == 180;
    }
    EXPECT_EQ(tournes, 1);

    // Other seeds give other draws.
    bool autre = false;
    for (std::uint32_t graine = 1; graine < 6 && !autre; ++graine) {
        Caryo c;
        const auto sch = TSchCaryotype::CreeAvec(&c.k);
        const ExerciceClassement ex(*sch, graine);
        autre = NomsAffiches(*sch) != NomsAffiches(*schA);
    }
    EXPECT_TRUE(autre);
}

TEST(ClassingExercise, PlacesCheckedHomologuesInterchangeableUpsideDownWrong)
{
    Caryo c;
    const auto sch = TSchCaryotype::CreeAvec(&c.k);
    ExerciceClassement ex(*sch, 7);
    ClasseParEchanges(ex, *sch);
    ASSERT_EQ(NomsAffiches(*sch), Classes);
    // Every name in its place, but the chromosome turned counts as wrong until turned back.
    int tourne = -1;
    for (int i = 0; i < ex.NombrePlaces(); ++i)
        if (sch->LeChromosome(i)->Rotation() == 180)
            tourne = i;
    ASSERT_GE(tourne, 0);
    EXPECT_EQ(ex.Verifie(), 9);
    EXPECT_FALSE(ex.Resultats()[static_cast<std::size_t>(tourne)]);
    sch->LeChromosome(tourne)->SetRotation(0);
    EXPECT_EQ(ex.Verifie(), 10);

    struct Cas
    {
        int i, j;
        int justes;
        std::vector<int> faux;
    };
    for (const Cas &cas : {Cas{0, 1, 10, {}}, Cas{2, 4, 10, {}}, Cas{7, 8, 10, {}}, Cas{0, 9, 8, {0, 9}},
                           Cas{4, 5, 8, {4, 5}}, Cas{8, 9, 8, {8, 9}}}) {
        TSchChromosome *avant = sch->LeChromosome(cas.i);
        ex.Echange(cas.i, cas.j);
        EXPECT_FALSE(ex.Verifiee()) << "a move forgets the check";
        EXPECT_EQ(sch->LeChromosome(cas.j), avant);
        EXPECT_EQ(ex.Verifie(), cas.justes) << cas.i << " <-> " << cas.j;
        for (int k = 0; k < ex.NombrePlaces(); ++k) {
            const bool faux = std::find(cas.faux.begin(), cas.faux.end(), k) != cas.faux.end();
            EXPECT_EQ(ex.Resultats()[static_cast<std::size_t>(k)], !faux)
                << cas.i << " <-> " << cas.j << ": " << k;
        }
        ex.Echange(cas.i, cas.j);
    }
}

TEST(ClassingExercise, TheSolutionIsTheClassification)
{
    Caryo c, d;
    const auto sch = TSchCaryotype::CreeAvec(&c.k);
    ExerciceClassement ex(*sch, 11);
    ex.Solution();
    const auto classe = TSchCaryotype::CreeAvec(&d.k);
    classe->SetClasses(true);
    EXPECT_TRUE(sch->Classes());
    EXPECT_EQ(NomsAffiches(*sch), NomsAffiches(*classe));
    EXPECT_EQ(NomsAffiches(*sch), Classes);
    for (const TSchChromosome *s : sch->ListeAffichage()) {
        EXPECT_FALSE(s->NomCache()) << s->Nom;
        EXPECT_EQ(s->Rotation(), 0) << s->Nom;
    }

    // Within a pair the members stand in the karyotype's order (the father's first), whatever the shuffle
    // was: the solution shown is the answer key, mark for mark.
    const auto indices = [&c](const TSchCaryotype &Schema) {
        std::vector<std::ptrdiff_t> i;
        for (const TSchChromosome *s : Schema.ListeAffichage())
            i.push_back(std::find(c.k.ListeChromosomes.begin(), c.k.ListeChromosomes.end(), s->Chromosome) -
                        c.k.ListeChromosomes.begin());
        return i;
    };
    const auto reference = TSchCaryotype::CreeAvec(&c.k);
    reference->SetClasses(true);
    for (const std::uint32_t graine : {11u, 12u, 13u, 14u, 15u}) {
        const auto melange = TSchCaryotype::CreeAvec(&c.k);
        ExerciceClassement autre(*melange, graine);
        autre.Solution();
        EXPECT_EQ(indices(*melange), indices(*reference)) << graine;
    }
}

TEST(ClassingExercise, RowsKeepTheClassifiedPlaces)
{
    Caryo c;
    const auto sch = TSchCaryotype::CreeAvec(&c.k);
    const ExerciceClassement ex(*sch, 3);
    // The drawings in their shuffled order, of their own heights, in slots 20 wide, 10 apart and 20 between
    // pairs, in rows that end at 230.
    std::vector<DessinARanger> dessins;
    for (const TSchChromosome *s : sch->ListeAffichage())
        dessins.push_back({s->Nom, 20, 30 + 4 * static_cast<int>(dessins.size())});
    OptionsRangees options;
    options.Pas = 20;
    options.Espace = 10;
    options.Droite = 10 + 7 * 20 + 8 * 10;
    const Caryogramme cases = ex.Cases(dessins, options);
    // The rows break where the classified names break them, pairs kept whole: 1 1 2 2 2 3 3 | X X Y.
    EXPECT_EQ(cases.Rangees, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1, 1, 1}));
    const std::vector<int> x{10, 40, 80, 110, 140, 180, 210, 10, 40, 80};
    std::vector<int> bas(2, 0);
    for (std::size_t i = 0; i < dessins.size(); ++i) {
        EXPECT_EQ(cases.Positions[i].x(), x[i]) << i;
        const auto r = static_cast<std::size_t>(cases.Rangees[i]);
        bas[r] = std::max(bas[r], cases.Positions[i].y() + dessins[i].Hauteur);
    }
    // Each drawing on the line of its row, rows one under the other.
    for (std::size_t i = 0; i < dessins.size(); ++i)
        EXPECT_EQ(cases.Positions[i].y() + dessins[i].Hauteur,
                  bas[static_cast<std::size_t>(cases.Rangees[i])])
            << i;
    EXPECT_LT(bas[0], bas[1]);
}

// French puts 0 and 1 in the singular.
TEST(ClassingExercise, TheCountIsWrittenInFrench)
{
    const std::vector<std::pair<std::pair<int, int>, std::string>> cas{
        {{46, 46}, "46 chromosomes bien placés sur 46"},
        {{2, 24}, "2 chromosomes bien placés sur 24"},
        {{1, 24}, "1 chromosome bien placé sur 24"},
        {{0, 46}, "0 chromosome bien placé sur 46"},
    };
    for (const auto &[nombres, texte] : cas)
        EXPECT_EQ(ExerciceClassement::Bilan(nombres.first, nombres.second), texte);
    // Every place right: the count of the karyotype's places, the one chromosome of a page in the singular.
    for (const auto &[places, texte] :
         std::vector<std::pair<int, std::string>>{{46, "Bravo : les 46 chromosomes sont bien placés"},
                                                  {2, "Bravo : les 2 chromosomes sont bien placés"},
                                                  {1, "Bravo : le chromosome est bien placé"}})
        EXPECT_EQ(ExerciceClassement::Bravo(places), texte);
}

// The frames also carry a mark, for whoever cannot tell red from green: on a square of the frame's colour
// across its top edge, a white cross, symmetric, for a wrong place and a white tick, which leans, for a
// right one.
TEST(ClassingExercise, EachFrameCarriesATickOrACross)
{
    constexpr TColor32 blanc = 0xFFFFFFFF;
    TBitmap32 b;
    b.SetSize(120, 90);
    b.Clear(blanc);
    const std::vector<QRect> places{QRect(10, 20, 30, 60), QRect(70, 20, 30, 60)};
    ExerciceClassement::PeintCadres(b, places, {true, false});

    std::vector<std::vector<bool>> signes;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const TColor32 couleur = i == 0 ? ExerciceClassement::VertJuste : ExerciceClassement::RougeFaux;
        const QRect m = ExerciceClassement::Marque(places[i]);
        EXPECT_LT(m.top(), places[i].top() - 2);
        EXPECT_GT(m.bottom(), places[i].top() - 2);
        EXPECT_GE(m.width(), 12);
        std::vector<bool> signe;
        int blancs = 0;
        for (int y = m.top(); y <= m.bottom(); ++y)
            for (int x = m.left(); x <= m.right(); ++x) {
                const TColor32 p = b.Pixel(x, y);
                EXPECT_TRUE(p == blanc || p == couleur) << i << " " << x << "," << y;
                signe.push_back(p == blanc);
                blancs += p == blanc;
            }
        EXPECT_GT(blancs, 15) << i;
        signes.push_back(signe);
    }
    const auto miroir = [](const std::vector<bool> &signe, int cote) {
        std::vector<bool> m(signe.size());
        for (int y = 0; y < cote; ++y)
            for (int x = 0; x < cote; ++x)
                m[static_cast<std::size_t>(y * cote + x)] =
                    signe[static_cast<std::size_t>(y * cote + cote - 1 - x)];
        return m;
    };
    const int cote = ExerciceClassement::Marque(places[0]).width();
    EXPECT_NE(miroir(signes[0], cote), signes[0]) << "a tick leans";
    EXPECT_EQ(miroir(signes[1], cote), signes[1]) << "a cross is symmetric";
    EXPECT_NE(signes[0], signes[1]);
}

// The empty places of a worksheet: the classified names in order, in slots as wide as the step and as tall
// as the tallest drawing of their name, where the chromosomes stand laid out, one apart from the other.
TEST(ClassingExercise, EmptyPlacesFitTheChromosomesOfTheirName)
{
    Caryo c;
    const auto sch = TSchCaryotype::CreeAvec(&c.k);
    const ExerciceClassement ex(*sch, 5);
    std::vector<DessinARanger> dessins;
    std::map<std::string, int> plusHaut;
    for (const TSchChromosome *s : sch->ListeAffichage()) {
        dessins.push_back({s->Nom, 20, 30 + 4 * static_cast<int>(dessins.size())});
        plusHaut[s->Nom] = std::max(plusHaut[s->Nom], dessins.back().Hauteur);
    }
    OptionsRangees options;
    options.Pas = 20;
    options.Espace = 10;
    options.Haut = 100;
    options.Droite = 10 + 7 * 20 + 8 * 10;
    const std::vector<CaseVide> cases = ex.CasesVides(dessins, options);
    ASSERT_EQ(cases.size(), Classes.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].Nom, Classes[i]) << i;
        EXPECT_EQ(cases[i].Cadre.width(), 20) << i;
        EXPECT_EQ(cases[i].Cadre.height(), plusHaut[Classes[i]]) << i;
        EXPECT_GE(cases[i].Cadre.top(), 100) << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(cases[i].Cadre.intersects(cases[j].Cadre)) << i << " " << j;
    }
}

TEST(ClassingExercise, ARearrangedChromosomesPlaceIsAfterItsPair)
{
    Caryo c; // 1 1 2 2 2 3 3 X X Y, with a der(2), an i(X) and a marker among them
    for (const char *nom : {"mar", "i(X)", "der(2)"})
        c.Ajoute(nom);
    const auto sch = TSchCaryotype::CreeAvec(&c.k);
    ExerciceClassement e(*sch, 7);
    const std::vector<std::string> classes{"1", "1", "2", "2",    "2", "der(2)", "3",
                                           "3", "X", "X", "i(X)", "Y", "mar"};
    EXPECT_EQ(e.NomsClasses(), classes);
    ClasseParEchanges(e, *sch);
    for (int i = 0; i < e.NombrePlaces(); ++i)
        sch->LeChromosome(i)->SetRotation(0);
    EXPECT_EQ(e.Verifie(), 13);
    // The solution is the classification: "Classer" gives the same order.
    e.Solution();
    EXPECT_EQ(NomsAffiches(*sch), classes);
}
