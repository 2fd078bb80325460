#pragma once
// The chromosomes of a checked formula's cell lines, assembled from the species' own chromosomes and bands:
// each as a run of segments read from its top (pter) to its bottom (qter), in the karyotype's classified
// order.
#include "biology/band.h"
#include "biology/enums.h"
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
// read from Fin up to Debut when Inverse. Material of unknown origin (add, mar) has no chromosome and no
// bands, only its length.
struct SegmentIscn
{
    const TChromosome *Chromosome = nullptr;
    RepereBande Debut;
    RepereBande Fin;
    bool Inverse = false;
    Real Longueur = 0; // unknown material only, in the unit of the species' structures
    // Where an end of the segment, read as it runs, is a break inside a band: how many bands at its top and
    // at its bottom are the bands the break was named in, which the part on the other side of the break
    // shares. 0 at a chromosome's own end and at a break at the centromere itself (p10, q10).
    std::size_t CoupeesHaut = 0;
    std::size_t CoupeesBas = 0;
};

struct ChromosomeConstruit
{
    std::string Nom; // the normal chromosome's name, or the change's ISCN name: "der(22)", "i(X)"
    // The chromosome whose pair it stands in: the one that gives its centromere; none for a marker.
    const TChromosome *Paire = nullptr;
    bool Anormal = false;
    std::vector<SegmentIscn> Segments;
    // The segments that carry a centromere: the one whose bands run across its chromosome's centromere, else
    // the first that ends at it (i(X)(q10), der(14;21)(q10;q10)); a dicentric lists both, the one giving its
    // pair first. A marker's centromere lies at the bottom of its first segment, where its two segments of
    // unknown material meet.
    std::vector<std::size_t> SegmentsCentromere;
    // For each join (a break and rejoin), the index of the segment just below it. A ring's closing join, from
    // its last segment back to its first, is not listed: Anneau says it.
    std::vector<std::size_t> Jonctions;
    bool Anneau = false;
    // For an abnormal chromosome, the index in its cell line's Remaniements of the change that made it.
    std::size_t Changement = 0;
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
    // The formula's fault against the species, or what cannot be built: a loss with no normal copy left
    // (PerteSansCopie, its argument the chromosome), a marker that replaces nothing ("46,XX,mar",
    // MarqueurSansPlus), and (NonConstruit, its argument the change's word) a derivative whose changes do
    // not meet (a break on a part an earlier change took away), one that comes from a change that gives no
    // derivative of it (r, i, dic, rob, der), a segment put back where it was taken from.
    std::optional<ErreurIscn> Erreur;

    bool Valide() const { return !Erreur.has_value(); }
};

// The formula is checked first; on a fault nothing is built. A break's band is kept whole on each side of the
// break, as the formula's detailed form lists it: der(22)t(9;22)(q34;q11.2) is 22pter→22q11.2::9q34→9qter
// with both 22q11.2 and 9q34 in it; the segments' Coupees say which bands are so shared.
CaryotypeConstruit ConstruitCaryotype(const Formule &LaFormule, const TCaryotype &Caryotype);

// Each band of the chromosome top to bottom, as chromosome, arm and band: "22q11.2", "9q34"; the satellite
// and stalk are on the short arm ("21p13"); "?" for a segment of unknown material.
std::vector<std::string> TexteBandes(const ChromosomeConstruit &Chromosome);

// One band as a segment keeps it, from Debut to Fin along its own length (0 to Fin − Debut of the band).
struct BandeGardee
{
    const TBandeChrom *Bande = nullptr; // none for unknown material, whose Fin is its length
    TBrasChrom Bras = bcLong;           // the part of its own chromosome the band lies in
    Real Debut = 0;
    Real Fin = 0;
};

// The bands of a segment as read, each keeping only its part: an end at a break lies in the middle of the
// bands the break was named in (half of q34's length when the document has q34.1 to q34.3, the named band's
// middle when the formula names it exactly), a band across that middle being cut and one beyond it left out.
std::vector<BandeGardee> BandesGardees(const SegmentIscn &Segment);

} // namespace caryo::iscn
