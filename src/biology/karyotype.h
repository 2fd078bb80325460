#pragma once
// A karyotype and its genetics: sex, ploidy, and the derived karyotypes of a male, a female, a gamete
// and of the fusion of two karyotypes. Derivations list the very chromosome objects of their source.
#include "biology/drawing_refs.h"
#include "biology/enums.h"
#include "biology/taxon.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace caryo {

class TChromosome;

class TCaryotype
{
public:
    std::string Nom;
    // What a page tab shows of a derived karyotype ("Mâle", "Gamète (X)", "Zygote"); empty for one read
    // from a document, and never written to one.
    std::string NomCourt;
    std::string FormuleChrom;
    bool CaryoEspece = false; // species karyotype: each type listed once, both sexes' sex chromosomes
    bool Comparaison = false; // juxtaposition of two karyotypes: no sex, nothing derived from it
    ListeDessins ListeSchemas;
    ListeDessins ListeCartes;
    TEspece Espece;
    bool EspeceDiploide = false;
    TTypeDetSexe TypeDetSexe = tsXY;
    char ChromSexDet = '\0'; // 'Y', 'W', 'X', 'Z'; ' ' when a document gives none; 0 when nothing set it
    std::vector<TChromosome *> ListeChromosomes; // references, shared with other karyotypes
    // Which member of its parent's pair each chromosome is, at its index in ListeChromosomes: 'a' (the
    // father's), 'b' (the mother's), 0 when not told (a species karyotype, a document that does not say);
    // a shorter list tells nothing of the chromosomes beyond it. For a recombinant chromatid, the member
    // that gives its centromere.
    std::vector<char> Homologues;

    char Homologue(std::size_t Indice) const { return Indice < Homologues.size() ? Homologues[Indice] : 0; }

    bool XYZW() const;
    std::string ChromSexuels() const;
    TSexe Sexe() const;
    bool Diploide() const;
    std::int32_t NombreTypes() const;

    // Each derivation yields a new karyotype that no global list registers; none where the rules say so.
    std::unique_ptr<TCaryotype> CaryoMale() const;
    std::unique_ptr<TCaryotype> CaryoFemelle() const;
    std::unique_ptr<TCaryotype> CaryoGamete(const std::string &ChS) const;
    std::unique_ptr<TCaryotype> FusionCaryotypes(const TCaryotype &Caryo2) const;
};

// The members of each pair told apart by their order in the list, as a karyotype made from a formula tells
// them: the first of a pair 'a', the others 'b' (a rearranged chromosome, listed after the normal copy of its
// pair, takes the second's place). The sex chromosomes are one pair in which a Y is 'a' (the father's) and a
// W 'b' (the mother's); the first X or Z takes the mark they leave, any other 'b'. A marker gets 0.
std::vector<char> HomologuesDansLOrdre(const std::vector<TChromosome *> &Liste);

using TListeAleatoire = std::vector<std::int32_t>;

// A random permutation of 0 … N − 1, drawn afresh from the clock.
void IndicesAleatoires(std::int32_t N, TListeAleatoire &Liste);

} // namespace caryo
