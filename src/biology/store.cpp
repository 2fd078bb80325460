/*
 * Creates and keeps the biological objects: callers get raw pointers, while vectors of unique_ptr
 * own the objects. Each object has its own heap allocation, so a pointer stays valid when its
 * vector grows. Objects made here enter the public lists; ready-made ones handed to Conserve go to
 * private vectors, which NumeroChromo does not search.
 */
#include "biology/store.h"

#include <algorithm>

namespace caryo {

TCaryotype *DonneesKyx::NouveauCaryotype()
{
    LesCaryotypes.push_back(std::make_unique<TCaryotype>());
    return LesCaryotypes.back().get();
}

TChromosome *DonneesKyx::NouveauChromosome()
{
    LesChromosomes.push_back(std::make_unique<TChromosome>());
    return LesChromosomes.back().get();
}

TChromosome *DonneesKyx::NouveauChromosome(TCaryotype *Caryotype)
{
    TChromosome *chromosome = NouveauChromosome();
    // A null karyotype still yields a registered chromosome, left unattached and with its species
    // untouched.
    if (Caryotype) {
        Caryotype->ListeChromosomes.push_back(chromosome);
        chromosome->Caryotypes = {Caryotype};
        chromosome->Espece = Caryotype->Espece;
    }
    return chromosome;
}

std::int32_t DonneesKyx::NumeroChromo(const TChromosome *Chromosome) const
{
    // Linear search by address. The result is zero-based: the third chromosome created gives 2,
    // and an unregistered one gives -1.
    auto it = std::find_if(LesChromosomes.begin(), LesChromosomes.end(),
                           [Chromosome](const auto &c) { return c.get() == Chromosome; });
    return it == LesChromosomes.end() ? -1 : static_cast<std::int32_t>(it - LesChromosomes.begin());
}

TIndividu *DonneesKyx::NouvelIndividu()
{
    // Every member has its initialiser: no zeroing of the whole object first (see NouvelEmplacement).
    LesIndividus.push_back(std::make_unique_for_overwrite<TIndividu>());
    return LesIndividus.back().get();
}

void DonneesKyx::RazTousIndividus()
{
    while (!LesIndividus.empty())
        LesIndividus.pop_back(); // from the last to the first
}

TCaryotype *DonneesKyx::Conserve(std::unique_ptr<TCaryotype> Caryotype)
{
    if (!Caryotype)
        return nullptr;
    caryotypesNonInscrits_.push_back(std::move(Caryotype));
    return caryotypesNonInscrits_.back().get();
}

TChromosome *DonneesKyx::Conserve(std::unique_ptr<TChromosome> Chromosome)
{
    if (!Chromosome)
        return nullptr;
    chromosomesNonInscrits_.push_back(std::move(Chromosome));
    return chromosomesNonInscrits_.back().get();
}

} // namespace caryo
