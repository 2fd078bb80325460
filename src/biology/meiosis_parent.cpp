/*
 * Prepares a karyotype for division or segregation: checks it can undergo one, marks each
 * chromosome and groups the chromosomes by pair. Marks and pairs both use positions in the
 * parent's list, so that list must not change between the calls.
 */
#include "biology/meiosis_parent.h"

#include "biology/chromosome.h"
#include "biology/karyotype.h"

#include <unordered_map>

namespace caryo {

bool ParentDiploide(const TCaryotype &Parent)
{
    return !Parent.CaryoEspece && !Parent.Comparaison && Parent.Diploide();
}

std::vector<char> MarquesDuParent(const TCaryotype &Parent)
{
    std::vector<char> marques = HomologuesDansLOrdre(Parent.ListeChromosomes);
    for (std::size_t i = 0; i < marques.size(); ++i)
        if (Parent.Homologue(i) != 0)
            marques[i] = Parent.Homologue(i);
    return marques;
}

std::vector<PaireDuParent> PairesDuParent(const TCaryotype &Parent)
{
    std::vector<PaireDuParent> paires;
    std::unordered_map<std::string, std::size_t> place;
    for (std::size_t i = 0; i < Parent.ListeChromosomes.size(); ++i) {
        const TChromosome *c = Parent.ListeChromosomes[i];
        if (!c)
            continue;
        const std::string nom = PaireDeMeiose(c->Nom);
        // A marker never enters place, so two markers of the same name stay separate.
        if (nom.empty()) {
            paires.push_back({c->Nom, {i}});
            continue;
        }
        // paires.size() is the index a new pair will take; for a known name emplace keeps the old
        // one. Pair names P, Q, P give P {0, 2}, then Q {1}.
        const auto [it, nouvelle] = place.emplace(nom, paires.size());
        if (nouvelle)
            paires.push_back({nom, {}});
        paires[it->second].Indices.push_back(i);
    }
    return paires;
}

} // namespace caryo
