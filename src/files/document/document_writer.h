#pragma once
// The .XKyx document writer: builds the lines of a document and its text, in UTF-8 with CR LF after every
// line. Saving the text to disk is the business of files/saving (document_saving.h), which has Qt.
#include <string>
#include <string_view>
#include <vector>

namespace caryo {

class DonneesKyx;
class TCaryotype;
class TChromosome;
class TDonneesCarte;
class TIndividu;
class TStructureChromosome;
struct TBandeChrom;
struct TEspece;
struct TLocGeo;

using LignesTexte = std::vector<std::string>;

void AjouteCodeSimple(std::string_view LeCode, std::string_view Valeur, LignesTexte &LeFichier);
void AjouteEspece(const TEspece &LEspece, LignesTexte &LeFichier);
void AjouteBande(const TBandeChrom &LaBande, LignesTexte &LeFichier);
void AjouteStructChr(const TStructureChromosome &LaStructure, LignesTexte &LeFichier);
void AjouteCarte(const TDonneesCarte &LaCarte, LignesTexte &LeFichier);
// Isole: also write the chromosome's own species. Homologue: which member of its pair it is in its karyotype
// ('a' or 'b'), written as a fourth value of the opening line; 0 writes nothing.
void AjouteChromosome(const TChromosome &LeChromosome, bool Isole, LignesTexte &LeFichier,
                      char Homologue = 0);
void AjouteCaryotype(const TCaryotype &LeCaryotype, LignesTexte &LeFichier);
void AjouteLocalisation(const TLocGeo &LaLocalisation, LignesTexte &LeFichier);
void AjouteIndividu(const TIndividu &LIndividu, LignesTexte &LeFichier);

// The whole documents as lines: one karyotype alone, several side by side (the cell lines of a mosaic), or
// every individual of the store.
LignesTexte DocumentCaryotype(const TCaryotype &LeCaryotype);
LignesTexte DocumentCaryotypes(const std::vector<const TCaryotype *> &LesCaryotypes);
LignesTexte DocumentIndividus(const DonneesKyx &Donnees);

// Each line followed by CR LF.
std::string TexteDocumentKyx(const LignesTexte &LeFichier);

} // namespace caryo
