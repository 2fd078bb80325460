/*
 * Creates the parts a chromosome owns and derives its sex and pair from its name. The creators
 * append to lists of unique_ptr and return a plain pointer, valid while the entry stays in its
 * list; structures and maps also point back to their chromosome. PaireDeMeiose builds on
 * PaireDuChromosome, then on the first letter.
 */
#include "biology/chromosome.h"

#include "biology/text_utils.h"

#include <array>
#include <string_view>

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

// Judges the name as written: "X" is sexual, but "der(X)" gives 'D' and is not.
bool EstChromosomeSexuel(const std::string &Nom)
{
    const char l = LettreChromosome(Nom);
    return l == 'X' || l == 'Y' || l == 'Z' || l == 'W';
}

std::string PaireDuChromosome(const std::string &Nom)
{
    static constexpr std::array<std::string_view, 11> Genres{"del", "dup", "inv", "der", "rob", "ins",
                                                             "dic", "add", "i",   "r",   "t"};
    std::string_view n = Nom;
    if (!n.empty() && n.front() == '?')
        n.remove_prefix(1);
    if (n == "mar")
        return {};
    for (std::string_view g : Genres) {
        // Requiring the parenthesis right after the prefix keeps "i" from matching "inv(9)".
        if (n.size() <= g.size() + 1 || n.substr(0, g.size()) != g || n[g.size()] != '(')
            continue;
        const std::string_view reste = n.substr(g.size() + 1);
        const std::size_t fin = reste.find_first_of(";)");
        // For "der(14;21)" the search stops at the semicolon, giving "14"; with no end or nothing
        // before it, the whole name is returned.
        if (fin == std::string_view::npos || fin == 0)
            break;
        return std::string(reste.substr(0, fin));
    }
    return Nom;
}

std::string PaireDeMeiose(const std::string &Nom)
{
    const std::string paire = PaireDuChromosome(Nom);
    switch (LettreChromosome(paire)) {
    case 'X':
    case 'Y':
        return "XY";
    case 'Z':
    case 'W':
        return "ZW";
    default:
        return Majuscules(paire);
    }
}

} // namespace caryo
