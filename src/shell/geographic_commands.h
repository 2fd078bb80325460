#pragma once
// The geographic side of the main window: the geographic table import and the located individuals of opened
// documents, both shown on the single geographic sheet of the run.
#include <string>

namespace caryo {

struct EtatKyx;
class TFeuilleCarteGeo;

// The geographic sheet, made on first need and remembered in the state.
TFeuilleCarteGeo *CarteGeo(EtatKyx &Etat);

// Reads a geographic table and puts its individuals on the sheet. A file that cannot be read fails before
// any sheet is made; a line with too few fields stops the import with its error, once the sheet shows the
// individuals of the lines before it.
void ImporteDonneesGeo(EtatKyx &Etat, const std::string &NomFichier);

// Every individual of the store that has a location goes to the sheet (made when the first one comes),
// which then builds its menus, counts its species, frames its map and redraws.
void PlaceIndividusLocalises(EtatKyx &Etat);

} // namespace caryo
