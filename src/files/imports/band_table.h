#pragma once
// Import of a cytogenetic band table (tab-separated, a header line, one row per band) as a species
// karyotype with one banded structure per chromosome, drawn by a karyotype ideogram.
#include "biology/enums.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace caryo {

class DonneesKyx;
class TSchCaryotype;

// A table file that cannot be opened or read, or that gives nothing (a file of another kind); the message
// names it.
class ErreurFichierTable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads the table into SchemaCaryotype (made when null). The karyotype and the chromosomes built are kept
// alive by Donnees. True whenever the file could be read and gave a band or an arm size; throws
// ErreurFichierTable when it cannot be opened or when none of its rows gives either (a file of another
// kind), and ErreurConversion naming the file and the line (after keeping what was read) when a stalk row
// holds a value that is not an integer.
bool ChargeFichierCaryotype2(const std::string &NomFichier, std::unique_ptr<TSchCaryotype> &SchemaCaryotype,
                             DonneesKyx &Donnees);
// The same for a table already in memory, true whatever its content; NomFichier only names the table in
// the messages.
bool ChargeTexteCaryotype2(std::string_view Texte, std::unique_ptr<TSchCaryotype> &SchemaCaryotype,
                           DonneesKyx &Donnees, const std::string &NomFichier = {});

// The colour of a band from its stain and its density; Valide turns false when a needed density is not an
// integer.
TColor32 CouleurColoration(std::string_view Coloration, std::string_view Densite, bool &Valide);

// Lines split at CR LF, LF or CR.
std::vector<std::string_view> DecoupeLignes(std::string_view Texte);

} // namespace caryo
