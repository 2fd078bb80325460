#pragma once
// Genetic maps: loci placed at positions along one chromosome, and the genes they belong to.
#include "biology/band.h"
#include "biology/drawing_refs.h"
#include "biology/enums.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace caryo {

class TChromosome;
class TGene;

// One locus on one map.
class TEmplacementGene
{
public:
    std::string Nom;
    std::string Synonymes;
    TChromosome *Chromosome = nullptr;
    TBandeChrom Bande; // only NomChrom, Bras and the four digits are meaningful
    TUniteChrom Unite = ucCM0;
    Real Position = 0;
    TGene *Gene = nullptr;

    // The centromere of a map is a pseudo-locus named "CENTROMERE" (blanks and ASCII case aside).
    bool EstCentromere() const;
};

class TGene
{
public:
    std::string Nom;
    std::string Information;
    std::vector<TEmplacementGene *> ListeEmplacements;
};

// One genetic map of one chromosome. ListeEmplacements is the primary list; the three index fields are
// derived from it by ClasseGenes and are not kept up to date when loci change.
// A run of a recombinant chromatid that comes from one member of its parent's pair: from Debut (a distance
// from the top, or a map position) to the next run's start; Homologue 'a' or 'b'.
struct TronconParental
{
    Real Debut = 0;
    char Homologue = 0;
    bool operator==(const TronconParental &) const = default;
};

class TDonneesCarte
{
public:
    std::string Nom;
    TChromosome *Chromosome = nullptr;
    Real Debut = 0;
    Real Fin = 0;
    Real TailleSat = 0;
    Real TailleBrasCourt = 0;
    Real TailleBrasLong = 0;
    std::vector<std::unique_ptr<TEmplacementGene>> ListeEmplacements;
    std::vector<Real> ListePositions;                                   // distinct positions, ascending
    std::vector<std::vector<TEmplacementGene *>> ListeGenesParPosition; // parallel to ListePositions
    std::int32_t NbPositions = 0;                                       // 0: not classified yet
    TUniteChrom TypeMesure = ucCM0;
    ListeDessins ListeCartes;
    // On the map of a recombinant chromatid, which parent's member each stretch of positions comes from, in
    // ascending positions; empty otherwise.
    std::vector<TronconParental> Origines;

    TEmplacementGene *NouvelEmplacement();
    // Groups the loci by exact position, groups in ascending order, loci in list order within a group.
    void ClasseGenes();
    std::int32_t NombreGenes();
    bool EstCentromere(std::int32_t Ind);
    std::int32_t NumCentromere();
};

// Two locus names are homologous when their stems (text before the first separator, trimmed) are equal.
bool GeneHomologue(const std::string &Nom1, const std::string &Nom2, const std::string &Separateur);

} // namespace caryo
