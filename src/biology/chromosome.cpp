#include "biology/chromosome.h"

#include "biology/text_utils.h"

namespace caryo {

TStructureChromosome *TChromosome::NouvelleStructure()
{
    auto structure = std::make_unique<TStructureChromosome>();
    structure->Chromosome = this;
    ListeStructures.push_back(std::move(structure));
    return ListeStructures.back().get();
}

TDonneesCarte *TChromosome::NouvelleCarte()
{
    auto carte = std::make_unique<TDonneesCarte>();
    carte->Chromosome = this;
    ListeDonneesCartes.push_back(std::move(carte));
    return ListeDonneesCartes.back().get();
}

TGene *TChromosome::NouveauGene()
{
    ListeGenes.push_back(std::make_unique<TGene>());
    return ListeGenes.back().get();
}

char LettreChromosome(const std::string &Nom)
{
    return Nom.empty() ? '\0' : MajusculeAscii(Nom[0]);
}

bool EstChromosomeSexuel(const std::string &Nom)
{
    const char l = LettreChromosome(Nom);
    return l == 'X' || l == 'Y' || l == 'Z' || l == 'W';
}

} // namespace caryo
