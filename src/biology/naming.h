#pragma once
// Species names and the French phrases built on them, sex words, and the text codes of Giemsa bands.
#include "biology/band.h"
#include "biology/enums.h"
#include "biology/taxon.h"

#include <string>
#include <string_view>

namespace caryo {

std::string NomEspece(const TEspece &LEspece);
// The species in a few words, for a page tab: "Souris", "Homo sapiens"; empty for an unnamed species.
std::string NomCourtEspece(const TEspece &LEspece);
// "de souris (Mus musculus) mâle", "d'ours (Ursus arctos)", "de femme (Homo sapiens)"…
std::string DApostropheEspece(const TEspece &Espece, TSexe Sexe);
// The article alone: "", "d'" or "de ".
std::string DApostrophe(std::string_view MotSuivant);
TSexe LeSexe(std::string_view Chaine);
bool EstLaMemeEspece(const TEspece &Esp1, const TEspece &Esp2);
bool EstALaMemePosition(const TLocGeo &PosGeo1, const TLocGeo &PosGeo2);

// "21.3": the band code without arm letter or chromosome name; empty when the band has no code.
std::string NomBande(const TBandeChrom &Bande);
// Reads "21.3", "p21.3", "q28" or "1p36.33" into the digits, and into NomChrom and Bras when given.
void LitCodeBande(std::string_view StrVal, TBandeChrom &Bande);

} // namespace caryo
