#pragma once
// Meiosis of a diploid karyotype, seeded so that a lesson can be shown again: the homologues pair and part
// in the first division, the sister chromatids in the second, each gamete taking one chromatid of each
// chromosome. One pair may fail to part (non-disjunction) in either division; with crossing-over, chiasmata
// drawn from the genetic maps' lengths exchange parts between non-sister chromatids. A translocation
// carrier's segregation gives every gamete kind of its trivalent or quadrivalent instead.
#include "biology/enums.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace caryo {

class TCaryotype;
class TChromosome;

enum class DivisionFautive : std::uint8_t { Aucune, MeioseI, MeioseII };

struct OptionsMeiose
{
    DivisionFautive Division = DivisionFautive::Aucune;
    // The chromosome whose pair fails to part, by name ("21", "X"); with X and Y in the parent, "X" or "Y"
    // names the pair of the sex chromosomes.
    std::string Paire;
    std::uint32_t Graine = 0;
    // Chiasmata drawn from the genetic maps: about one per 50 cM of a bivalent's map, at least one each (the
    // law is in crossing_over.h). Only a bivalent of two copies of one normal chromosome whose first map is
    // in centimorgans has them: not the X and Y of a male, not a trivalent.
    bool CrossingOver = false;
};

// One chromatid: its chromosome object (a recombinant chromatid is a chromosome of its own) and the member
// of the parent's pair it comes from ('a' or 'b'; a recombinant one, the member giving its centromere).
struct ChromatideMeiose
{
    TChromosome *Chromosome = nullptr;
    char Homologue = 0;
};

// A chromosome in a cell: two sister chromatids before the second division, one after; the chiasmata of its
// bivalent, as distances from the top in the unit of its structure, in the first division's cells (along its
// first map from the map's start when it has no structure).
struct ChromosomeMeiose
{
    std::vector<ChromatideMeiose> Chromatides;
    std::vector<Real> Chiasmas;
};

struct CelluleMeiose
{
    std::vector<ChromosomeMeiose> Chromosomes;
};

struct GameteMeiose
{
    // Its chromosomes, one chromatid each, with their Homologues; Nom « Gamète 2 : 24,X,+21 », NomCourt its
    // formula, FormuleChrom the formula; species, ploidy and sex system those of the parent.
    std::unique_ptr<TCaryotype> Caryotype;
    std::string Formule;
    // Segregation only: the mode (« alterne », « adjacent-1 », « adjacent-2 », « 3:1 ») and whether the
    // gamete is balanced (all the genetic material once); empty and false after a meiosis.
    std::string Mode;
    bool Equilibre = false;
};

enum class CodeMeiose : std::uint8_t {
    PasDiploide,       // the parent is not a diploid karyotype (a gamete, a comparison, a species page)
    PaireAbsente,      // Arguments: the pair named, which the parent lacks
    SansTranslocation, // segregation asked of a karyotype with no balanced translocation
};

struct ErreurMeiose
{
    CodeMeiose Code = CodeMeiose::PasDiploide;
    std::vector<std::string> Arguments;
};

struct ResultatMeiose
{
    std::vector<CelluleMeiose> MeioseI; // the two cells after the first division (their chromosomes as dyads)
    std::vector<CelluleMeiose> MeioseII; // the four cells after the second
    std::vector<GameteMeiose> Gametes;   // four after a meiosis; every kind after a segregation
    // The recombinant chromatids made, owned here until the caller keeps them for as long as the gametes
    // may be shown.
    std::vector<std::unique_ptr<TChromosome>> Chromosomes;
    std::optional<ErreurMeiose> Erreur;

    bool Valide() const { return !Erreur.has_value(); }
};

// The parent's members of each pair are told apart by its Homologues; when it does not tell them, the first
// of a pair in its list is 'a' and the second 'b' (HomologuesDansLOrdre: in the sex pair a Y is 'a', a W
// 'b'). The cells and gametes list their chromosomes in the parent's order.
ResultatMeiose Meiose(const TCaryotype &Parent, const OptionsMeiose &Options);
// The trivalent of a whole-arm translocation der(A;B)(q10;q10) or rob(A;B) with one normal A and one normal
// B: alternate (der | A + B), adjacent-1 (der + B | A), adjacent-2 (der + A | B); the quadrivalent of a
// reciprocal t(A;B) with der(A), der(B), A and B: alternate (A + B | der(A) + der(B)), adjacent-1
// (A + der(B) | der(A) + B), adjacent-2 (A + der(A) | B + der(B)) and 3:1 (each alone | the three others).
// Each gamete kind once, in that order, the normal side of an alternate segregation first; with several
// translocations, every combination of their kinds, its Mode theirs in list order joined by commas
// (« alterne, adjacent-1 »). Every other pair is the same in all gametes: its 'a' member (in a male's sex
// pair, the Y). No MeioseI or MeioseII cells.
ResultatMeiose Segregation(const TCaryotype &Porteur);

} // namespace caryo
