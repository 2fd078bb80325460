#pragma once
// JSON written on one line with a space after each ":" and ",", as the commands that give a document's
// structure to scripts print it ({"formule": "47,XY,+21", "lignes": [{"cellules": null, ...}]}).
#include <nlohmann/json.hpp>

#include <string>

namespace caryo::cli {

std::string JsonSurUneLigne(const nlohmann::ordered_json &Valeur);

} // namespace caryo::cli
