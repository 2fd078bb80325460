#pragma once
// Crossing-over in one bivalent: chiasmata drawn on the genetic map of its chromosome, each exchanging the
// parts below it between one chromatid of each member, and the recombinant chromatids this makes.
//
// The number of chiasmata is 1 + Poisson(max(0, L/50 - 1)) for a map of L centimorgans. A bivalent needs one
// chiasma to hold its members together until they part, hence the one always there; and since 1 cM is 1 %
// of recombinant chromatids, a chiasma involving two of the four, the mean must be L/50: the Poisson part
// brings it there for a map longer than 50 cM, a shorter one having just its one. Each chiasma lies anywhere
// along the map with equal chance. Map positions become distances on the structure in proportion: the map's
// Debut to Fin onto the structure's 0 to Taille.
#include "biology/meiosis.h"
#include "biology/meiosis_draws.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace caryo {

class TDonneesCarte;

// The first map of the chromosome, when it is in centimorgans and longer than nothing.
const TDonneesCarte *CarteDesChiasmas(const TChromosome &Chromosome);

// The two members' dyads after the exchanges, each holding the chromatids whose centromere comes from that
// member (Dyades[0] from Membre0), and the chiasmata as distances on each one's structure, from the top.
struct BivalentRecombine
{
    std::array<std::array<ChromatideMeiose, 2>, 2> Dyades;
    std::array<std::vector<Real>, 2> Chiasmas;
};

// Draws the chiasmata on Membre0's map (CarteDesChiasmas must give one) and makes the recombinant chromatids,
// which Faits then owns; Marques are the members' marks ('a', 'b').
BivalentRecombine CrossingOver(TChromosome &Membre0, TChromosome &Membre1, std::array<char, 2> Marques,
                               TirageMeiose &Tirage, std::vector<std::unique_ptr<TChromosome>> &Faits);

} // namespace caryo
