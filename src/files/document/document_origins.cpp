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

void LitOrigines(std::string_view Texte, char Symbole, Real Min, Real Max,
                 std::vector<TronconParental> &Origines)
{
    // A map's starts are its Debut plus fractions of its length, which may pass its Fin by a rounding.
    const Real marge = 1e-9 * std::max({Real(1), std::abs(Min), std::abs(Max)});
    const std::size_t premier = Origines.size();
    PourChaqueMot(Texte, [&](std::string_view Mot) {
        const char lettre = MajusculeAscii(Mot[0]);
        Real debut = 0;
        if ((lettre != 'A' && lettre != 'B') || !NombreDuMot(Mot.substr(1), Symbole, debut))
            return;
        if (!(debut >= Min - marge && debut <= Max + marge))
            return;
        if (Origines.size() > premier && debut < Origines.back().Debut)
            return;
        Origines.push_back({debut, static_cast<char>(lettre - 'A' + 'a')});
    });
}

} // namespace caryo
