#include "biology/karyogram_groups.h"

#include "biology/chromosome.h"
#include "biology/text_utils.h"

#include <algorithm>
#include <bitset>

namespace caryo {

namespace {

// The autosome number of a name written as a number from 1 to 22, without leading zero; 0 otherwise.
int NumeroAutosome(std::string_view Nom)
{
    if (Nom.empty() || Nom.size() > 2 || Nom[0] == '0' ||
        !std::all_of(Nom.begin(), Nom.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const int n = Nom.size() == 1 ? Nom[0] - '0' : (Nom[0] - '0') * 10 + (Nom[1] - '0');
    return (n >= 1 && n <= 22) ? n : 0;
}

} // namespace

char GroupeHumain(std::string_view Nom)
{
    const std::string nom = Majuscules(Nom);
    if (nom == "X")
        return 'C';
    if (nom == "Y")
        return 'G';
    // The last autosome of each group: 3 (A), 5 (B), 12 (C), 15 (D), 18 (E), 20 (F), 22 (G).
    static constexpr std::array<int, 7> Fins{3, 5, 12, 15, 18, 20, 22};
    const int n = NumeroAutosome(nom);
    if (n == 0)
        return 0;
    const auto groupe = std::lower_bound(Fins.begin(), Fins.end(), n) - Fins.begin();
    return static_cast<char>('A' + groupe);
}

bool EstCaryotypeHumain(const TEspece &Espece, const std::vector<std::string> &Noms)
{
    if (!EgauxSansCasse(Espece.Genre.str(), "Homo") || !EgauxSansCasse(Espece.Espece.str(), "sapiens"))
        return false;
    std::bitset<23> autosomes;
    for (const std::string &nom : Noms) {
        // A rearranged chromosome stands in its pair ("22" for "der(22)"); a marker, in none.
        const std::string paire = PaireDuChromosome(nom);
        if (paire.empty())
            continue;
        if (GroupeHumain(paire) == 0)
            return false;
        autosomes.set(static_cast<std::size_t>(NumeroAutosome(paire)));
    }
    autosomes.reset(0); // X and Y
    return autosomes.count() == 22;
}

} // namespace caryo
