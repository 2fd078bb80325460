#include "biology/meiosis.h"

#include "biology/chromosome.h"
#include "biology/crossing_over.h"
#include "biology/karyotype.h"
#include "biology/meiosis_draws.h"
#include "biology/meiosis_gamete.h"
#include "biology/meiosis_parent.h"
#include "biology/text_utils.h"

#include <algorithm>
#include <array>

namespace caryo {

namespace {

// A chromosome of a first-division cell with the parent's list index of the member it comes from, which
// orders the cells' chromosomes as the parent lists them.
struct Dyade
{
    std::array<ChromatideMeiose, 2> Soeurs;
    std::vector<Real> Chiasmas;
    std::size_t Indice = 0;
    bool Fautive = false; // of the pair that fails to part
};

// The pair the options name, by the name of a chromosome of it; none when the parent has no such chromosome.
const PaireDuParent *PaireNommee(const TCaryotype &Parent, const std::vector<PaireDuParent> &Paires,
                                 const std::string &Nom)
{
    const std::string voulu = Majuscules(Nom);
    for (const PaireDuParent &p : Paires)
        for (const std::size_t i : p.Indices)
            if (!voulu.empty() && Majuscules(PaireDuChromosome(Parent.ListeChromosomes[i]->Nom)) == voulu)
                return &p;
    return nullptr;
}

// Members of one pair that can exchange parts: two copies of one normal chromosome, the first with a map.
// The X and the Y of a male pair only by their small common ends, which no map here tells.
bool Recombinent(const TChromosome &a, const TChromosome &b)
{
    return a.Anomalie.empty() && b.Anomalie.empty() && Majuscules(a.Nom) == Majuscules(b.Nom) &&
           CarteDesChiasmas(a) != nullptr;
}

std::vector<ChromosomeMeiose> Chromosomes(const std::vector<Dyade> &Dyades)
{
    std::vector<ChromosomeMeiose> liste;
    for (const Dyade &d : Dyades)
        liste.push_back({{d.Soeurs.begin(), d.Soeurs.end()}, d.Chiasmas});
    return liste;
}

} // namespace

ResultatMeiose Meiose(const TCaryotype &Parent, const OptionsMeiose &Options)
{
    ResultatMeiose r;
    if (!ParentDiploide(Parent)) {
        r.Erreur = ErreurMeiose{CodeMeiose::PasDiploide, {}};
        return r;
    }
    const std::vector<PaireDuParent> paires = PairesDuParent(Parent);
    const PaireDuParent *fautive = nullptr;
    if (Options.Division != DivisionFautive::Aucune) {
        fautive = PaireNommee(Parent, paires, Options.Paire);
        if (!fautive) {
            r.Erreur = ErreurMeiose{CodeMeiose::PaireAbsente, {Options.Paire}};
            return r;
        }
    }
    const std::vector<char> marques = MarquesDuParent(Parent);
    TirageMeiose tirage(Options.Graine);

    // First division: each pair's members as dyads, exchanging parts first when they can, then sent to the
    // two poles.
    std::array<std::vector<Dyade>, 2> poles;
    for (const PaireDuParent &p : paires) {
        const bool echec = &p == fautive;
        std::vector<Dyade> dyades;
        for (const std::size_t i : p.Indices) {
            const ChromatideMeiose c{Parent.ListeChromosomes[i], marques[i]};
            dyades.push_back({{c, c}, {}, i, echec});
        }
        if (Options.CrossingOver && dyades.size() == 2 &&
            Recombinent(*dyades[0].Soeurs[0].Chromosome, *dyades[1].Soeurs[0].Chromosome)) {
            const BivalentRecombine b = CrossingOver(
                *dyades[0].Soeurs[0].Chromosome, *dyades[1].Soeurs[0].Chromosome,
                {dyades[0].Soeurs[0].Homologue, dyades[1].Soeurs[0].Homologue}, tirage, r.Chromosomes);
            for (std::size_t m = 0; m < 2; ++m) {
                dyades[m].Soeurs = b.Dyades[m];
                dyades[m].Chiasmas = b.Chiasmas[m];
            }
        }
        if (echec && Options.Division == DivisionFautive::MeioseI) {
            const std::size_t pole = tirage.Entier(2);
            poles[pole].insert(poles[pole].end(), dyades.begin(), dyades.end());
            continue;
        }
        // A bivalent parts one to each pole, a univalent goes to either, a trivalent parts 2:1: the members
        // in a drawn order, alternately to the poles from a drawn one.
        tirage.Permute(dyades);
        const std::size_t premier = tirage.Entier(2);
        for (std::size_t k = 0; k < dyades.size(); ++k)
            poles[(premier + k) % 2].push_back(dyades[k]);
    }
    for (std::vector<Dyade> &pole : poles)
        std::stable_sort(pole.begin(), pole.end(),
                         [](const Dyade &a, const Dyade &b) { return a.Indice < b.Indice; });

    // Second division: the sister chromatids of each dyad to the two daughters, but for one dyad of the
    // failing pair in one of the cells that hold it.
    std::size_t celluleFautive = 2, dyadeFautive = 0, filleFautive = 0;
    if (fautive && Options.Division == DivisionFautive::MeioseII) {
        std::vector<std::pair<std::size_t, std::size_t>> candidates;
        for (std::size_t c = 0; c < 2; ++c)
            for (std::size_t d = 0; d < poles[c].size(); ++d)
                if (poles[c][d].Fautive)
                    candidates.emplace_back(c, d);
        const auto [cellule, dyade] = candidates[tirage.Entier(candidates.size())];
        celluleFautive = cellule;
        dyadeFautive = dyade;
        filleFautive = tirage.Entier(2);
    }
    std::array<std::vector<ChromosomeMeiose>, 4> filles;
    for (std::size_t c = 0; c < 2; ++c) {
        for (std::size_t d = 0; d < poles[c].size(); ++d) {
            const Dyade &dyade = poles[c][d];
            if (c == celluleFautive && d == dyadeFautive) {
                for (const ChromatideMeiose &s : dyade.Soeurs)
                    filles[2 * c + filleFautive].push_back({{s}, {}});
                continue;
            }
            const std::size_t premiere = tirage.Entier(2);
            filles[2 * c].push_back({{dyade.Soeurs[premiere]}, {}});
            filles[2 * c + 1].push_back({{dyade.Soeurs[1 - premiere]}, {}});
        }
    }

    for (const std::vector<Dyade> &pole : poles)
        r.MeioseI.push_back({Chromosomes(pole)});
    for (std::size_t f = 0; f < filles.size(); ++f) {
        std::vector<ChromatideMeiose> chromatides;
        for (const ChromosomeMeiose &c : filles[f])
            chromatides.push_back(c.Chromatides.front());
        r.Gametes.push_back(FaitGamete(Parent, chromatides, f + 1));
        r.MeioseII.push_back({std::move(filles[f])});
    }
    return r;
}

} // namespace caryo
