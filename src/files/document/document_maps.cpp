// The genetic maps of a chromosome and their locus lines.
#include "biology/chromosome.h"
#include "biology/numbers.h"
#include "biology/text_utils.h"
#include "files/document/document_fields.h"
#include "files/document/document_origins.h"
#include "files/document/document_reader.h"

#include <algorithm>
#include <array>
#include <bit>

namespace caryo {

namespace {

// A locus from the values of its line, the general reading: its name, synonyms, band code and position, the
// first four values; a line of fewer than three values makes no locus.
void LitLocusParValeurs(std::string_view ligne, char symbole, TDonneesCarte &carte)
{
    std::array<std::string_view, 4> champs;
    const std::size_t n = DecoupePremieresValeurs(ligne, champs);
    if (n < 3)
        return;
    TEmplacementGene *locus = carte.NouvelEmplacement();
    locus->Nom.assign(champs[0]);
    locus->Synonymes.assign(champs[1]);
    LitCodeChiffres(champs[2], locus->Bande);
    locus->Position = n > 3 ? ValeurDuChamp(champs[3], symbole) : 0;
}

// The same, a line of 8 to 64 bytes read from its map: values split where DecoupePremieresValeurs splits
// them, the usual code of digits and at most one point and a plain decimal position without a test per
// character, any other code or position as the general reading reads it.
void LitLocus(std::string_view ligne, char symbole, TDonneesCarte &carte)
{
    if (ligne.size() < LigneEncadree::TailleMin || ligne.size() > LigneEncadree::TailleMax) {
        LitLocusParValeurs(ligne, symbole, carte);
        return;
    }
    const LigneEncadree encadree(ligne);
    const char *const p = encadree.data();
    const int taille = static_cast<int>(ligne.size());
    const CarteLigne plan = CarteDeLigne(p, LigneEncadree::TailleMax);
    std::uint64_t separateurs = plan.Separateurs & Entre(0, taille);
    // The first four values end at the first four separators, or at the line's end.
    int fins[4];
    for (int &fin : fins) {
        fin = separateurs == 0 ? taille : std::countr_zero(separateurs);
        separateurs &= separateurs - 1;
    }
    if (fins[1] == taille) // fewer than three values
        return;
    TEmplacementGene *locus = carte.NouvelEmplacement();
    locus->Nom.assign(ligne.substr(0, static_cast<std::size_t>(fins[0])));
    if (fins[1] > fins[0] + 1)
        locus->Synonymes.assign(ligne.substr(fins[0] + 1, static_cast<std::size_t>(fins[1] - fins[0] - 1)));
    const std::uint64_t autres = ~(plan.Chiffres | plan.Separateurs) & Entre(0, taille);
    const int debutCode = fins[1] + 1, finCode = fins[2];
    const std::uint64_t pointsCode = autres & Entre(debutCode, finCode);
    const int point = std::countr_zero(pointsCode | Entre(finCode, 64)); // the code's end when none
    const bool codeChiffres = finCode > debutCode && (pointsCode & (pointsCode - 1)) == 0 &&
                              ((point == finCode) | (p[point] == '.'));
    if (codeChiffres)
        PoseChiffresCode(p, debutCode, finCode, point, locus->Bande);
    else
        LitCodeChiffres(ligne.substr(debutCode, static_cast<std::size_t>(finCode - debutCode)), locus->Bande);
    if (finCode == taille)
        return;
    const int debutPosition = finCode + 1;
    if ((symbole != '.' && symbole != ',') ||
        !DecimalEntre(p, debutPosition, fins[3], autres, locus->Position))
        locus->Position = ValeurDuChamp(
            ligne.substr(debutPosition, static_cast<std::size_t>(fins[3] - debutPosition)), symbole);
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
    // A recombinant chromatid's stretches on the map; anything further is passed over.
    if (valeurs.size() > 7)
        LitOrigines(valeurs[7], SymbDec(), std::min(carte->Debut, carte->Fin),
                    std::max(carte->Debut, carte->Fin), carte->Origines);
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
