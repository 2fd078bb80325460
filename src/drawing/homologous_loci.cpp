#include "drawing/homologous_loci.h"

#include "biology/text_utils.h"

namespace caryo {

std::string_view RacineGene(std::string_view Nom, std::string_view Separateur)
{
    const std::size_t p = Nom.find(Separateur);
    if (p == std::string_view::npos)
        return Nom;
    return TrimVue(Nom.substr(0, p));
}

IndexHomologues::IndexHomologues(TDonneesCarte &Reference, std::string Separateur)
    : separateur_(std::move(Separateur))
{
    if (Reference.NbPositions == 0)
        Reference.ClasseGenes();
    for (std::int32_t k = 0; k < Reference.NbPositions; ++k)
        for (TEmplacementGene *locus : Reference.ListeGenesParPosition[static_cast<std::size_t>(k)]) {
            const std::string_view racine = RacineGene(locus->Nom, separateur_);
            if (racine.empty())
                continue; // an empty stem is homologous to nothing
            auto it = parRacine_.find(racine);
            if (it == parRacine_.end())
                it = parRacine_.emplace(std::string(racine), std::vector<Occurrence>{}).first;
            it->second.push_back({k, locus});
        }
}

const std::vector<IndexHomologues::Occurrence> &IndexHomologues::Homologues(std::string_view Nom) const
{
    static const std::vector<Occurrence> aucun;
    const std::string_view racine = RacineGene(Nom, separateur_);
    if (racine.empty())
        return aucun;
    const auto it = parRacine_.find(racine);
    return it == parRacine_.end() ? aucun : it->second;
}

std::int32_t IndexHomologues::PremierePosition(std::string_view Nom) const
{
    const auto &liste = Homologues(Nom);
    return liste.empty() ? -1 : liste.front().Position;
}

} // namespace caryo
