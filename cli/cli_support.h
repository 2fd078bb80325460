#pragma once
// What every command of caryo-cli shares: help requests, usage and error reports.
#include "cli/commands.h"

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

} // namespace caryo::cli
