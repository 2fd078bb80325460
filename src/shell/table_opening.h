#pragma once
// Tables opened as documents are: "Ouvrir" and files dropped on the window open a band file on a karyotype
// sheet, a genetic-map file on a maps sheet and an occurrence file on the geographic sheet, as their import
// commands do. A long reading shows its progress and can be cancelled, leaving nothing behind.
#include <QString>
#include <QStringList>

namespace caryo {

class TFPrinc;
class TFeuilleCaryotype;
struct IndividusLus;
struct RemarquesLecture;

// Opens NomFichier as a table when its content shows a known layout (a name ending in .XKyx is always a
// document); false when it is no such table and is to be opened as a document. Cancelling the reading opens
// nothing.
bool OuvreTable(TFPrinc &Fenetre, const QString &NomFichier);

// The title of a sheet of imported bands: "Chromosomes" and the species of its karyotype, when it has one.
QString TitreBandesImportees(const TFeuilleCaryotype &Feuille);

// "Cartes génétiques des chromosomes " and the species of the sheet's maps, when they have one.
QString TitreCartesImportees(const TFeuilleCaryotype &Feuille);

// Says on the status line how many individuals an occurrence file added to the map, and how many of its rows
// had no coordinates, when some had none.
void SignaleImportGeo(TFPrinc &Fenetre, const IndividusLus &Lus, int Nouveaux);
// What the reading of a table met without refusing it, as sentences of the status line: lines left out (how
// many, the first and why), text read as Windows-1252.
QStringList RemarquesDeLecture(const RemarquesLecture &Remarques);
// Says them on the status line, when there are some.
void SignaleLecture(TFPrinc &Fenetre, const RemarquesLecture &Remarques);

} // namespace caryo
