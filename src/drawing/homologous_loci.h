#pragma once
// Homologous loci between two genetic maps found through an index of the reference's name stems, built
// once, so that colouring or comparing maps costs one look-up per locus instead of one comparison per pair.
#include "biology/genetic_map.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace caryo {

// The stem that decides homology: the text before the first separator, blanks trimmed, or the whole name,
// untrimmed, when the separator does not occur. Two loci are homologous when their non-empty stems match.
std::string_view RacineGene(std::string_view Nom, std::string_view Separateur);

// The index refers to the reference's loci: it must not outlive them.
class IndexHomologues
{
public:
    struct Occurrence
    {
        std::int32_t Position; // index of the position group in the reference
        TEmplacementGene *Locus;
    };

    // Classifies the reference map if it is not yet, then indexes its loci in position order, and within a
    // position in list order.
    explicit IndexHomologues(TDonneesCarte &Reference, std::string Separateur = "-");

    // Every reference locus homologous to Nom, in position order; empty when there is none.
    std::span<const Occurrence> Homologues(std::string_view Nom) const;
    // The first reference position holding a locus homologous to Nom, or -1.
    std::int32_t PremierePosition(std::string_view Nom) const;

private:
    // Stems numbered as met: stem r's text is textes_[debutTexte_[r], debutTexte_[r + 1]), its
    // occurrences occurrences_[debut_[r], debut_[r + 1]). The open-addressed table holds stem numbers
    // plus one (0: free), so that it stays small enough for the processor's cache, and no stem costs an
    // allocation of its own.
    std::int32_t Cherche(std::string_view Racine, std::uint32_t Hache) const;
    std::string_view TexteRacine(std::size_t R) const
    {
        return std::string_view(textes_).substr(debutTexte_[R], debutTexte_[R + 1] - debutTexte_[R]);
    }
    void Agrandit();

    std::vector<std::uint32_t> cases_;
    std::vector<std::uint32_t> haches_;
    std::vector<std::uint32_t> debutTexte_;
    std::string textes_;
    std::vector<std::uint32_t> debut_;
    std::vector<Occurrence> occurrences_;
    std::string separateur_;
};

// The loci of a classified map in position order, each with its position's index. Loci lie scattered in
// memory: a loop over them asks for the one AvanceLecture places ahead, so that waiting for each in turn
// does not add up.
std::vector<IndexHomologues::Occurrence> LociParPosition(const TDonneesCarte &Carte);
inline constexpr std::size_t AvanceLecture = 8;

} // namespace caryo
