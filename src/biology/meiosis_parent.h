#pragma once
// The parent of a meiosis or of a segregation: whether it can go through one, which member of its pair each
// chromosome is, and its chromosomes gathered by the pair they join.
#include <cstddef>
#include <string>
#include <vector>

namespace caryo {

class TCaryotype;

// A diploid individual's karyotype: not a species karyotype, not a comparison, and Diploide.
bool ParentDiploide(const TCaryotype &Parent);

// Each chromosome's mark ('a' or 'b'): the parent's Homologues where they tell it, else its place in its pair
// (HomologuesDansLOrdre); 0 for a marker nothing tells.
std::vector<char> MarquesDuParent(const TCaryotype &Parent);

// The chromosomes of one pair (PaireDeMeiose of their names), by their indices in the parent's list; a marker
// is a pair of its own.
struct PaireDuParent
{
    std::string Nom;
    std::vector<std::size_t> Indices;
};

// In the order each pair first appears in the list.
std::vector<PaireDuParent> PairesDuParent(const TCaryotype &Parent);

} // namespace caryo
