#pragma once
// The genetic-map table import: tab-separated lines of markers (chromosome, marker, synonyms, position),
// with an optional first line declaring the columns, read into one map per chromosome name.
#include "files/document/document_error.h"
#include "files/document/document_lines.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace caryo {

class DonneesKyx;
class TCarteCaryotype;

// Replaces MaListe with the fields of StrLigne cut at every occurrence of Delimiter's first character:
// no trimming, no quotes; an empty line gives no field, a trailing delimiter an empty last field. The
// fields are views into StrLigne.
void DecrypteLigne2(std::string_view StrLigne, std::string_view Delimiter, std::vector<std::string_view> &MaListe);

// The 1-based column of each field; 0 for none.
struct ColonnesCarte
{
    std::int32_t NomChrom = 1;
    std::int32_t Code = 2; // declared, never read
    std::int32_t NomMarqueur = 3;
    std::int32_t Synonymes = 4;
    std::int32_t Pos = 5;
};

// The columns a header line declares (a line starting with ";" or ">", items cut at "/"); the keywords
// are compared without regard to case and each is followed by its column number.
ColonnesCarte LitEnTeteCarte(std::string_view Ligne);

// Reads the table into CarteCaryotype, created when null: one chromosome (in Donnees), map and map drawing
// for every chromosome name met first, one locus and one gene per data line. The chromosomes belong to
// the drawing's karyotype or, when it has none, to a new karyotype kept in Donnees that lists them.
// Returns false for a table without lines. A data line lacking a field raises ErreurDocumentKyx naming
// NomFichier and the line; nothing of that line is created and what was read before stays.
bool ChargeCarteCaryotype(const LignesKyx &Lignes, std::unique_ptr<TCarteCaryotype> &CarteCaryotype,
                          DonneesKyx &Donnees, const std::string &NomFichier = {});
// The same from a file; a file that cannot be read raises ErreurDocumentKyx.
bool ChargeCarteCaryotype(const std::string &NomFichier, std::unique_ptr<TCarteCaryotype> &CarteCaryotype,
                          DonneesKyx &Donnees);

} // namespace caryo
