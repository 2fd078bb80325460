#pragma once
// Which sheet opening a karyotype of a document gives, with its title, and the interface through which the
// reader asks the workspace (a higher layer) to open it.
#include <string>

namespace caryo {

class TCaryotype;

enum class SorteFeuilleKyx {
    Aucune,  // no sheet: the karyotype keeps the name read
    Schemas, // a karyotype sheet showing ideograms (and genetic maps too when AvecCartes)
    Cartes,  // a karyotype sheet showing genetic maps
};

struct FeuilleKyx
{
    SorteFeuilleKyx Sorte = SorteFeuilleKyx::Aucune;
    bool AvecCartes = false; // the ideogram sheet also fits its genetic-map drawing
    std::string Titre;       // empty for Aucune
};

// Decided by the first chromosome alone: structures give ideograms, else maps give a map sheet.
FeuilleKyx FeuilleDuCaryotype(const TCaryotype &Caryotype);

// Implemented by the workspace; the reader calls it once for every karyotype read at the top level that
// gets a sheet, after having set the karyotype's Nom to the title.
class OuvreurFeuilles
{
public:
    virtual ~OuvreurFeuilles() = default;
    virtual void OuvreSchemas(TCaryotype &Caryotype, bool AvecCartes, const std::string &Titre) = 0;
    virtual void OuvreCartes(TCaryotype &Caryotype, const std::string &Titre) = 0;
};

} // namespace caryo
