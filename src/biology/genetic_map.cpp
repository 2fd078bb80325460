#include "biology/genetic_map.h"

#include "biology/text_utils.h"

#include <algorithm>
#include <cmath>

namespace caryo {

bool TEmplacementGene::EstCentromere() const
{
    return Majuscules(TrimVue(Nom)) == "CENTROMERE";
}

TEmplacementGene *TDonneesCarte::NouvelEmplacement()
{
    // Every member has its initialiser: zeroing the whole object first, as value-initialisation does, would
    // only slow down reading the many loci of a large document.
    auto locus = std::make_unique_for_overwrite<TEmplacementGene>();
    locus->Chromosome = Chromosome;
    ListeEmplacements.push_back(std::move(locus));
    return ListeEmplacements.back().get();
}

// Groups loci of exactly equal position, in list order inside a group, groups by ascending position.
// Sorting the loci by (position, list index) gives the same grouping and order as comparing every locus
// with every position seen and then sorting the positions, in O(n log n). Equal positions such as -0.0
// and 0.0 fall together, and a group's position is the value of its first locus in list order.
void TDonneesCarte::ClasseGenes()
{
    ListePositions.clear();
    ListeGenesParPosition.clear();
    NbPositions = 0;

    struct Entree
    {
        Real position;
        std::size_t indice;
    };
    std::vector<Entree> entrees;
    std::vector<TEmplacementGene *> sansValeur; // NaN equals nothing: each is a group of its own, last
    entrees.reserve(ListeEmplacements.size());
    for (std::size_t i = 0; i < ListeEmplacements.size(); ++i) {
        const Real position = ListeEmplacements[i]->Position;
        if (std::isnan(position))
            sansValeur.push_back(ListeEmplacements[i].get());
        else
            entrees.push_back({position, i});
    }
    std::sort(entrees.begin(), entrees.end(), [](const Entree &a, const Entree &b) {
        if (a.position < b.position)
            return true;
        if (b.position < a.position)
            return false;
        return a.indice < b.indice;
    });
    for (const Entree &e : entrees) {
        if (ListePositions.empty() || !(ListePositions.back() == e.position)) {
            ListePositions.push_back(e.position);
            ListeGenesParPosition.emplace_back();
        }
        ListeGenesParPosition.back().push_back(ListeEmplacements[e.indice].get());
    }
    for (TEmplacementGene *locus : sansValeur) {
        ListePositions.push_back(locus->Position);
        ListeGenesParPosition.push_back({locus});
    }
    NbPositions = static_cast<std::int32_t>(ListePositions.size());
}

std::int32_t TDonneesCarte::NombreGenes()
{
    ClasseGenes();
    std::size_t total = 0;
    for (const auto &groupe : ListeGenesParPosition)
        total += groupe.size();
    return static_cast<std::int32_t>(total);
}

bool TDonneesCarte::EstCentromere(std::int32_t Ind)
{
    if (NbPositions == 0)
        ClasseGenes();
    if (Ind < 0 || Ind >= NbPositions)
        return false;
    const auto &groupe = ListeGenesParPosition[static_cast<std::size_t>(Ind)];
    return std::any_of(groupe.begin(), groupe.end(),
                       [](const TEmplacementGene *l) { return l->EstCentromere(); });
}

std::int32_t TDonneesCarte::NumCentromere()
{
    if (NbPositions == 0)
        ClasseGenes();
    for (std::int32_t i = 0; i < NbPositions; ++i)
        if (EstCentromere(i))
            return i;
    return -1;
}

namespace {

// An empty separator occurs nowhere: the stem is then the whole name.
std::string Racine(const std::string &Nom, const std::string &Separateur)
{
    const std::size_t p = Separateur.empty() ? std::string::npos : Nom.find(Separateur);
    if (p == std::string::npos)
        return Nom;
    return Trim(std::string_view(Nom).substr(0, p));
}

} // namespace

bool GeneHomologue(const std::string &Nom1, const std::string &Nom2, const std::string &Separateur)
{
    const std::string racine1 = Racine(Nom1, Separateur);
    return !racine1.empty() && racine1 == Racine(Nom2, Separateur);
}

} // namespace caryo
