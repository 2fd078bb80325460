#pragma once
// A parsed formula checked against a species karyotype: the chromosomes and bands it names must exist, each
// change must have the breakpoints its kind takes, and the count written first must be the one the changes
// give from the species' chromosome number.
#include "biology/band.h"
#include "biology/enums.h"
#include "biology/iscn/iscn_error.h"
#include "biology/iscn/iscn_formula.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caryo {
class TCaryotype;
class TChromosome;
class TStructureChromosome;
} // namespace caryo

namespace caryo::iscn {

// One band of a chromosome's first structure: the part of the chromosome and its index there.
struct RepereBande
{
    TBrasChrom Bras = bcLong;
    std::size_t Indice = 0;
};

// Top to bottom along one chromosome: the parts in their order, then the bands within a part. Tells a direct
// duplication (dup(1)(q21q25)) from an inverted one (dup(1)(q25q21)).
inline bool operator<(const RepereBande &a, const RepereBande &b)
{
    return a.Bras != b.Bras ? a.Bras < b.Bras : a.Indice < b.Indice;
}

// The bands a breakpoint names, top to bottom: one band, or every sub-band of a band written at a coarser
// level ("q34" where the document has q34.1 to q34.3). For p10 and q10 Centromere is set and both marks are
// the band next to the centromere on that arm, when the arm has one (Vide otherwise).
struct BandesNommees
{
    RepereBande Premiere;
    RepereBande Derniere;
    bool Centromere = false;
    bool Vide = false;
};

// The name of a band as a formula writes it after its arm letter: its own label when it has one ("C1.1"),
// else its code ("11.2").
std::string NomBandeIscn(const TBandeChrom &Bande);

// What a formula may name in one karyotype: built once, used for every keystroke.
class ReferenceIscn
{
public:
    explicit ReferenceIscn(const TCaryotype &Caryotype);

    const TChromosome *Chromosome(std::string_view Nom) const;
    // The distinct autosomes (22 for the human species karyotype).
    int NombreTypesAutosomes() const { return autosomes_; }
    // The sex chromosome letters the species has ("XY"); empty when it has none.
    const std::string &LettresSexuelles() const { return sexuelles_; }
    // The bands a breakpoint names on a chromosome; none when its first structure lacks them.
    std::optional<BandesNommees> Bandes(const TChromosome &Chromosome, const PointCassure &Point) const;

private:
    struct Entree
    {
        std::string Nom;
        const TChromosome *Chromosome;
    };
    std::vector<Entree> chromosomes_;
    int autosomes_ = 0;
    std::string sexuelles_;
};

// The count of chromosomes a line's changes give, from the species' number at the line's ploidy (the multiple
// of the autosome number nearest to what the line writes: 23,X is haploid, 69,XXY triploid).
int NombreAttendu(const LigneCellulaire &Ligne, const ReferenceIscn &Reference);

// The first fault of the formula against the karyotype, in text order within each rule; none when it holds.
std::optional<ErreurIscn> VerifieFormule(const Formule &LaFormule, const ReferenceIscn &Reference);
std::optional<ErreurIscn> VerifieFormule(const Formule &LaFormule, const TCaryotype &Caryotype);

} // namespace caryo::iscn
