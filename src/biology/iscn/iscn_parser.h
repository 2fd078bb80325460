#pragma once
// Reads a formula text into its parts, or names the first fault of its writing. The reader never recurses and
// refuses a text longer than LongueurMaxFormule at once, so that any input ends quickly.
#include "biology/iscn/iscn_error.h"
#include "biology/iscn/iscn_formula.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace caryo::iscn {

inline constexpr std::size_t LongueurMaxFormule = 4096;

struct AnalyseIscn
{
    iscn::Formule Formule;
    std::optional<ErreurIscn> Erreur; // set: Formule is incomplete and must not be used

    bool Valide() const { return !Erreur.has_value(); }
};

// Leading and trailing spaces are ignored; every place is a byte offset in Texte itself.
AnalyseIscn AnalyseFormule(std::string_view Texte);

} // namespace caryo::iscn
