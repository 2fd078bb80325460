// The genetic maps of a chromosome and their locus lines.
#include "biology/chromosome.h"
#include "biology/numbers.h"
#include "biology/text_utils.h"
#include "files/document/document_fields.h"
#include "files/document/document_reader.h"

namespace caryo {

namespace {

// The value at p up to the next TAB or zero character, p left on that separator or at the end.
inline std::string_view ValeurSuivante(const char *&p, const char *fin)
{
    const char *const debut = p;
    while (p != fin && *p != '\t' && *p != '\0')
        ++p;
    return std::string_view(debut, static_cast<std::size_t>(p - debut));
}

// A locus line: its name, synonyms, band code and position, the first four values; one of fewer than three
// values makes no locus.
void LitLocus(std::string_view ligne, char symbole, TDonneesCarte &carte)
{
    const char *p = ligne.data();
    const char *const fin = p + ligne.size();
    const std::string_view nom = ValeurSuivante(p, fin);
    if (p == fin)
        return;
    const std::string_view synonymes = ValeurSuivante(++p, fin);
    if (p == fin)
        return;
    const std::string_view code = ValeurSuivante(++p, fin);
    TEmplacementGene *locus = carte.NouvelEmplacement();
    locus->Nom.assign(nom);
    if (!synonymes.empty())
        locus->Synonymes.assign(synonymes);
    LitCodeChiffres(code, locus->Bande);
    if (p != fin)
        locus->Position = ValeurDuChamp(ValeurSuivante(++p, fin), symbole);
}

bool EstFinDeCarte(std::string_view ligne)
{
    return EgauxSansCasse(ligne, "</CARTEG>");
}

} // namespace

void LitCarteKyx(const LignesKyx &LeFichier, std::size_t &N, TChromosome &LeChromosome)
{
    ValeursLigne valeurs;
    valeurs.reserve(8); // the seven values of a map at once
    if (N >= LeFichier.size() || !LitValeursCode("CarteG", LeFichier[N], valeurs) || valeurs.size() < 7) {
        ++N;
        return;
    }
    TDonneesCarte *carte = LeChromosome.NouvelleCarte();
    carte->Nom = std::string(valeurs[0]);
    carte->TypeMesure = LitUnite(valeurs[1]);
    carte->Debut = LitValeur(valeurs[2]);
    carte->Fin = LitValeur(valeurs[3]);
    carte->TailleSat = LitValeur(valeurs[4]);
    carte->TailleBrasCourt = LitValeur(valeurs[5]);
    carte->TailleBrasLong = LitValeur(valeurs[6]);
    ++N;
    const char symbole = SymbDec();
    // Counting the map's lines first spares the locus list its successive reallocations.
    std::size_t fin = N;
    while (fin < LeFichier.size() && fin - N < 4096 && !EstFinDeCarte(LeFichier[fin]))
        ++fin;
    carte->ListeEmplacements.reserve(carte->ListeEmplacements.size() + (fin - N));
    for (; N < LeFichier.size() && !EstFinDeCarte(LeFichier[N]); ++N)
        LitLocus(LeFichier[N], symbole, *carte);
    ++N;
}

} // namespace caryo
