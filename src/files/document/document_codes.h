#pragma once
// The line grammar shared by the document reader and writer: element codes, value splitting and the code
// tables of arms, units and sex determination systems.
#include "biology/enums.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace caryo {

// The values of one line: views into that line, valid as long as it is.
using ValeursLigne = std::vector<std::string_view>;

using CodesBrasKyx = ParBras<std::string_view>;
// The arm codes "Sat", "Stalk", "p", "q", in the order of TBrasChrom.
CodesBrasKyx InitialiseCodesKyx();

inline constexpr std::array<std::string_view, 4> CodesUnites{"UccM0", "UccMc", "UcPb", "Ucmm"};
inline constexpr std::array<std::string_view, 6> CodesDetSexe{"XY", "X0", "ZW", "Z0", "HD", "00"};

// True when the trimmed line begins with "<", LeCode and a space, compared as they are (callers pass the
// line upper-cased and the code in upper case).
bool ContientLeCode(std::string_view LeCode, std::string_view Chaine);
// The same, ignoring ASCII case in both: the line opens the element named Code.
bool OuvreElement(std::string_view Code, std::string_view Chaine);

// Splits at every TAB and zero character; empty values count, an empty text gives no values.
void DecoupeValeurs(std::string_view Texte, ValeursLigne &Valeurs);
// The same for the first values only, into storage the caller gives: the number of values stored, which
// equals the size of Valeurs when the line has that many or more.
std::size_t DecoupePremieresValeurs(std::string_view Texte, std::span<std::string_view> Valeurs);
// The values of Chaine when it opens element Code and ends with ">"; none otherwise. The form filling
// Valeurs reuses its storage and says whether there are values.
bool LitValeursCode(std::string_view Code, std::string_view Chaine, ValeursLigne &Valeurs);
ValeursLigne LitValeursCode(std::string_view Code, std::string_view Chaine);
// The same for a trimmed line already known to open an element whose name has TailleNom characters, for
// readers that tell elements apart by their names first.
bool LitValeursOuverture(std::string_view Ouverture, std::size_t TailleNom, ValeursLigne &Valeurs);

// A real from text, either decimal separator, 0 when it does not convert.
Real LitValeur(std::string_view StrVal);
// The same with the locale's separator given, for readers that ask for it once.
Real LitValeur(std::string_view StrVal, char Symbole);

// Upper-cased and compared with "UCCM0", "UCCMC", "UCPB"; anything else is ucMM.
TUniteChrom LitUnite(std::string_view Code);
// The sex of an individual as documents write it: "femelle", "male" or "indet".
std::string_view CodeSexe(TSexe Sexe);
// Trimmed and upper-cased: "XY" and "X0" are recognised, anything else is ts00.
TTypeDetSexe LitTypeDetSexe(std::string_view Code);

} // namespace caryo
