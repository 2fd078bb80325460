// The chromosome drawings of a karyotype in rows: pairs kept whole within the width, rows standing on the
// bottom line of their tallest drawing, and the human karyogram in the rows of its groups.
#include "biology/karyogram_groups.h"
#include "drawing/karyogram_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace caryo;

namespace {

constexpr int Pas = 20, Espace = 10;

// A human male in the classified order: 1, 1, 2, 2 … 22, 22, X, Y; the higher the number, the shorter.
std::vector<DessinARanger> MaleHumainClasse()
{
    std::vector<DessinARanger> d;
    for (int i = 1; i <= 22; ++i)
        for (int f = 0; f < 2; ++f)
            d.push_back({std::to_string(i), 14 + i % 5, 400 - 14 * i});
    d.push_back({"X", 18, 260});
    d.push_back({"Y", 16, 90});
    return d;
}

OptionsRangees Options(int Droite, bool Groupes)
{
    OptionsRangees o;
    o.Gauche = 10;
    o.Haut = 12;
    o.Droite = Droite;
    o.Pas = Pas;
    o.Espace = Espace;
    o.GroupesHumains = Groupes;
    o.HauteurEtiquette = 18;
    return o;
}

// A drawing's slot: the common step, or the drawing's own width when it is wider (a ring).
int Case(const DessinARanger &Dessin)
{
    return std::max(Pas, Dessin.Largeur);
}

// What every layout keeps to: the given order read row after row, left to right; slots apart; drawings of
// a row on one bottom line; rows one under the other; pairs in one row; within the width unless a row
// holds one pair; and a row taking a pair only when it could not stand at the end of the row above.
void VerifieRangees(const std::vector<DessinARanger> &d, const Caryogramme &c, const OptionsRangees &o,
                    const std::string &quoi)
{
    ASSERT_EQ(c.Positions.size(), d.size()) << quoi;
    ASSERT_EQ(c.Rangees.size(), d.size()) << quoi;
    std::map<int, std::vector<std::size_t>> rangees;
    for (std::size_t i = 0; i < d.size(); ++i)
        rangees[c.Rangees[i]].push_back(i);
    int basPrecedent = -1;
    for (const auto &[r, indices] : rangees) {
        const int bas = c.Positions[indices.front()].y() + d[indices.front()].Hauteur;
        int hauteur = 0;
        for (std::size_t k = 0; k < indices.size(); ++k) {
            const std::size_t i = indices[k];
            EXPECT_EQ(c.Positions[i].y() + d[i].Hauteur, bas) << quoi << ", row " << r << ", " << d[i].Nom;
            hauteur = std::max(hauteur, d[i].Hauteur);
            if (k > 0) {
                EXPECT_GE(c.Positions[i].x(),
                          c.Positions[indices[k - 1]].x() + Case(d[indices[k - 1]]) + Espace)
                    << quoi;
            }
        }
        EXPECT_GT(bas - hauteur, basPrecedent) << quoi << ", row " << r;
        basPrecedent = bas;
        std::set<std::string> noms;
        for (std::size_t i : indices)
            noms.insert(d[i].Nom);
        if (noms.size() > 1) {
            EXPECT_LE(c.Positions[indices.back()].x() + Case(d[indices.back()]), o.Droite)
                << quoi << ", row " << r;
        }
        EXPECT_GE(c.Bas, bas) << quoi;
    }
    for (std::size_t i = 1; i < d.size(); ++i) {
        if (d[i].Nom == d[i - 1].Nom) {
            EXPECT_EQ(c.Rangees[i], c.Rangees[i - 1]) << quoi << ": pair " << d[i].Nom << " split";
        }
    }
}

std::vector<std::string> NomsDeLaRangee(const std::vector<DessinARanger> &d, const Caryogramme &c, int r)
{
    std::vector<std::string> noms;
    for (std::size_t i = 0; i < d.size(); ++i)
        if (c.Rangees[i] == r)
            noms.push_back(d[i].Nom);
    return noms;
}

} // namespace

TEST(Rangees, EnTouteLargeurLesPairesRestentEntieres)
{
    std::vector<DessinARanger> d;
    for (int i = 1; i <= 10; ++i)
        d.push_back({std::to_string(i), 12 + i, 300 - 20 * i}),
            d.push_back({std::to_string(i), 12 + i, 300 - 20 * i});
    d.push_back({"X", 18, 150});
    d.push_back({"Y", 15, 60});
    for (int droite = 40; droite <= 900; droite += 7) {
        const OptionsRangees o = Options(droite, false);
        const Caryogramme c = DisposeEnRangees(d, o);
        VerifieRangees(d, c, o, "width " + std::to_string(droite));
        EXPECT_TRUE(c.Etiquettes.empty());
        // A row starts with a pair only when that pair would have passed the right edge of the row above.
        for (std::size_t i = 1; i < d.size(); ++i) {
            if (c.Rangees[i] == c.Rangees[i - 1])
                continue;
            std::size_t fin = i;
            while (fin + 1 < d.size() && d[fin + 1].Nom == d[i].Nom)
                ++fin;
            int largeurPaire = -Espace;
            for (std::size_t k = i; k <= fin; ++k)
                largeurPaire += Case(d[k]) + Espace;
            EXPECT_GT(c.Positions[i - 1].x() + Case(d[i - 1]) + 2 * Espace + largeurPaire, droite)
                << "width " << droite << ": " << d[i].Nom << " could stay in the row above";
        }
    }
}

TEST(Rangees, LeCaryogrammeHumainEnQuatreRangeesDeGroupes)
{
    const std::vector<DessinARanger> d = MaleHumainClasse();
    const OptionsRangees o = Options(1400, true);
    const Caryogramme c = DisposeEnRangees(d, o);
    VerifieRangees(d, c, o, "wide");
    const std::vector<std::vector<std::string>> attendues{
        {"1", "1", "2", "2", "3", "3", "4", "4", "5", "5"},
        {"6", "6", "7", "7", "8", "8", "9", "9", "10", "10", "11", "11", "12", "12", "X"},
        {"13", "13", "14", "14", "15", "15", "16", "16", "17", "17", "18", "18"},
        {"19", "19", "20", "20", "21", "21", "22", "22", "Y"},
    };
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(NomsDeLaRangee(d, c, r), attendues[static_cast<std::size_t>(r)]) << "row " << r;
    EXPECT_EQ(*std::max_element(c.Rangees.begin(), c.Rangees.end()), 3);

    // Each group labelled once, under its own drawings, from the left of its first slot to the right of its
    // last; the next row starts under the labels.
    std::string lettres;
    for (const EtiquetteGroupe &e : c.Etiquettes) {
        lettres += e.Groupe;
        int gauche = 1 << 20, droite = 0, bas = 0, rangee = -1;
        for (std::size_t i = 0; i < d.size(); ++i)
            if (GroupeHumain(d[i].Nom) == e.Groupe) {
                gauche = std::min(gauche, c.Positions[i].x());
                droite = std::max(droite, c.Positions[i].x() + Case(d[i]));
                bas = std::max(bas, c.Positions[i].y() + d[i].Hauteur);
                rangee = c.Rangees[i];
            }
        EXPECT_EQ(e.X, gauche) << e.Groupe;
        EXPECT_EQ(e.X + e.Largeur, droite) << e.Groupe;
        EXPECT_GT(e.Y, bas) << e.Groupe;
        for (std::size_t i = 0; i < d.size(); ++i) {
            if (c.Rangees[i] == rangee + 1) {
                EXPECT_GT(c.Positions[i].y(), e.Y + o.HauteurEtiquette) << e.Groupe << " over " << d[i].Nom;
            }
        }
    }
    EXPECT_EQ(lettres, "ABCDEFG");
    EXPECT_EQ(c.Bas, c.Etiquettes.back().Y + o.HauteurEtiquette);
    // Groups of a row apart from one another more than pairs are.
    EXPECT_GT(c.Etiquettes[1].X - (c.Etiquettes[0].X + c.Etiquettes[0].Largeur), 2 * Espace);
}

TEST(Rangees, UnCaryogrammeEtroitMetChaqueGroupeASaRangeeEtPoursuitCeluiQuiDeborde)
{
    const std::vector<DessinARanger> d = MaleHumainClasse();
    // 300 pixels hold group A (190) but not A and B (350), nor the whole of C (510): C goes on in a
    // second row, labelled again.
    const OptionsRangees o = Options(310, true);
    const Caryogramme c = DisposeEnRangees(d, o);
    VerifieRangees(d, c, o, "narrow");
    std::string lettres;
    for (const EtiquetteGroupe &e : c.Etiquettes)
        lettres += e.Groupe;
    EXPECT_EQ(lettres, "ABCCDEFG");
    EXPECT_EQ(NomsDeLaRangee(d, c, 2), (std::vector<std::string>{"6", "6", "7", "7", "8", "8", "9", "9"}));
    EXPECT_EQ(NomsDeLaRangee(d, c, 3), (std::vector<std::string>{"10", "10", "11", "11", "12", "12", "X"}));
    for (int r = 0; r <= *std::max_element(c.Rangees.begin(), c.Rangees.end()); ++r) {
        std::set<char> groupes;
        for (const std::string &nom : NomsDeLaRangee(d, c, r))
            groupes.insert(GroupeHumain(nom));
        EXPECT_EQ(groupes.size(), 1u) << "row " << r;
    }
}

// Joined, a standard row goes on the row before it when it fits there whole, and on a row of its own
// otherwise; the groups stay in order, each labelled once, and nothing passes the width.
TEST(Rangees, LesRangeesStandardJointesSeSuiventQuandEllesTiennent)
{
    const std::vector<DessinARanger> d = MaleHumainClasse();
    struct Cas
    {
        int Droite;
        std::vector<std::string> Rangees; // the groups of each row
    };
    // From the left margin, the standard rows are A B 350 wide, C 510, D E 420, F G 320, 40 apart.
    for (const Cas &cas : {Cas{2000, {"ABCDEFG"}}, Cas{1400, {"ABCDE", "FG"}}, Cas{1000, {"ABC", "DEFG"}},
                           Cas{800, {"AB", "C", "DEFG"}}, Cas{700, {"AB", "C", "DE", "FG"}}}) {
        SCOPED_TRACE(cas.Droite);
        OptionsRangees o = Options(cas.Droite, true);
        o.JoindreRangees = true;
        const Caryogramme c = DisposeEnRangees(d, o);
        ASSERT_EQ(c.Positions.size(), d.size());
        // Slots of a row apart, every drawing on its row's bottom line.
        std::map<int, std::vector<std::pair<int, int>>> bas; // row: (left, bottom) of its drawings
        for (std::size_t i = 0; i < d.size(); ++i)
            bas[c.Rangees[i]].push_back({c.Positions[i].x(), c.Positions[i].y() + d[i].Hauteur});
        for (auto &[r, places] : bas) {
            std::sort(places.begin(), places.end());
            for (std::size_t k = 1; k < places.size(); ++k) {
                EXPECT_GE(places[k].first, places[k - 1].first + Pas + Espace) << "row " << r;
                EXPECT_EQ(places[k].second, places[0].second) << "row " << r;
            }
        }
        std::vector<std::string> rangees;
        for (std::size_t i = 0; i < d.size(); ++i) {
            const auto r = static_cast<std::size_t>(c.Rangees[i]);
            if (rangees.size() <= r)
                rangees.resize(r + 1);
            const char g = GroupeHumain(d[i].Nom);
            if (rangees[r].find(g) == std::string::npos)
                rangees[r] += g;
        }
        EXPECT_EQ(rangees, cas.Rangees);
        std::string lettres;
        for (const EtiquetteGroupe &e : c.Etiquettes)
            lettres += e.Groupe;
        EXPECT_EQ(lettres, "ABCDEFG");
        EXPECT_LE(c.Droite, cas.Droite);
    }
    // Not joined, the same wide row keeps the four standard rows.
    const Caryogramme standard = DisposeEnRangees(d, Options(2000, true));
    EXPECT_EQ(*std::max_element(standard.Rangees.begin(), standard.Rangees.end()), 3);
}

// 46,X,i(X)(q10),der(14;21)(q10;q10),der(22)t(9;22)(q34;q11.2),+mar classified: one 14 and one 21 left
// beside the whole-arm derivative, one 22 beside its derivative, the rearranged X after the X.
TEST(Rangees, UnCaryotypeHumainRemanieGardeSesRangeesAG)
{
    std::vector<DessinARanger> d;
    for (int i = 1; i <= 22; ++i) {
        const int fois = (i == 14 || i == 21 || i == 22) ? 1 : 2;
        for (int f = 0; f < fois; ++f)
            d.push_back({std::to_string(i), 14 + i % 5, 400 - 14 * i});
        if (i == 14)
            d.push_back({"der(14;21)", 16, 250});
        if (i == 22)
            d.push_back({"der(22)", 16, 110});
    }
    d.push_back({"X", 18, 260});
    d.push_back({"i(X)", 18, 240});
    d.push_back({"mar", 14, 40});
    std::vector<std::string> noms;
    for (const DessinARanger &x : d)
        noms.push_back(x.Nom);
    TEspece homme;
    homme.Genre = "Homo";
    homme.Espece = "sapiens";
    ASSERT_TRUE(EstCaryotypeHumain(homme, noms));

    const OptionsRangees o = Options(1400, true);
    const Caryogramme c = DisposeEnRangees(d, o);
    ASSERT_EQ(c.Positions.size(), d.size());
    const std::vector<std::vector<std::string>> attendues{
        {"1", "1", "2", "2", "3", "3", "4", "4", "5", "5"},
        {"6", "6", "7", "7", "8", "8", "9", "9", "10", "10", "11", "11", "12", "12", "X", "i(X)"},
        {"13", "13", "14", "der(14;21)", "15", "15", "16", "16", "17", "17", "18", "18"},
        {"19", "19", "20", "20", "21", "22", "der(22)", "mar"},
    };
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(NomsDeLaRangee(d, c, r), attendues[static_cast<std::size_t>(r)]) << "row " << r;
    std::string lettres;
    for (const EtiquetteGroupe &e : c.Etiquettes)
        lettres += e.Groupe;
    EXPECT_EQ(lettres, "ABCDEFG");
    const auto indice = [&](const std::string &Nom) {
        return static_cast<std::size_t>(
            std::find_if(d.begin(), d.end(), [&](const DessinARanger &x) { return x.Nom == Nom; }) -
            d.begin());
    };
    // A rearranged chromosome stands beside the homologue of its pair, as the two of a pair do; its group's
    // label runs under it.
    for (const auto &[normal, remanie] : {std::pair{"14", "der(14;21)"}, {"22", "der(22)"}, {"X", "i(X)"}}) {
        EXPECT_EQ(c.Positions[indice(remanie)].x(), c.Positions[indice(normal)].x() + Pas + Espace)
            << remanie;
        const char g = GroupeHumain(normal);
        const auto e = std::find_if(c.Etiquettes.begin(), c.Etiquettes.end(),
                                    [&](const EtiquetteGroupe &x) { return x.Groupe == g; });
        ASSERT_NE(e, c.Etiquettes.end());
        EXPECT_LE(e->X, c.Positions[indice(remanie)].x()) << remanie;
        EXPECT_GE(e->X + e->Largeur, c.Positions[indice(remanie)].x() + Pas) << remanie;
    }
    // The marker ends the last row, apart from the last group as groups are, under no label.
    const EtiquetteGroupe &g = c.Etiquettes.back();
    EXPECT_EQ(c.Positions[indice("mar")].x(), g.X + g.Largeur + 4 * Espace);
    EXPECT_EQ(c.Positions[indice("mar")].y() + 40, c.Positions[indice("21")].y() + d[indice("21")].Hauteur);
}

TEST(Rangees, UnDessinPlusLargeQueLePasPrendUneCaseASaLargeur)
{
    // A ring as wide as three rods among rods of the common step: its slot is its own width, the others
    // keep the step, so that one ring does not spread the whole karyogram.
    std::vector<DessinARanger> d;
    for (const char *nom : {"6", "6", "7", "r(7)", "8", "8"})
        d.push_back({nom, std::string(nom) == "r(7)" ? 3 * Pas : Pas, 100});
    const OptionsRangees o = Options(1000, false);
    const Caryogramme c = DisposeEnRangees(d, o);
    VerifieRangees(d, c, o, "ring");
    EXPECT_EQ(c.Positions[1].x() - c.Positions[0].x(), Pas + Espace);
    EXPECT_EQ(c.Positions[3].x() - c.Positions[2].x(), Pas + Espace); // the ring follows its homologue
    EXPECT_EQ(c.Positions[4].x() - c.Positions[3].x(), 3 * Pas + 2 * Espace); // then the next pair
    EXPECT_EQ(c.Droite, c.Positions[5].x() + Pas);
}
