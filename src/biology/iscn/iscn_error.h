#pragma once
// A fault in a formula: what rule, where in the text, the values to name, and a corrected formula when the
// mistake is a common one. The wording is left to the interface layer.
#include "biology/iscn/iscn_formula.h"

#include <cstdint>
#include <string>
#include <vector>

namespace caryo::iscn {

enum class CodeErreur : std::uint8_t {
    // Reading the text
    Vide,                    // nothing written
    TropLong,                // Arguments: the limit
    CaractereInattendu,      // Arguments: the character
    NombreAttendu,           // the line does not start with its count
    NombreTropGrand,         // Arguments: the number as written
    VirguleManquante,        // "47,XY+21"
    PointAuLieuDeVirgule,    // "69.XX"
    EspaceInattendu,         // "46, XX"
    SexeO,                   // "45,XO"
    SexeMinuscules,          // "46,xy"
    ChampVide,               // "46,XX,,+21" or a trailing comma
    RemaniementInconnu,      // Arguments: the word
    ChromosomeAttendu,       // "+" or "del(" with no chromosome
    ParentheseNonFermee,     // a "(" with no ")"
    ParentheseNonOuverte,    // a ")" with no "("
    ParentheseAttendue,      // "del5" or "t(9;22)" with no breakpoints where some are needed
    VirguleDansRemaniement,  // "t(9,22)"
    BandeMalFormee,          // Arguments: the breakpoint text
    SignePerteStructurel,    // "-del(5)(q13)": only a whole chromosome is lost
    CellulesMalFormees,      // "[a]", "[" not closed
    CellulesNulles,          // "[0]"
    CellulesManquantes,      // a mosaic line without its count
    LigneVide,               // "46,XX/" or "/46,XX"
    TroisBarres,             // "///"
    Chimere,                 // "//" or "chi"
    NonPrisEnCharge,         // Arguments: "idem", "sl" or "cp"
    LigneNormaleNonDerniere, // a mosaic's normal line before another line
    // Checking against a species
    ChromosomeInconnu,            // Arguments: the name
    SexeInconnu,                  // Arguments: the letter
    SexeManquant,                 // the species has sex chromosomes, the line lists none
    BandeInconnue,                // Arguments: chromosome + arm + band ("5q99")
    NombreChromosomesRemaniement, // Arguments: the change's word, expected, given
    NombrePoints,                 // Arguments: the change as written up to its breakpoints, expected, given
    DeletionTraverseCentromere,   // interstitial del on both arms
    DuplicationTraverseCentromere,
    AnneauMemeBras,    // r with both breakpoints on one arm
    CentromereAttendu, // Arguments: the change's word (i, rob need p10 or q10)
    DeriveSansOrigine, // "der(9)" alone
    DeriveHorsOrigine, // Arguments: the derivative's chromosome, the origin's word: der(9)t(1;22)
    NombreChromosomes, // Arguments: written count, computed count
    // Building the chromosomes
    PerteSansCopie,   // Arguments: the chromosome ("43,XX,-21,-21,-21": no normal 21 left to lose)
    MarqueurSansPlus, // "46,XX,mar": a marker is an extra chromosome
    NonConstruit,     // Arguments: the change's word: a change that cannot be laid on the bands as written
};

struct ErreurIscn
{
    CodeErreur Code = CodeErreur::Vide;
    Etendue Place;
    std::vector<std::string> Arguments;
    std::string Suggestion; // a corrected formula, or empty
};

} // namespace caryo::iscn
