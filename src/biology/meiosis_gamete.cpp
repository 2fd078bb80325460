/*
 * Gathers the chromatids one gamete receives into a karyotype of its own, then derives its formula
 * and its titles from that karyotype. The chromosomes are held by pointer, so recombinant ones
 * must be kept alive elsewhere for as long as the gamete is used.
 */
#include "biology/meiosis_gamete.h"

#include "biology/iscn/karyotype_formula.h"
#include "biology/karyotype.h"

#include <algorithm>

namespace caryo {

GameteMeiose FaitGamete(const TCaryotype &Parent, const std::vector<ChromatideMeiose> &Chromatides,
                        std::size_t Numero, const std::string &Mode, bool Equilibre)
{
    auto k = std::make_unique<TCaryotype>();
    k->Espece = Parent.Espece;
    k->EspeceDiploide = Parent.EspeceDiploide;
    k->TypeDetSexe = Parent.TypeDetSexe;
    k->ChromSexDet = Parent.ChromSexDet;
    for (const ChromatideMeiose &c : Chromatides) {
        k->ListeChromosomes.push_back(c.Chromosome);
        k->Homologues.push_back(c.Homologue);
    }
    // A parent that tells nothing of its members gives gametes that tell nothing either.
    if (std::all_of(k->Homologues.begin(), k->Homologues.end(), [](char m) { return m == 0; }))
        k->Homologues.clear();

    GameteMeiose g;
    // The formula reads the karyotype, so its list and settings must be filled first.
    g.Formule = FormuleDuCaryotype(*k);
    const std::string numero = std::to_string(Numero);
    k->Nom = Mode.empty() ? "Gamète " + numero + " : " + g.Formule
                          : "Gamète " + numero + " (" + Mode + ") : " + g.Formule;
    k->NomCourt = g.Formule;
    k->FormuleChrom = g.Formule;
    // k is null after this move, so every name is set before it.
    g.Caryotype = std::move(k);
    g.Mode = Mode;
    g.Equilibre = Equilibre;
    return g;
}

} // namespace caryo
