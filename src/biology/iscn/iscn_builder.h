#pragma once
// The chromosomes of a checked formula's cell lines, assembled from the species' own chromosomes and bands:
// each as a run of segments read from its top (pter) to its bottom (qter), in the karyotype's classified
// order.
#include "biology/iscn/iscn_check.h"
#include "biology/iscn/iscn_error.h"
#include "biology/iscn/iscn_formula.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace caryo {
class TCaryotype;
class TChromosome;
} // namespace caryo

namespace caryo::iscn {

// A run of bands of one chromosome's first structure, from Debut to Fin inclusive (Debut not below Fin);
// read from Fin up to Debut when Inverse.
struct SegmentIscn
{
    const TChromosome *Chromosome = nullptr;
    RepereBande Debut;
    RepereBande Fin;
    bool Inverse = false;
};

struct ChromosomeConstruit
{
    std::string Nom; // the normal chromosome's name, or the change's ISCN name: "der(22)", "i(X)"
    // The chromosome whose pair it stands in: the one that gives its centromere.
    const TChromosome *Paire = nullptr;
    bool Anormal = false;
    std::vector<SegmentIscn> Segments;
    // The segments that carry a centromere: the one whose bands run across its chromosome's centromere, else
    // the first that ends at it (i(X)(q10), der(14;21)(q10;q10)).
    std::vector<std::size_t> SegmentsCentromere;
    // For each join (a break and rejoin), the index of the segment just below it. A ring's closing join, from
    // its last segment back to its first, is not listed: Anneau says it.
    std::vector<std::size_t> Jonctions;
    bool Anneau = false;
};

struct LigneConstruite
{
    std::optional<int> Cellules;
    int Nombre = 0;
    std::vector<ChromosomeConstruit> Chromosomes; // classified order
};

struct CaryotypeConstruit
{
    std::vector<LigneConstruite> Lignes;
    // The formula's fault against the species, or NonPrisEnCharge with the change's word for a change not
    // built yet (ins within one chromosome, dic, add, mar, a t of three chromosomes or more, a derivative of
    // anything but a t of two).
    std::optional<ErreurIscn> Erreur;

    bool Valide() const { return !Erreur.has_value(); }
};

// The formula is checked first; on a fault nothing is built. A break's band is kept whole on each side of the
// break, as the formula's detailed form lists it: der(22)t(9;22)(q34;q11.2) is 22pter→22q11.2::9q34→9qter
// with both 22q11.2 and 9q34 in it.
CaryotypeConstruit ConstruitCaryotype(const Formule &LaFormule, const TCaryotype &Caryotype);

// Each band of the chromosome top to bottom, as chromosome, arm and band: "22q11.2", "9q34"; the satellite
// and stalk are on the short arm ("21p13").
std::vector<std::string> TexteBandes(const ChromosomeConstruit &Chromosome);

} // namespace caryo::iscn
