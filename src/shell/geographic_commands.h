#pragma once
// The geographic side of the main window: the import of occurrence files and the located individuals of
// opened documents, both shown on the single geographic sheet of the run.
#include "files/tables/occurrence_files.h"

#include <string>

namespace caryo {

struct EtatKyx;
class TFeuilleCarteGeo;

// The geographic sheet, made on first need and remembered in the state.
TFeuilleCarteGeo *CarteGeo(EtatKyx &Etat);

// Reads an occurrence file of any layout and puts its individuals on the sheet. A file that cannot be read,
// or is of another kind, fails before any sheet is made; a line of Caryo's own table with too few fields
// stops the import with its error, once the sheet shows the individuals of the lines before it. Returns what
// was read, for its counts, and the number of individuals new to the store in Nouveaux when given.
IndividusLus ImporteDonneesGeo(EtatKyx &Etat, const std::string &NomFichier, int *Nouveaux = nullptr);

// Puts the individuals read on the sheet (made if need be) as the import does, and brings the sheet to the
// front; the error that stopped the reading, if any, is thrown once the sheet shows them. Returns the number
// of individuals new to the store (the others counted one observation more).
int PlaceIndividusLus(EtatKyx &Etat, IndividusLus &Lus);

// Every individual of the store that has a location goes to the sheet (made when the first one comes),
// which then builds its menus, counts its species, frames its map and redraws.
void PlaceIndividusLocalises(EtatKyx &Etat);

} // namespace caryo
