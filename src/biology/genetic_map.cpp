#include "biology/genetic_map.h"

#include "biology/text_utils.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace caryo {

bool TEmplacementGene::EstCentromere() const { return Majuscules(TrimVue(Nom)) == "CENTROMERE"; }

TEmplacementGene *TDonneesCarte::NouvelEmplacement()
{
    auto locus = std::make_unique<TEmplacementGene>();
    locus->Chromosome = Chromosome;
    ListeEmplacements.push_back(std::move(locus));
    return ListeEmplacements.back().get();
}

// Groups loci of exactly equal position, in list order inside a group, groups by ascending position:
// a stable sort of the loci by position gives the same grouping as comparing every locus with every
// position seen, in O(n log n). A group's position is the value of its first locus in list order.
void TDonneesCarte::ClasseGenes()
{
    ListePositions.clear();
    ListeGenesParPosition.clear();
    NbPositions = 0;

    std::vector<TEmplacementGene *> tries;
    std::vector<TEmplacementGene *> sansValeur; // NaN equals nothing: each is a group of its own
    tries.reserve(ListeEmplacements.size());
    for (const auto &locus : ListeEmplacements) {
        if (std::isnan(locus->Position))
            sansValeur.push_back(locus.get());
        else
            tries.push_back(locus.get());
    }
    std::stable_sort(tries.begin(), tries.end(),
                     [](const TEmplacementGene *a, const TEmplacementGene *b) { return a->Position < b->Position; });
    for (TEmplacementGene *locus : tries) {
        if (ListePositions.empty() || !(ListePositions.back() == locus->Position)) {
            ListePositions.push_back(locus->Position);
            ListeGenesParPosition.emplace_back();
        }
        ListeGenesParPosition.back().push_back(locus);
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
    return std::any_of(groupe.begin(), groupe.end(), [](const TEmplacementGene *l) { return l->EstCentromere(); });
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

std::string Racine(const std::string &Nom, const std::string &Separateur)
{
    const std::size_t p = Nom.find(Separateur);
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
