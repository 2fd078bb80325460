#pragma once
// The karyotypes a formula gives on a species karyotype, as the model's own objects, one per cell line: the
// normal chromosomes are the species' own, shared as every derived karyotype shares them; each rearranged
// chromosome is a new chromosome whose one structure holds its bands top to bottom, so that it is drawn,
// derived, saved and read back as any other.
//
// A rearranged chromosome holds:
// - Nom: its name as the formula names it ("der(22)", "i(X)", "r(7)", "del(5)", "der(14;21)", "mar",
//   "?del(5)" when written uncertain); PaireDuChromosome(Nom) is the chromosome giving its centromere;
// - Anomalie: the change that made it, as a normalised formula writes it, without a leading "+":
//   "t(9;22)(q34;q11.2)" for each derivative of a reciprocal translocation written whole,
//   "der(22)t(9;22)(q34;q11.2)" for a derivative written alone, "del(5)(p15.2)", "mar";
// - Numero: its pair's number; Espece: the species; Sexuel false;
// - one structure whose short-arm list holds the bands above its centromere and whose long-arm list those
//   below (satellite and stalk kept at the top when its top is a normal short arm's top), each band's
//   digits ranking it in its part so that the ideogram keeps the order, its Libelle its full address
//   ("9q34", "22q11.2"), NomChrom the name cut to three bytes, Debut and Fin laid end to end; a band cut
//   by a break keeps its part on each side (the named sub-band, else half of the band named); Jonctions
//   where the parts meet, AutresCentromeres for a dicentric's second centromere, Anneau for a ring.
#include "biology/iscn/iscn_error.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caryo {
class TCaryotype;
class TChromosome;
} // namespace caryo

namespace caryo::iscn {

struct LigneDeFormule
{
    // The karyotype of the line: Nom its title, NomCourt the line as written in the normalised formula
    // with its cell count ("45,X[6]"), FormuleChrom the line without it ("45,X"); species, sex system
    // and ploidy those of the species; not a species karyotype. Its Homologues tell each pair's first copy
    // 'a' and the next 'b', a rearranged chromosome being the copy whose place it takes
    // (HomologuesDansLOrdre).
    std::unique_ptr<TCaryotype> Caryotype;
    // The rearranged chromosomes the karyotype lists, owned here until the caller keeps them for as long
    // as the karyotype may be shown.
    std::vector<std::unique_ptr<TChromosome>> Chromosomes;
    std::optional<int> Cellules;
};

struct CaryotypesFormule
{
    std::string Normalisee; // the whole formula in ISCN order
    std::vector<LigneDeFormule> Lignes;
    std::optional<ErreurIscn> Erreur; // set: nothing was built

    bool Valide() const { return !Erreur.has_value(); }
};

// Reads, checks and builds the formula against the species karyotype.
CaryotypesFormule CaryotypesDeFormule(std::string_view Texte, const TCaryotype &Espece);

} // namespace caryo::iscn
