#pragma once
// Tables opened as documents are: "Ouvrir" and files dropped on the window open a band file on a karyotype
// sheet, a genetic-map file on a maps sheet and an occurrence file on the geographic sheet, as their import
// commands do. A long reading shows its progress and can be cancelled, leaving nothing behind.
#include <QString>
#include <cstddef>

namespace caryo {

class TFPrinc;
class TFeuilleCaryotype;
struct IndividusLus;
struct RemarquesLecture;

// The filter of the open dialog: documents first, then tables, then every file.
QString FiltreOuverture();

// Opens NomFichier as a table when its content shows a known layout (a name ending in .XKyx is always a
// document); false when it is no such table and is to be opened as a document. Cancelling the reading opens
// nothing.
bool OuvreTable(TFPrinc &Fenetre, const QString &NomFichier);

// "Cartes génétiques des chromosomes " and the species of the sheet's maps, when they have one.
QString TitreCartesImportees(const TFeuilleCaryotype &Feuille);

// Says on the status line how many rows of an occurrence file had no coordinates, when some had none, with
// what SignaleLecture says.
void SignaleLignesSansCoordonnees(TFPrinc &Fenetre, const IndividusLus &Lus);
// Says on the status line what the reading of a table met without refusing it: lines left out (how many, the
// first and why), rows without coordinates, text read as Windows-1252. Says nothing when it met nothing.
void SignaleLecture(TFPrinc &Fenetre, const RemarquesLecture &Remarques, std::size_t SansCoordonnees = 0);

} // namespace caryo
