#pragma once
// What every command of caryo-cli shares: help requests, usage and error reports.
#include "cli/commands.h"
#include "files/tables/table_formats.h"

#include <optional>

#include <string>
#include <string_view>

namespace caryo::cli {

// True when the arguments ask for help (-h or --help anywhere).
bool DemandeAide(const Arguments &Args);
// Prints the usage text on standard output (help asked) and returns 0.
int Aide(std::string_view Usage);
// Prints "caryo-cli: message" and the usage on standard error and returns 1.
int ErreurUsage(std::string_view Message, std::string_view Usage);
// Prints "caryo-cli: message" on standard error and returns 1.
int Erreur(std::string_view Message);

// A name ending in .XKyx: a document; any other file is a table.
bool EstDocumentKyx(const std::string &Chemin);
// The layout that --format names among those of that kind: none when the option is absent (the layout is then
// recognised from the content); false with a message for a name it does not know.
bool LitFormat(const std::optional<std::string> &Nom, SorteTable Sorte,
               std::optional<DispositionTable> &Format, std::string &Message);
// "table, ncbi, ucsc, circos": the names --format takes for that kind.
std::string NomsDesFormats(SorteTable Sorte);

} // namespace caryo::cli
