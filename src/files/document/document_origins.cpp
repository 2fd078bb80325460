#include "files/document/document_origins.h"

#include "biology/numbers.h"
#include "biology/text_utils.h"
#include "files/document/document_codes.h"
#include "files/document/document_fields.h"

#include <algorithm>
#include <cmath>

namespace caryo {

std::string TexteOrigines(const std::vector<TronconParental> &Origines)
{
    // Exact starts: a chromatid read back is coloured where it was, and written again gives the same text.
    std::string texte;
    for (const TronconParental &t : Origines) {
        if (t.Homologue != 'a' && t.Homologue != 'b')
            continue; // no reader would take it back, and a zero would split the line's values
        if (!texte.empty())
            texte += ' ';
        texte += t.Homologue;
        texte += ReelEnTexteExact(t.Debut);
    }
    return texte;
}

namespace {

// A number as the document writes one; false for a word that is none, rather than reading it as 0.
bool LitNombre(std::string_view Mot, char Symbole, Real &Valeur)
{
    const char *p = Mot.data();
    if (DecimalSimple(p, Mot.data() + Mot.size(), Valeur) && p == Mot.data() + Mot.size())
        return true;
    Valeur = LitValeur(Mot, Symbole);
    return Valeur != 0;
}

} // namespace

void LitOrigines(std::string_view Texte, char Symbole, Real Min, Real Max,
                 std::vector<TronconParental> &Origines)
{
    // A map's starts are its Debut plus fractions of its length, which may pass its Fin by a rounding.
    const Real marge = 1e-9 * std::max({Real(1), std::abs(Min), std::abs(Max)});
    const std::size_t premier = Origines.size();
    std::size_t k = 0;
    while (k < Texte.size()) {
        while (k < Texte.size() && EstBlanc(Texte[k]))
            ++k;
        std::size_t fin = k;
        while (fin < Texte.size() && !EstBlanc(Texte[fin]))
            ++fin;
        if (fin == k)
            break;
        const std::string_view mot = Texte.substr(k, fin - k);
        k = fin;
        const char lettre = MajusculeAscii(mot[0]);
        Real debut = 0;
        if ((lettre != 'A' && lettre != 'B') || !LitNombre(mot.substr(1), Symbole, debut))
            continue;
        if (!(debut >= Min - marge && debut <= Max + marge))
            continue;
        if (Origines.size() > premier && debut < Origines.back().Debut)
            continue;
        Origines.push_back({debut, static_cast<char>(lettre - 'A' + 'a')});
    }
}

} // namespace caryo
