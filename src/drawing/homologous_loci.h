#pragma once
// Homologous loci between two genetic maps found through an index of the reference's name stems, built
// once, so that colouring or comparing maps costs one look-up per locus instead of one comparison per pair.
#include "biology/genetic_map.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace caryo {

// The stem that decides homology: the text before the first separator, blanks trimmed, or the whole name,
// untrimmed, when the separator does not occur. Two loci are homologous when their non-empty stems match.
std::string_view RacineGene(std::string_view Nom, std::string_view Separateur);

class IndexHomologues
{
public:
    struct Occurrence
    {
        std::int32_t Position;    // index of the position group in the reference
        TEmplacementGene *Locus;
    };

    // Classifies the reference map if it is not yet, then indexes its loci in position order, and within a
    // position in list order.
    explicit IndexHomologues(TDonneesCarte &Reference, std::string Separateur = "-");

    // Every reference locus homologous to Nom, in position order; empty when there is none.
    const std::vector<Occurrence> &Homologues(std::string_view Nom) const;
    // The first reference position holding a locus homologous to Nom, or -1.
    std::int32_t PremierePosition(std::string_view Nom) const;

private:
    struct HachageTexte
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<Occurrence>, HachageTexte, std::equal_to<>> parRacine_;
    std::string separateur_;
};

} // namespace caryo
