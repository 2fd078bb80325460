#pragma once
// The geographic import: observations read from an occurrence file (Caryo's own table, a GBIF download, a
// Darwin Core occurrence core, a CSV with latitude, longitude and species columns;
// files/tables/occurrence_files.h) grouped into the individuals of the store. Observations of the same
// species at exactly the same place are one individual counted several times.
#include "files/document/document_error.h"
#include "files/document/document_lines.h"
#include "files/tables/occurrence_files.h"

#include <cstddef>
#include <optional>
#include <string>

namespace caryo {

class DonneesKyx;

// Imports every line of Caryo's own table after the first into Donnees; returns the number of lines read. A
// bad line stops the import with ErreurDocumentKyx; the individuals of the lines before it stay.
std::size_t ImporteTableGeo(const LignesKyx &Lignes, DonneesKyx &Donnees, RecepteurImportGeo *Recepteur,
                            const std::string &NomFichier = {});
// The lines of a geographic table file; throws ErreurDocumentKyx when it cannot be read.
LignesKyx LitFichierGeo(const std::string &NomFichier);

// An occurrence file of any layout (LitFichierOccurrences says how it is recognised and what it throws)
// imported into Donnees; what was read is returned for its counts. A bad line of Caryo's own table stops
// the import once the individuals before it are in the store.
IndividusLus ImporteFichierOccurrences(const std::string &NomFichier,
                                       std::optional<DispositionTable> Disposition, DonneesKyx &Donnees,
                                       RecepteurImportGeo *Recepteur);

} // namespace caryo
