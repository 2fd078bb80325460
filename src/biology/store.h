#pragma once
// The store of biological objects for the run: every karyotype, chromosome and individual that documents
// bring in, in creation order. Nothing is freed during the run except the individuals, all at once.
#include "biology/chromosome.h"
#include "biology/individual.h"
#include "biology/karyotype.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace caryo {

class DonneesKyx
{
public:
    std::vector<std::unique_ptr<TCaryotype>> LesCaryotypes;
    std::vector<std::unique_ptr<TChromosome>> LesChromosomes;
    std::vector<std::unique_ptr<TIndividu>> LesIndividus;

    std::int32_t NombreCaryotypes() const { return static_cast<std::int32_t>(LesCaryotypes.size()); }
    std::int32_t NombreChromosomes() const { return static_cast<std::int32_t>(LesChromosomes.size()); }
    std::int32_t NombreIndividus() const { return static_cast<std::int32_t>(LesIndividus.size()); }

    TCaryotype *NouveauCaryotype();
    TChromosome *NouveauChromosome();
    // Also appends the chromosome to the karyotype, makes it its only karyotype and copies its species.
    TChromosome *NouveauChromosome(TCaryotype *Caryotype);
    std::int32_t NumeroChromo(const TChromosome *Chromosome) const;
    TIndividu *NouvelIndividu();
    void RazTousIndividus();

    // Keeps alive, for the run, a karyotype that no list registers (derived or imported karyotypes),
    // so that every drawing and sheet may keep referring to it.
    TCaryotype *Conserve(std::unique_ptr<TCaryotype> Caryotype);
    // The same for a chromosome that no list registers (the chromosomes of an imported band table).
    TChromosome *Conserve(std::unique_ptr<TChromosome> Chromosome);
    // Every object held for the run, registered or kept: what a long lesson must not keep adding to.
    std::size_t NombreObjets() const
    {
        return LesCaryotypes.size() + LesChromosomes.size() + LesIndividus.size() +
               caryotypesNonInscrits_.size() + chromosomesNonInscrits_.size();
    }

private:
    std::vector<std::unique_ptr<TCaryotype>> caryotypesNonInscrits_;
    std::vector<std::unique_ptr<TChromosome>> chromosomesNonInscrits_;
};

} // namespace caryo
