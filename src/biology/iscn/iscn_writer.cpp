/*
 * Builds the text of a formula in a fixed order. EcritFormule sorts the changes of each line by
 * RangRemaniement and joins them; EcritRemaniement writes one change with its marks, and
 * EcritAnomalie its word, chromosomes and breakpoints. Sorting is done on indices and pointers, so
 * the formula passed in is not altered.
 */
#include "biology/iscn/iscn_writer.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace caryo::iscn {

// Numbers start at 10 to stay behind the four letters: "22" ranks 32. The limit of 6 digits keeps
// std::stoi within range. Any other name ranks INT_MAX / 2, after the numbers but still before a
// change that names no chromosome.
int RangChromosome(const std::string &Nom)
{
    if (Nom == "X")
        return 0;
    if (Nom == "Y")
        return 1;
    if (Nom == "Z")
        return 2;
    if (Nom == "W")
        return 3;
    if (!Nom.empty() && Nom.size() <= 6 &&
        std::all_of(Nom.begin(), Nom.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 10 + std::stoi(Nom);
    return INT_MAX / 2;
}

namespace {

// t, rob, dic and a two-chromosome der list their chromosomes in order; ins keeps its own (receiver first).
bool OrdonneChromosomes(const Anomalie &a)
{
    return a.Genre == GenreRemaniement::T || a.Genre == GenreRemaniement::Rob ||
           a.Genre == GenreRemaniement::Dic || (a.Genre == GenreRemaniement::Der && a.Chromosomes.size() > 1);
}

std::string EcritAnomalie(const Anomalie &a)
{
    // The sign belongs to the text of a gain or loss here; for a structural change it comes from
    // Ajoute in EcritRemaniement.
    if (a.Genre == GenreRemaniement::Gain || a.Genre == GenreRemaniement::Perte)
        return (a.Genre == GenreRemaniement::Gain ? "+" : "-") +
               (a.Chromosomes.empty() ? "" : a.Chromosomes[0].Nom);
    std::string s = MotGenre(a.Genre);
    if (a.Genre == GenreRemaniement::Mar)
        return s;
    std::vector<std::size_t> ordre(a.Chromosomes.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    // Breakpoint groups follow their chromosomes only when there is one group per chromosome.
    const bool parGroupe = a.Points.size() == a.Chromosomes.size();
    // For "t(22;9)(q11.2;q34)" ordre becomes 1, 0 and both brackets follow it:
    // "t(9;22)(q34;q11.2)". Without one group per chromosome the written order is kept, as the
    // breakpoints could not be moved along.
    if (OrdonneChromosomes(a) && parGroupe)
        std::stable_sort(ordre.begin(), ordre.end(), [&](std::size_t x, std::size_t y) {
            return RangChromosome(a.Chromosomes[x].Nom) < RangChromosome(a.Chromosomes[y].Nom);
        });
    s += '(';
    for (std::size_t k = 0; k < ordre.size(); ++k)
        s += (k ? ";" : "") + a.Chromosomes[ordre[k]].Nom;
    s += ')';
    if (a.AvecPoints) {
        s += '(';
        for (std::size_t k = 0; k < a.Points.size(); ++k) {
            if (k)
                s += ';';
            for (const PointCassure &p : a.Points[parGroupe ? ordre[k] : k])
                s += p.Texte();
        }
        s += ')';
    }
    return s;
}

// The chromosome a change is ranked by: the one it names first (the derivative's own for a der), after
// the chromosomes of a t, rob or dic are put in order.
int RangRemaniement(const Remaniement &r)
{
    // A "t(22;9)" thus ranks by 9, even when its chromosomes are written unsorted. INT_MAX sends a
    // marker to the end.
    const Anomalie &a = r.Principale;
    if (a.Chromosomes.empty())
        return INT_MAX;
    int rang = INT_MAX;
    if (OrdonneChromosomes(a))
        for (const ChromosomeNomme &c : a.Chromosomes)
            rang = std::min(rang, RangChromosome(c.Nom));
    else
        rang = RangChromosome(a.Chromosomes[0].Nom);
    return rang;
}

} // namespace

std::string EcritRemaniement(const Remaniement &LeRemaniement)
{
    std::string s;
    // The "?" comes before the "+" whichever order was read.
    if (LeRemaniement.Incertain)
        s += '?';
    if (LeRemaniement.Ajoute)
        s += '+';
    s += EcritAnomalie(LeRemaniement.Principale);
    for (const Anomalie &o : LeRemaniement.Origines)
        s += EcritAnomalie(o);
    return s;
}

std::string EcritFormule(const Formule &LaFormule)
{
    std::string s = LaFormule.Mos ? "mos " : "";
    for (std::size_t l = 0; l < LaFormule.Lignes.size(); ++l) {
        const LigneCellulaire &ligne = LaFormule.Lignes[l];
        if (l)
            s += '/';
        s += std::to_string(ligne.Nombre);
        if (!ligne.Sexe.empty())
            s += ',' + ligne.Sexe;
        std::vector<const Remaniement *> ordre;
        for (const Remaniement &r : ligne.Remaniements)
            ordre.push_back(&r);
        // On equal rank a numerical change goes first: "del(5)(p15),+5" becomes "+5,del(5)(p15)".
        // Other ties keep the order of the formula, thanks to the stable sort.
        std::stable_sort(ordre.begin(), ordre.end(), [](const Remaniement *x, const Remaniement *y) {
            const int rx = RangRemaniement(*x), ry = RangRemaniement(*y);
            if (rx != ry)
                return rx < ry;
            return x->Numerique() && !y->Numerique();
        });
        for (const Remaniement *r : ordre)
            s += ',' + EcritRemaniement(*r);
        if (ligne.Cellules)
            s += '[' + std::to_string(*ligne.Cellules) + ']';
    }
    return s;
}

} // namespace caryo::iscn
