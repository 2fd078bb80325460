#pragma once
// Small genetic maps built in code for the map drawing tests.
#include "biology/chromosome.h"
#include "biology/genetic_map.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace caryo::test {

// A chromosome owning one map with the given loci (name, position).
inline std::unique_ptr<TChromosome> ChromosomeAvecCarte(const std::string &Nom,
                                                        const std::vector<std::pair<std::string, Real>> &Loci)
{
    auto chromosome = std::make_unique<TChromosome>();
    chromosome->Nom = Nom;
    TDonneesCarte *carte = chromosome->NouvelleCarte();
    carte->Nom = Nom;
    bool premier = true;
    for (const auto &[nom, position] : Loci) {
        TEmplacementGene *locus = carte->NouvelEmplacement();
        locus->Nom = nom;
        locus->Position = position;
        if (premier || position < carte->Debut)
            carte->Debut = position;
        if (premier || position > carte->Fin)
            carte->Fin = position;
        premier = false;
    }
    return chromosome;
}

inline TDonneesCarte *Carte(TChromosome &Chromosome) { return Chromosome.ListeDonneesCartes.front().get(); }

} // namespace caryo::test
