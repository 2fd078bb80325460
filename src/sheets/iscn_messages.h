#pragma once
// The French wording of a fault in a karyotype formula, and the caret line that points at its place, for the
// formula field of the window, the formula exercise of a karyotype page and caryo-cli.
#include "biology/iscn/iscn_error.h"

#include <QString>

#include <string_view>

namespace caryo {

// One sentence naming the rule the formula breaks (« la bande 5q99 n'existe pas »).
QString MessageIscn(const iscn::ErreurIscn &Erreur);
// « proposition : 45,X » when the fault is a common slip with a correction; empty otherwise.
QString SuggestionIscn(const iscn::ErreurIscn &Erreur);
// The formula, then on the next line spaces and « ^~~ » under the place of the fault, counted in characters.
QString LigneCurseurIscn(std::string_view Formule, const iscn::ErreurIscn &Erreur);

} // namespace caryo
