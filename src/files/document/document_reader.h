#pragma once
// The .XKyx document reader: a tolerant, line-oriented reader that builds karyotypes, chromosomes and
// individuals in the store, in document order. Element readers share the line index N: each reads the
// element whose opening line is at N and leaves N on the first line it did not consume.
#include "biology/band.h"
#include "biology/taxon.h"
#include "files/document/document_codes.h"
#include "files/document/document_error.h"
#include "files/document/document_lines.h"
#include "files/document/sheet_opening.h"

#include <cstddef>
#include <string>
#include <vector>

namespace caryo {

class DonneesKyx;
class TCaryotype;
class TChromosome;
class TStructureChromosome;

struct DocumentKyxLu
{
    std::vector<TCaryotype *> CaryotypesPrincipaux; // the karyotypes read at the top level, in order
    // The lines hold the root "<XKyx>" or an element at the top level, readable or not: a document,
    // perhaps an empty or damaged one, rather than a file of another kind.
    bool ElementDocument = false;
};

// Reads a whole document into the store. Ouvreur may be null: no sheet opens and the karyotypes keep the
// names read. A chromosome number that is not an integer stops the reading with ErreurDocumentKyx naming
// NomDocument and the line; what was read before stays in the store.
DocumentKyxLu LitDocumentKyx(const LignesKyx &LeFichier, DonneesKyx &Donnees, OuvreurFeuilles *Ouvreur,
                             const std::string &NomDocument = {});
// The same from a file (CR LF, LF or CR line ends); a file that cannot be read raises ErreurDocumentKyx,
// and one that holds no element of a document (ElementDocument false) raises ErreurPasUnDocumentKyx.
DocumentKyxLu OuvreFichierKyx(const std::string &NomFichier, DonneesKyx &Donnees, OuvreurFeuilles *Ouvreur);

// A karyotype at the top level: read, then its sheet opened through Ouvreur (if any) with its title as Nom.
TCaryotype *LireCaryotypeKyx(const LignesKyx &LeFichier, std::size_t &N, DonneesKyx &Donnees,
                             OuvreurFeuilles *Ouvreur);
// A karyotype with its sex system inferred when the document leaves it open; none when the line has no
// values.
TCaryotype *LitCaryotypeKyx(const LignesKyx &LeFichier, std::size_t &N, DonneesKyx &Donnees);
// LeCaryotype may be null. Throws ErreurDocumentKyx (no file name, the line from 1) for a bad number.
TChromosome *LitChromosomeKyx(const LignesKyx &LeFichier, std::size_t &N, DonneesKyx &Donnees,
                              TCaryotype *LeCaryotype);
// Leaves the closing line "</S>" to the chromosome.
void LitStructureKyx(const LignesKyx &LeFichier, std::size_t &N, TChromosome &LeChromosome);
void LitBrasKyx(const LignesKyx &LeFichier, std::size_t &N, TStructureChromosome &LaStructure);
void LitCarteKyx(const LignesKyx &LeFichier, std::size_t &N, TChromosome &LeChromosome);
TEspece LitEspeceKyx(const LignesKyx &LeFichier, std::size_t &N);
TLocGeo LitLocalisationKyx(const LignesKyx &LeFichier, std::size_t &N);
// Leaves the closing line "</Indiv>" to the caller.
void LitIndividuKyx(const LignesKyx &LeFichier, std::size_t &N, DonneesKyx &Donnees);
// One band line's values (at least four); Bras is the enclosing arm, replaced by an arm letter in the code.
TBandeChrom LitBandeKyx(const ValeursLigne &LStr, TBrasChrom Bras = bcSat);

} // namespace caryo
