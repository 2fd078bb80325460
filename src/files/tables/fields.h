#pragma once
// Cutting the lines of a table into fields: at a separator as they stand, at a separator with CSV quotes, or
// at runs of blanks; and the tests that recognise a number in a field.
#include <string>
#include <string_view>
#include <vector>

namespace caryo {

// Replaces MaListe with the fields of StrLigne cut at every occurrence of Delimiter's first character:
// no trimming, no quotes; an empty line gives no field, a trailing delimiter an empty last field. The
// fields are views into StrLigne.
void DecrypteLigne2(std::string_view StrLigne, std::string_view Delimiter,
                    std::vector<std::string_view> &MaListe);

// The fields cut at Separateur, a field between double quotes keeping its separators ("" stands for one
// quote), each trimmed of its blanks; an empty line gives no field. Champs is reused from line to line.
void DecoupeCsv(std::string_view Ligne, char Separateur, std::vector<std::string> &Champs);

// The words between runs of spaces and TABs.
void DecoupeBlancs(std::string_view Ligne, std::vector<std::string_view> &Mots);

// The separator a header line most likely uses: TAB, then ";" or "," by their counts.
char SeparateurProbable(std::string_view EnTete);

// A decimal number, once trimmed: optional sign, digits with "." or "," as the decimal mark, optional
// exponent.
bool EstNombre(std::string_view Texte);
// A whole number of digits, once trimmed, without sign.
bool EstEntierPositif(std::string_view Texte);

} // namespace caryo
