/*
 * Walks a JSON value recursively and appends its text to one string, writing the separators itself
 * because the library's compact dump puts no spaces after them.
 */
#include "cli/json_line.h"

namespace caryo::cli {

namespace {

void Ecrit(const nlohmann::ordered_json &v, std::string &sortie)
{
    // Containers recurse: {"a":[1,2]} becomes {"a": [1, 2]}, and empty ones give {} or [].
    if (v.is_object()) {
        sortie += '{';
        bool premier = true;
        for (const auto &[cle, valeur] : v.items()) {
            if (!premier)
                sortie += ", ";
            premier = false;
            // The key goes through dump too, which adds its quotes and escapes; the replace
            // handler avoids an exception on invalid UTF-8.
            sortie +=
                nlohmann::ordered_json(cle).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            sortie += ": ";
            Ecrit(valeur, sortie);
        }
        sortie += '}';
    } else if (v.is_array()) {
        sortie += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i)
                sortie += ", ";
            Ecrit(v[i], sortie);
        }
        sortie += ']';
    } else {
        // Scalars as the library writes them: strings escaped, UTF-8 kept, a bad byte replaced.
        sortie += v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

} // namespace

std::string JsonSurUneLigne(const nlohmann::ordered_json &Valeur)
{
    std::string sortie;
    Ecrit(Valeur, sortie);
    return sortie;
}

} // namespace caryo::cli
