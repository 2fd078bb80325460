/*
 * Groups the loci of a reference map by the stem of their gene name, so that a gene's homologues
 * are found without scanning the map. The constructor numbers the distinct stems through an
 * open-addressing hash table, then lays the occurrences out contiguously, stem after stem. A query
 * cuts the name in the same way, looks up the stem's number and returns its slice. The occurrences
 * point to the reference's loci, which must outlive the index's use.
 */
#include "drawing/homologous_loci.h"

#include "biology/text_utils.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace caryo {

namespace {

std::uint32_t HacheRacine(std::string_view Racine)
{
    const std::size_t h = std::hash<std::string_view>{}(Racine);
    // Folds the high half into the low one, so that the 32 bits kept depend on both.
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

} // namespace

std::vector<IndexHomologues::Occurrence> LociParPosition(const TDonneesCarte &Carte)
{
    // Reads no more groups than exist and treats a negative NbPositions as zero.
    const auto groupes = std::span(Carte.ListeGenesParPosition)
                             .first(std::min(Carte.ListeGenesParPosition.size(),
                                             static_cast<std::size_t>(std::max(Carte.NbPositions, 0))));
    std::vector<IndexHomologues::Occurrence> loci;
    loci.reserve(groupes.size());
    for (std::size_t k = 0; k < groupes.size(); ++k) {
        // Prefetching is only a hint for speed and does not affect the result.
        if (k + AvanceLecture < groupes.size())
            __builtin_prefetch(groupes[k + AvanceLecture].data());
        for (TEmplacementGene *locus : groupes[k])
            loci.push_back({static_cast<std::int32_t>(k), locus});
    }
    return loci;
}

std::string_view RacineGene(std::string_view Nom, std::string_view Separateur)
{
    // Cuts at the first separator: with "-", "abc-1-2" gives "abc". A name without one is returned
    // whole, and a name starting with one has an empty stem.
    const std::size_t p = Nom.find(Separateur);
    if (p == std::string_view::npos)
        return Nom;
    return TrimVue(Nom.substr(0, p));
}

IndexHomologues::IndexHomologues(TDonneesCarte &Reference, std::string Separateur)
    : cases_(64, 0), debutTexte_{0}, separateur_(std::move(Separateur))
{
    // A map with no positions yet is sorted first, since the loci are read position by position.
    if (Reference.NbPositions == 0)
        Reference.ClasseGenes();
    const std::vector<Occurrence> loci = LociParPosition(Reference);

    // First the stem of every locus in order, each stem counting its loci; then the occurrences laid
    // out stem after stem, each stem's in the order met.
    constexpr std::uint32_t sansRacine = UINT32_MAX;
    std::vector<std::uint32_t> racineDe;
    racineDe.reserve(loci.size());
    std::vector<std::uint32_t> compte;
    for (std::size_t i = 0; i < loci.size(); ++i) {
        if (i + AvanceLecture < loci.size())
            __builtin_prefetch(loci[i + AvanceLecture].Locus);
        const std::string_view racine = RacineGene(loci[i].Locus->Nom, separateur_);
        if (racine.empty()) {
            racineDe.push_back(sansRacine); // an empty stem is homologous to nothing
            continue;
        }
        const std::uint32_t hache = HacheRacine(racine);
        std::int32_t r = Cherche(racine, hache);
        if (r < 0) {
            // Doubles the table before it is more than half full: 64 slots take 32 stems, and the
            // 33rd brings 128. Free slots must remain, as they are what ends a probe.
            if (2 * (haches_.size() + 1) > cases_.size())
                Agrandit();
            r = static_cast<std::int32_t>(haches_.size());
            // The mask is taken after any growth, as the table's size may just have changed.
            const std::size_t masque = cases_.size() - 1;
            std::size_t k = hache & masque;
            while (cases_[k] != 0)
                k = (k + 1) & masque;
            // Slots hold the stem's number plus one, because 0 marks a free slot.
            cases_[k] = static_cast<std::uint32_t>(r) + 1;
            haches_.push_back(hache);
            textes_.append(racine);
            // Each entry is the end of one stem's text and the start of the next, the initial 0
            // being the start of the first.
            debutTexte_.push_back(static_cast<std::uint32_t>(textes_.size()));
            compte.push_back(0);
        }
        ++compte[static_cast<std::size_t>(r)];
        racineDe.push_back(static_cast<std::uint32_t>(r));
    }
    debut_.resize(compte.size() + 1);
    // Running totals give each stem its slice: counts 2, 1, 3 become starts 0, 2, 3, 6.
    for (std::size_t r = 0; r < compte.size(); ++r)
        debut_[r + 1] = debut_[r] + compte[r];
    occurrences_.resize(debut_.back());
    // One write cursor per stem; filling in the order of loci keeps each slice in rising position.
    std::vector<std::uint32_t> suivante(debut_.begin(), debut_.end() - 1);
    for (std::size_t i = 0; i < loci.size(); ++i)
        if (const std::uint32_t r = racineDe[i]; r != sansRacine)
            occurrences_[suivante[r]++] = loci[i];
}

void IndexHomologues::Agrandit()
{
    // The size stays a power of two, which the mask requires. Stems are placed again from their
    // stored hashes, without comparing texts, since they are already distinct.
    cases_.assign(2 * cases_.size(), 0);
    const std::size_t masque = cases_.size() - 1;
    for (std::size_t r = 0; r < haches_.size(); ++r) {
        std::size_t k = haches_[r] & masque;
        while (cases_[k] != 0)
            k = (k + 1) & masque;
        cases_[k] = static_cast<std::uint32_t>(r) + 1;
    }
}

std::int32_t IndexHomologues::Cherche(std::string_view Racine, std::uint32_t Hache) const
{
    const std::size_t masque = cases_.size() - 1;
    // Follows the same probe sequence as the insertion and stops at the first free slot. The hash
    // is compared first to spare most text comparisons.
    for (std::size_t k = Hache & masque; cases_[k] != 0; k = (k + 1) & masque) {
        const std::size_t r = cases_[k] - 1;
        if (haches_[r] == Hache && TexteRacine(r) == Racine)
            return static_cast<std::int32_t>(r);
    }
    return -1;
}

std::span<const IndexHomologues::Occurrence> IndexHomologues::Homologues(std::string_view Nom) const
{
    const std::string_view racine = RacineGene(Nom, separateur_);
    if (racine.empty())
        return {};
    const std::int32_t r = Cherche(racine, HacheRacine(racine));
    if (r < 0)
        return {};
    const auto n = static_cast<std::size_t>(r);
    // The span views the index's own storage and is valid only as long as the index is.
    return std::span<const Occurrence>(occurrences_).subspan(debut_[n], debut_[n + 1] - debut_[n]);
}

std::int32_t IndexHomologues::PremierePosition(std::string_view Nom) const
{
    const auto liste = Homologues(Nom);
    // The first occurrence has the lowest position, thanks to the order kept when the slices were
    // filled.
    return liste.empty() ? -1 : liste.front().Position;
}

} // namespace caryo
