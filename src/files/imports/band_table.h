#pragma once
// The band import: chromosomes read from a band file (Caryo's own table, an NCBI ideogram, a UCSC cytoBand or
// a Circos karyotype; files/tables/band_files.h) made into a species karyotype drawn by a karyotype ideogram,
// one chromosome ideogram per chromosome.
#include "biology/enums.h"
#include "files/tables/band_files.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace caryo {

class DonneesKyx;
class TSchCaryotype;

// Gives the chromosomes read to a new species karyotype (kept alive by Donnees, as the chromosomes are), of
// their species (ReconnaitEspece), and one ideogram each to SchemaCaryotype (made when null; a karyotype it
// showed is replaced). A reading without any line builds nothing. When the reading was stopped by an error,
// what was read is built and the error is thrown again.
void ConstruitCaryotypeBandes(BandesLues &&Lues, std::unique_ptr<TSchCaryotype> &SchemaCaryotype,
                              DonneesKyx &Donnees);

// Reads Caryo's own band table into SchemaCaryotype (made when null). True whenever the file could be read
// and gave a band or an arm size; throws ErreurFichierTable when it cannot be opened or when none of its rows
// gives either (a file of another kind), and ErreurConversion naming the file and the line (after keeping
// what was read) when a stalk row holds a value that is not an integer.
bool ChargeFichierCaryotype2(const std::string &NomFichier, std::unique_ptr<TSchCaryotype> &SchemaCaryotype,
                             DonneesKyx &Donnees);
// The same for a table already in memory, true whatever its content; NomFichier only names the table in
// the messages.
bool ChargeTexteCaryotype2(std::string_view Texte, std::unique_ptr<TSchCaryotype> &SchemaCaryotype,
                           DonneesKyx &Donnees, const std::string &NomFichier = {});

// Gives the chromosomes read the species their file names, when it names one (files/tables/species_guess.h);
// false when it names none.
bool ReconnaitEspece(const std::string &NomFichier, BandesLues &Lues);
// Gives the chromosomes read a species.
void DonneEspece(BandesLues &Lues, const TEspece &Espece);

// A band file of any layout (LitFichierBandes says how it is recognised and what it throws), given the
// species it names and built as above; what the reading met without refusing the file is returned, for the
// user to hear of.
RemarquesLecture ChargeFichierBandes(const std::string &NomFichier,
                                     std::optional<DispositionTable> Disposition,
                                     std::unique_ptr<TSchCaryotype> &SchemaCaryotype, DonneesKyx &Donnees);

} // namespace caryo
