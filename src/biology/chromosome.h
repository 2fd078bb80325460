#pragma once
// A chromosome and its banded structures (the data behind an ideogram).
#include "biology/band.h"
#include "biology/drawing_refs.h"
#include "biology/enums.h"
#include "biology/genetic_map.h"
#include "biology/taxon.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace caryo {

class TCaryotype;

class TStructureChromosome
{
public:
    std::string Nom;
    TChromosome *Chromosome = nullptr;
    Real Taille = 0;
    TUniteChrom TypeMesure = ucCM0;
    ParBras<Real> TaillesBras{}; // 0: the part is absent
    ParBras<std::uint32_t> TaillesBrasPB{};
    ParBras<std::vector<TBandeChrom>> ListeBandes;
    ListeDessins ListeSchemas;
    // A rearranged chromosome (one a karyotype formula describes): where its parts were joined, and any
    // centromere besides the one between the short and the long arm (a dicentric's second), each as a
    // distance from the top in the unit of the sizes; closed on itself when a ring. Empty and false for
    // every chromosome a band table or a document without rearrangements gives.
    std::vector<Real> Jonctions;
    std::vector<Real> AutresCentromeres;
    bool Anneau = false;
    // A recombinant chromatid (one a crossing-over made): which parent's member each stretch comes from,
    // from the top down; empty for every other chromosome.
    std::vector<TronconParental> Origines;

    void AjouteBande(TBrasChrom Bras, const TBandeChrom &LaBande) { ListeBandes[Bras].push_back(LaBande); }
};

class TChromosome
{
public:
    std::string Nom;
    std::int32_t Numero = 0;
    TEspece Espece;
    bool Sexuel = false;
    std::string Anomalie;
    std::vector<TCaryotype *> Caryotypes;
    std::vector<std::unique_ptr<TStructureChromosome>> ListeStructures;
    std::vector<std::unique_ptr<TDonneesCarte>> ListeDonneesCartes;
    std::vector<std::unique_ptr<TGene>> ListeGenes; // filled by the genetic map import only

    std::int32_t NombreStructures() const { return static_cast<std::int32_t>(ListeStructures.size()); }
    std::int32_t NombreCartes() const { return static_cast<std::int32_t>(ListeDonneesCartes.size()); }

    TStructureChromosome *NouvelleStructure();
    TDonneesCarte *NouvelleCarte();
    TGene *NouveauGene();
};

// The first letter of the name, upper-cased; 0 for an empty name.
char LettreChromosome(const std::string &Nom);
// True when that letter is X, Y, Z or W.
bool EstChromosomeSexuel(const std::string &Nom);
// The chromosome whose pair a rearranged chromosome stands in, from its name as a karyotype formula writes
// it: "22" for "der(22)", "14" for "der(14;21)", "X" for "i(X)" or "?del(X)"; empty for "mar", which stands
// in no pair. Any other name is its own pair.
std::string PaireDuChromosome(const std::string &Nom);
// The pair a chromosome joins at meiosis: PaireDuChromosome upper-cased, the X and the Y one pair ("XY"), the
// Z and the W one pair ("ZW"); empty for a marker.
std::string PaireDeMeiose(const std::string &Nom);

} // namespace caryo
