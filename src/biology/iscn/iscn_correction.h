#pragma once
// A student's formula judged against the right one on a species: right when both write the same karyotype,
// however the changes, the chromosomes of a translocation or the lines of a mosaic are ordered; otherwise
// what differs, as codes with arguments for the interface layer to word.
#include "biology/iscn/iscn_check.h"
#include "biology/iscn/iscn_error.h"
#include "biology/iscn/iscn_formula.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caryo {
class TCaryotype;
} // namespace caryo

namespace caryo::iscn {

// What differs between the right formula and the student's, in the order of usefulness a list of faults
// keeps. A change's word is its ISCN word ("del", "t", "der", "mar"), "+" for a gain and "-" for a loss; a
// change's chromosome is the first it names in ISCN order, a derivative's own one for a der (empty for mar);
// a breakpoint is written as chromosome, arm and band ("22q11.2").
enum class CodeFaute : std::uint8_t {
    // Arguments: the right number of cell lines, the written one.
    LignesMosaique,
    // Arguments: the right count, the written one.
    NombreChromosomes,
    // Arguments: the right sex field, the written one.
    Sexe,
    // Arguments: the chromosome, the missing change's word.
    RemaniementManquant,
    // A change that is not in the right formula. Arguments: the chromosome, the change's word.
    RemaniementEnTrop,
    // Arguments: the chromosome, the right word, the written one.
    GenreDifferent,
    // The right kind on other chromosomes. Arguments: the word, the right chromosomes, the written ones
    // ("9;22", "9;21").
    ChromosomesDifferents,
    // Arguments: the right gain or loss, the written one ("+21", "+18").
    GainPerte,
    // Arguments: the chromosome, the word, the right number of breakpoints, the written one.
    NombrePoints,
    // The right breakpoints in another order. Arguments: the chromosome, the word.
    OrdrePoints,
    // Arguments: the right breakpoint, the written one.
    PointCassure,
    // Arguments: the chromosome, the word, "+" when the change adds a chromosome, else "".
    Ajout,
    // Arguments: the chromosome, the word, "?" when the change is uncertain, else "".
    Incertitude,
    // Arguments: the right cell count of the line, the written one.
    Cellules,
};

struct FauteFormule
{
    CodeFaute Code = CodeFaute::NombreChromosomes;
    std::vector<std::string> Arguments;
    // Where the fault is in the student's text: the part written wrong, or an empty place where a missing
    // change would go; and the student's cell line it is in.
    Etendue Place;
    std::size_t Ligne = 0;
};

enum class Jugement : std::uint8_t {
    // The same karyotype as the right formula, written in an equivalent way.
    Juste,
    // The formula holds on the species but differs: Fautes says how.
    Fautes,
    // The student's text does not read or does not check: Erreur, worded as in a formula field.
    Illisible,
    // The right formula itself does not read or check (Erreur): a fault of the page, not of the student.
    ReponseInvalide,
};

struct CorrectionFormule
{
    Jugement Resultat = Jugement::Juste;
    std::optional<ErreurIscn> Erreur;
    std::vector<FauteFormule> Fautes; // most useful first

    bool Juste() const { return Resultat == Jugement::Juste; }
};

// Juste is a normalised formula valid on the species, or several such joined by " ou " (a species page gives
// "46,XX ou 46,XY"): the student's formula is then judged against the one it differs least from.
CorrectionFormule CorrigeFormule(std::string_view Juste, std::string_view Ecrite,
                                 const ReferenceIscn &Reference);
CorrectionFormule CorrigeFormule(std::string_view Juste, std::string_view Ecrite,
                                 const TCaryotype &Caryotype);

} // namespace caryo::iscn
