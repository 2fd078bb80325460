#pragma once
// The commands of caryo-cli. Each command lives in its own file, takes the arguments that follow its name
// and returns the exit status; main.cpp lists them in its table.
#include <string>
#include <vector>

namespace caryo::cli {

using Arguments = std::vector<std::string>;

struct Commande
{
    const char *Nom;
    const char *Resume; // one line of the general help
    int (*Execute)(const Arguments &Args);
};

// command_info.cpp
int CommandeInfo(const Arguments &Args);
// command_save.cpp
int CommandeSaveKaryotype(const Arguments &Args);
int CommandeSaveIndividuals(const Arguments &Args);
// command_bands.cpp
int CommandeImportBands(const Arguments &Args);
// command_maps.cpp
int CommandeImportMap(const Arguments &Args);
int CommandeImportGeo(const Arguments &Args);
// command_render.cpp: every form of render, drawn by command_bands.cpp (the ideogram), command_maps.cpp
// (the maps, the world map), command_dotplot.cpp and command_render_sheets.cpp (the sheets).
int CommandeRender(const Arguments &Args);
// command_formula.cpp
int CommandeFormula(const Arguments &Args);
// command_meiosis.cpp
int CommandeMeiosis(const Arguments &Args);
// command_fuse.cpp
int CommandeFuse(const Arguments &Args);

} // namespace caryo::cli
