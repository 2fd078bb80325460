#pragma once
// The genetic-map import: markers read from a map file (Caryo's own table, R/qtl csv and csvr crosses, qtl2
// maps, whitespace columns; files/tables/map_files.h) made into one map per chromosome name, drawn by a
// karyotype maps drawing.
#include "files/document/document_error.h"
#include "files/document/document_lines.h"
#include "files/tables/fields.h"
#include "files/tables/map_files.h"

#include <memory>
#include <optional>
#include <string>

namespace caryo {

class DonneesKyx;
class TCarteCaryotype;

// Builds the markers read into CarteCaryotype, created when null: one chromosome (in Donnees), map and map
// drawing for every chromosome name met first, one locus and one gene per marker. The chromosomes belong to
// the drawing's karyotype or, when it has none, to a new karyotype kept in Donnees that lists them. False for
// a file without lines (nothing is built). When the reading was stopped by a bad line, the markers before it
// are built and its error is thrown again.
bool ConstruitCartes(CartesLues &&Lues, std::unique_ptr<TCarteCaryotype> &CarteCaryotype,
                     DonneesKyx &Donnees);

// Reads Caryo's own map table into CarteCaryotype as above. A data line lacking a field raises
// ErreurDocumentKyx naming NomFichier and the line; nothing of that line is created and what was read before
// stays.
bool ChargeCarteCaryotype(const LignesKyx &Lignes, std::unique_ptr<TCarteCaryotype> &CarteCaryotype,
                          DonneesKyx &Donnees, const std::string &NomFichier = {});
// The same from a file; a file that cannot be read raises ErreurDocumentKyx.
bool ChargeCarteCaryotype(const std::string &NomFichier, std::unique_ptr<TCarteCaryotype> &CarteCaryotype,
                          DonneesKyx &Donnees);

// A map file of any layout (LitFichierCartes says how it is recognised and what it throws), built as above;
// Remarques, when given, receives what the reading met without refusing the file.
bool ChargeFichierCartes(const std::string &NomFichier, std::optional<DispositionTable> Disposition,
                         std::unique_ptr<TCarteCaryotype> &CarteCaryotype, DonneesKyx &Donnees,
                         RemarquesLecture *Remarques = nullptr);

} // namespace caryo
